#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "frame/namespaces.h"

namespace PLIX {

/// A shared asset through which scene objects signal each other without holding references to each other.
template <class T>
class EventChannel {
public:
    Event<const T&> EventListeners;

    void Raise(const T& item) const { EventListeners(item); }
};

/// While enabled, passes whatever is raised on its channel to the responses that its scene has wired.
template <class T, class TChannel = EventChannel<T>, class TResponse = Event<const T&>>
class EventChannelListener : public Component {
public:
    std::shared_ptr<TChannel> _EventChannel;
    TResponse _KiroEventResponse;

    void TriggerResponses(const T& value) { _KiroEventResponse(value); }

protected:
    void OnEnable() override {
        if (_EventChannel) _EventChannel->EventListeners.Add(this, &EventChannelListener::TriggerResponses);
    }
    void OnDisable() override {
        if (_EventChannel) _EventChannel->EventListeners.Remove(this, &EventChannelListener::TriggerResponses);
    }
};

/// The payload of a signal that carries nothing.
struct Void {};

class EventChannelVoid : public EventChannel<Void> {
public:
    void Raise() const { EventChannel::Raise({}); }
};

using KiroVoidEvent = Event<const Void&>;
using EventChannelListenerVoid = EventChannelListener<Void, EventChannelVoid, KiroVoidEvent>;

}  // namespace PLIX
