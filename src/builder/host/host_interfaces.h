#pragma once

#include <string>

#include "engine/core/event.h"
#include "frame/namespaces.h"
#include "frame/utils/text.h"

namespace PLIX::AB {

/// What the screens tell the host. Pictures travel as PNG files in Base64.
class IMainAB {
public:
    virtual void OnABSharedAvatar() = 0;
    virtual void OnARSharedAvatarImage(const std::string& base64PNG) = 0;
    virtual void OnARPlayAccountSignUp(const std::string& encodedPng) = 0;
    virtual void OnARPlayAccountLoginUp(const std::string& encodedPng) = 0;
    virtual void OnSharedNonARNonVPCImage(const std::string& base64PNG, const std::string& outfitJson) = 0;
    virtual void OnABExit(bool notifyParentApp, bool userQuit) = 0;

protected:
    ~IMainAB() = default;
};

/// What any application asks of its host: requests with the user's login, and analytics.
class IMainCommon {
public:
    Event<const std::string&> TrackStateAction;
    Event<const std::string&, const TextPairs&> TrackCustomAction;

    virtual void SendRESTRequest(const std::string& guid, const std::string& url, const std::string& requestType,
                                 const std::string& postData) = 0;
    virtual void TrackState(const std::string& state) = 0;
    virtual void TrackCustom(const std::string& action, const TextPairs& map) = 0;

protected:
    ~IMainCommon() = default;
};

}  // namespace PLIX::AB
