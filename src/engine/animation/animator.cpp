/*
 * Plays keyframed clips on an object's transforms and fades between them. Play and CrossFade only
 * set playheads; the transforms change in Advance, which moves the playheads, looks for a due
 * transition, samples one or two poses, blends them and writes the result. The first Advance calls
 * Bind, which gives each pair of path and property one index. The rest pose, the sampled poses and
 * the frozen pose all share that index, so their lengths and order must stay in step with the
 * bindings.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/scene/active_set.h"

namespace Kiro {

namespace {

using Property = AnimationChannel::Property;

Vector4 Blend(Property property, const Vector4& from, const Vector4& to, float t) {
    // Rotations take the shorter way, and are normalised when they are set.
    const bool farSide = property == Property::Rotation && glm::dot(from, to) < 0;
    // A quaternion and its negative are the same rotation. Halfway between (0, 0, 0, 1) and (0, 0,
    // 0, -1) the unflipped blend would be all zeros, which cannot be normalised.
    return LerpUnclamped(from, farSide ? -to : to, t);
}

Vector4 Evaluate(const AnimationChannel& channel, float time) {
    // Finds the first key later than the time, so the times must ascend and there must be at least
    // one value. With keys at 0, 1 and 2, time 1 gives next = 2 and a blend that starts exactly at
    // the second value. Before the first key and after the last, the outermost value holds.
    const auto next = std::size_t(std::ranges::upper_bound(channel.times, time) - channel.times.begin());
    if (next == 0) return channel.values.front();
    if (next == channel.times.size() || channel.stepped) return channel.values[next - 1];
    return Blend(channel.property, channel.values[next - 1], channel.values[next],
                 InverseLerp(channel.times[next - 1], channel.times[next], time));
}

Vector4 Read(const Transform& transform, Property property) {
    const Quaternion& rotation = transform.LocalRotation();
    if (property == Property::Rotation) return {rotation.x, rotation.y, rotation.z, rotation.w};
    return {property == Property::Position ? transform.LocalPosition() : transform.LocalScale(), 0};
}

void Write(Transform& transform, Property property, const Vector4& value) {
    switch (property) {
        case Property::Position: return transform.SetLocalPosition(value);
        // The vector keeps w last, as Read packs it, while the quaternion's constructor takes w
        // first.
        case Property::Rotation: return transform.SetLocalRotation({value.w, value.x, value.y, value.z});
        case Property::Scale: return transform.SetLocalScale(value);
    }
}

float PlaceInClip(const AnimatorController::State& state, float normalizedTime) {
    // The playhead itself is not wrapped: at 2.25 a looping state shows a quarter of its clip, any
    // other its end.
    return state.loops ? Repeat(normalizedTime, 1) : Clamp01(normalizedTime);
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromClips(std::vector<AnimationData> clips,
                                                                  std::string_view first) {
    // Brings the named clip to the front and keeps the order of the rest. If no clip has that
    // name, the order stays as given.
    std::ranges::stable_partition(clips, [&](const AnimationData& clip) { return clip.name == first; });
    auto controller = std::make_shared<AnimatorController>();
    for (AnimationData& clip : clips) controller->states.push_back({.clip = std::move(clip)});
    return controller;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : _controller(std::move(controller)) {}

// Bindings, playheads and poses are left out, since the bindings point to the original's
// transforms. The copy binds to its own hierarchy at its first Advance.
Animator::Animator(const Animator& original)
    : Component(original),
      speed(original.speed),
      _controller(original._controller),
      _parameters(original._parameters) {}

void Animator::OnEnable() { ActiveSet<Animator>::Add(this); }

void Animator::OnDisable() {
    ActiveSet<Animator>::Remove(this);
    // Merely disabled, it freezes. With its object it starts over.
    if (Owner().IsActive()) return;
    // Parameters and bindings outlive this reset.
    _current = {};
    _fade.reset();
}

std::optional<std::size_t> Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; _controller && i < _controller->states.size(); ++i) {
        if (_controller->states[i].clip.name == name) return i;
    }
    Console::Write(LogType::Warning, Owner().Path() + " has no animation state named " + std::string(name));
    return std::nullopt;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (const auto index = FindState(state)) {
        _current = {*index, normalizedTime};
        _fade.reset();
    }
}

void Animator::CrossFade(std::string_view state, float seconds) {
    if (seconds <= 0) return Play(state);
    const auto index = FindState(state);
    if (!index) return;
    // A fade that is cut short leaves the object in a mixed pose that no single state has.
    // Freezing that pose and fading from it avoids a jump. Before anything has been sampled there
    // is nothing to freeze, and the fade starts from the current state.
    const bool interrupts = _fade && !_pose.empty();
    if (interrupts) _frozenPose = _pose;
    _fade = Fade{.target = {*index, 0}, .seconds = seconds, .fromFrozenPose = interrupts};
}

Animator::StateInfo Animator::CurrentState() const {
    if (!_controller || _controller->states.empty()) return {};
    // During a fade this is still the state being left; the target takes its place when the fade
    // ends.
    const AnimatorController::State& state = _controller->states[_current.state];
    return {state.clip.name, state.tag, _current.normalizedTime};
}

bool Animator::GetBool(const std::string& parameter) const {
    const auto found = _parameters.find(parameter);
    // A parameter that was never set reads as false, so a transition that waits for false can be
    // due at once.
    return found != _parameters.end() && found->second;
}

void Animator::Bind() {
    std::map<std::pair<std::string_view, Property>, std::size_t> known;
    for (const AnimatorController::State& state : _controller->states) {
        auto& indices = _bindingOfChannel.emplace_back();
        for (const AnimationChannel& channel : state.clip.channels) {
            // If state 0 animates an arm's rotation and position, they get 0 and 1; a state 1 that
            // animates only the position reuses 1.
            const auto [entry, isNew] = known.try_emplace({channel.path, channel.property}, _bindings.size());
            indices.push_back(entry->second);
            if (!isNew) continue;
            const Ref<Transform> target =
                channel.path.empty() ? Ref(&GetTransform()) : GetTransform().Find(channel.path);
            // A path that leads nowhere still takes its place, to keep the indices aligned;
            // Advance skips it when writing. The rest value has to be read now, before the first
            // pose is written over it.
            _bindings.push_back({target, channel.property});
            _restPose.push_back(target ? Read(*target, channel.property) : Vector4());
        }
    }
}

void Animator::Move(Playhead& playhead, float seconds) const {
    const float length = _controller->states[playhead.state].clip.length;
    // Half a second of a two-second clip adds 0.25. A clip without length counts as played through
    // after one step.
    playhead.normalizedTime += length > 0 ? seconds / length : 1;
}

void Animator::TakeTransition() {
    const std::string& current = _controller->states[_current.state].clip.name;
    for (const AnimatorController::Transition& way : _controller->transitions) {
        // Without a parameter, a transition is due once the clip has played through, in looping
        // states too, as their time keeps counting past 1. The first due transition in the list
        // wins.
        const bool due = way.parameter.empty() ? _current.normalizedTime >= 1 : GetBool(way.parameter) == way.value;
        if (way.from == current && due) return CrossFade(way.to, way.seconds);
    }
}

void Animator::Sample(const Playhead& playhead, std::vector<Vector4>& pose) const {
    const AnimatorController::State& state = _controller->states[playhead.state];
    const float time = PlaceInClip(state, playhead.normalizedTime) * state.clip.length;
    // Starting from the rest pose returns whatever this clip does not animate to its rest value,
    // instead of leaving it where another state put it.
    pose = _restPose;
    for (std::size_t i = 0; i < state.clip.channels.size(); ++i) {
        pose[_bindingOfChannel[playhead.state][i]] = Evaluate(state.clip.channels[i], time);
    }
}

void Animator::Advance(float seconds) {
    if (!_controller || _controller->states.empty()) return;
    if (_bindingOfChannel.empty()) Bind();

    Move(_current, seconds * speed);
    if (!_fade) {
        // Looked for only outside a fade, so a transition that falls due during one waits for its
        // end.
        TakeTransition();
    } else {
        Move(_fade->target, seconds * speed);
        _fade->elapsed += seconds * speed;
        if (_fade->elapsed >= _fade->seconds) _current = std::exchange(_fade, std::nullopt)->target;
    }

    if (_fade && _fade->fromFrozenPose) {
        _pose = _frozenPose;
    } else {
        Sample(_current, _pose);
    }
    if (_fade) {
        Sample(_fade->target, _targetPose);
        // Eases in and out: 0.1 seconds into a fade of 0.4, the target weighs about 0.16 rather
        // than 0.25.
        const float weight = glm::smoothstep(0.0f, _fade->seconds, _fade->elapsed);
        for (std::size_t i = 0; i < _pose.size(); ++i) {
            _pose[i] = Blend(_bindings[i].property, _pose[i], _targetPose[i], weight);
        }
    }
    for (std::size_t i = 0; i < _pose.size(); ++i) {
        if (_bindings[i].target) Write(*_bindings[i].target, _bindings[i].property, _pose[i]);
    }

    // The target's drive takes over as soon as a fade begins. It runs after the transforms are
    // written, so it can still change them.
    const Playhead shown = _fade ? _fade->target : _current;
    const AnimatorController::State& state = _controller->states[shown.state];
    if (state.drive) Shielded("an animation", [&] { state.drive(Owner(), PlaceInClip(state, shown.normalizedTime)); });
}

}  // namespace Kiro
