#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/gltf.h"

namespace Kiro {

/// The states of an animation state machine and the ways between them. Many animators share one.
struct AnimatorController {
    struct State {
        AnimationData clip;  ///< The state has the clip's name.
        bool loops = false;  ///< Otherwise it holds its last pose.
        std::string tag;
        /// For what is not a transform, such as a fade: gets the animator's object and the place in the clip, 0 to 1.
        std::function<void(SceneObject&, float)> drive;
    };

    /// Taken as soon as its parameter has this value or, when it names none, as the state ends.
    struct Transition {
        std::string from, to;
        std::string parameter;
        bool value = true;
        float seconds = 0;
    };

    std::vector<State> states;  ///< The machine starts in the first.
    std::vector<Transition> transitions;

    /// One state for each clip, starting in the one named `first`.
    static std::shared_ptr<AnimatorController> FromClips(std::vector<AnimationData> clips, std::string_view first);
};

/// Poses the transforms below its object, once a frame while it is enabled.
class Animator final : public Component {
public:
    struct StateInfo {
        std::string name;
        std::string tag;
        float normalizedTime = 0;  ///< Goes on past 1, also in a state that does not loop.
    };

    float speed = 1;

    explicit Animator(std::shared_ptr<const AnimatorController> controller = {});
    Animator(const Animator& original);

    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    /// Jumps into a state. An unknown name is warned about and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0);
    /// Blends from the present pose into the start of a state.
    void CrossFade(std::string_view state, float seconds);

    /// During a cross-fade, the state that is being left.
    StateInfo CurrentState() const;
    bool IsInTransition() const { return _fade.has_value(); }

    void SetBool(const std::string& parameter, bool value) { _parameters[parameter] = value; }
    bool GetBool(const std::string& parameter) const;

    /// Moves on by this much time and sets the pose. The engine calls it; a caller may, to see a pose at once.
    void Advance(float seconds);

private:
    struct Playhead {
        std::size_t state = 0;
        float normalizedTime = 0;
    };
    struct Fade {
        Playhead target;
        float seconds = 0;
        float elapsed = 0;
        bool fromFrozenPose = false;  ///< It interrupted another fade, and starts from the pose that one had reached.
    };
    struct Binding {
        Ref<Transform> target;
        AnimationChannel::Property property;
    };

    void OnEnable() override;
    void OnDisable() override;

    void Bind();
    std::optional<std::size_t> FindState(std::string_view name) const;
    void Move(Playhead& playhead, float seconds) const;
    void TakeTransition();
    void Sample(const Playhead& playhead, std::vector<Vector4>& pose) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::map<std::string, bool> _parameters;
    Playhead _current;
    std::optional<Fade> _fade;

    // A pose has one value for each binding. What a state does not animate stays as it was when it was bound.
    std::vector<Binding> _bindings;
    std::vector<std::vector<std::size_t>> _bindingOfChannel;  ///< By state, then by channel.
    std::vector<Vector4> _restPose, _frozenPose, _pose, _targetPose;
};

}  // namespace Kiro
