#pragma once

#include <memory>

#include "builder/host/host_interfaces.h"
#include "builder/host/start_arguments.h"
#include "engine/scene/scene_object.h"

namespace Kiro {
class RawImage;
class Texture;
}  // namespace Kiro

namespace PLIX::AB {

/// The builder's side of the seam to the host: it starts the builder, and turns what the screens report into events.
class ABManager final : public Tracked, public IMainAB, public IMainCommon {
public:
    using ABArgs = AB::ABArgs;
    using Text = const std::string&;

    Event<> OnABSharedAvatarEvent;
    Event<Text> OnABARSharedAvatarEvent, OnABARPlayAccSignUpEvent, OnABARPlayAccLoginEvent;
    Event<Text, Text> OnSharedNonARNonVPCEvent;
    Event<bool, bool> OnABExitEvent;
    Event<Text, Text, Text, Text> SendRESTRequestEvent;

    /// Makes itself known to the application object, which must exist.
    ABManager();

    /// Shows the loading screen, loads the main scene, and then runs the start-up.
    void Initialize(const ABArgs& args, Ref<SceneObject> loadingScreen, std::shared_ptr<Texture> loadingImage,
                    RawImage& loadingView);

    void OnABSharedAvatar() override { OnABSharedAvatarEvent(); }
    void OnARSharedAvatarImage(Text base64PNG) override { OnABARSharedAvatarEvent(base64PNG); }
    void OnARPlayAccountSignUp(Text encodedPng) override { OnABARPlayAccSignUpEvent(encodedPng); }
    void OnARPlayAccountLoginUp(Text encodedPng) override { OnABARPlayAccLoginEvent(encodedPng); }
    void OnSharedNonARNonVPCImage(Text base64PNG, Text outfitJson) override {
        OnSharedNonARNonVPCEvent(base64PNG, outfitJson);
    }
    void OnABExit(bool notifyParentApp, bool userQuit) override { OnABExitEvent(notifyParentApp, userQuit); }

    void SendRESTRequest(Text guid, Text url, Text requestType, Text postData) override {
        SendRESTRequestEvent(guid, url, requestType, postData);
    }
    void TrackState(Text state) override { TrackStateAction(state); }
    void TrackCustom(Text action, const TextPairs& map) override { TrackCustomAction(action, map); }
};

}  // namespace PLIX::AB
