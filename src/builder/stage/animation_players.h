#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "avatar/types.h"
#include "engine/core/guarded.h"
#include "engine/scene/scene_object.h"

namespace Kiro {
class Animator;
}

namespace PLIX::ZadaviVIZ {
class Avatar;
}

namespace PLIX::AB {

/// A figure's state has one flag for each hand, and one for the two together.
namespace HandAccessoryState {
enum Flag {
    NONE = 0,
    LEFT_FREE = 1,
    RIGHT_FREE = 2,
    BOTH_FREE = 4,
    LEFT_BUSY = 8,
    RIGHT_BUSY = 16,
    RIGHT_ONLY_BUSY = 32,
    LEFT_ONLY_BUSY = 64,
    BOTH_BUSY = 128,
};
}

struct SkinnedAnimEntry {
    /// The item type and the connection id that a clip reacts to.
    using Trigger = std::pair<ItemType, int>;

    std::string_view name;
    Trigger reactiveAnimations{ItemType::Undefined, 0};
    int limits = HandAccessoryState::NONE;  ///< The hand flags that it needs, as an idle clip.
    float customPlayChance = 1;
    float fadeValue = 0.4f;
    int loopCount = 1;
    float clipSpeed = 1;

    bool ReactiveAnimation() const { return reactiveAnimations.first != ItemType::Undefined; }
};

/// Keeps a figure alive: idle clips that suit what it holds, one after another, and a reaction to each new item.
/// It sits on the rig, beside the animator.
class SkinnedAnimationPlayer : public Component {
public:
    Ref<Transform> rightWristT, leftWristT, spineJointT;

    virtual std::string_view SpineBoneName() const = 0;
    virtual std::span<const SkinnedAnimEntry> AnimationEntries() const = 0;

    /// Follows what the avatar takes into its hands from now on.
    void Initialize(Avatar& avatar);
    int HandsState() const { return _handAccessoryState; }
    /// Null before the first clip.
    const SkinnedAnimEntry* CurrentEntry() const { return _currentActiveAnimEntry; }

    void ReturnToIdleAnimation();
    void PlayCustomAnimation(std::string_view clipName);
    /// Plays the reaction to one of these item types on this connection, if there is one.
    void PlayCustomAnimationType(int connectionId, bool interruptReactives, const std::vector<ItemType>& itemTypes);
    void PlayCustomAnimationType(int connectionId, bool interruptReactives, ItemType itemType) {
        PlayCustomAnimationType(connectionId, interruptReactives, std::vector{itemType});
    }

    /// The figure freezes in the next frame, and `paused` is called.
    void PauseAnimation(Action paused);
    void ResumeAnimation();

protected:
    /// Whether something hangs below this wrist besides the rig's own bones.
    virtual bool HoldsItem(const Transform& wrist) const = 0;

private:
    void OnWake() override;
    void OnFrame() override;
    void OnDisable() override { Interrupt(); }

    bool HasLeftHandAccessoryEquiped() const { return leftWristT && HoldsItem(*leftWristT); }
    bool HasRightHandAccessoryEquiped() const { return rightWristT && HoldsItem(*rightWristT); }
    void RefreshHandAccessoryState();
    void Interrupt();
    void Play(const SkinnedAnimEntry* entry);
    Routine PlayRoutine();
    Routine PauseRoutine(Action paused);

    Ref<Animator> _animator;
    int _handAccessoryState = HandAccessoryState::NONE;
    const SkinnedAnimEntry* _currentActiveAnimEntry = nullptr;
    bool _animating = false;
    bool _paused = false;
};

class PuppetSkinnedAnimPlayer final : public SkinnedAnimationPlayer {
public:
    std::string_view SpineBoneName() const override { return "J_Spine5"; }
    std::span<const SkinnedAnimEntry> AnimationEntries() const override;

private:
    bool HoldsItem(const Transform& wrist) const override { return wrist.ChildCount() > 1; }
};

class BricklingSkinnedAnimPlayer final : public SkinnedAnimationPlayer {
public:
    std::string_view SpineBoneName() const override { return "spine06"; }
    std::span<const SkinnedAnimEntry> AnimationEntries() const override;

private:
    bool HoldsItem(const Transform& wrist) const override { return wrist.Child(0)->ChildCount() > 3; }
};

namespace ZavureZezorodExtensions {
Ref<SkinnedAnimationPlayer> GetAnimationPlayer(const Avatar& avatar);
}

}  // namespace PLIX::AB
