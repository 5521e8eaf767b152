#pragma once

#include <string>

#include "engine/core/event.h"
#include "frame/namespaces.h"
#include "frame/utils/text.h"

namespace PLIX::AB {

/// Relays what the user does to the host's analytics. Before the start and after the close nobody listens.
class TrackingAB {
public:
    Event<const std::string&> TrackStateEvent;
    Event<const std::string&, const TextPairs&> TrackCustomEvent;

    static TrackingAB& Instance() {
        static TrackingAB relay;
        return relay;
    }

    void TrackNavigation(const std::string& state) const { TrackStateEvent(state); }
    void TrackCustom(const std::string& action, const std::string& value = {}) const {
        TrackCustomEvent("", {{"ZavureZezorodAction", action}, {"ZavureZezorodValue", value}});
    }
};

}  // namespace PLIX::AB
