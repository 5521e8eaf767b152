/*
 * Picks and plays a figure's clips, one at a time. In a frame where nothing plays and no pause
 * holds, OnFrame draws an idle clip from the subclass's table; reactions and named clips are
 * looked up in the same table on request. Both ways end in Play, which stops the running routine
 * before it starts another. PlayRoutine clears `_animating` when its loops are done, and that lets
 * the next frame draw again.
 */
#include "builder/stage/animation_players.h"

#include "avatar/figure/avatar.h"
#include "engine/animation/animator.h"
#include "frame/utils/collections.h"

namespace PLIX::AB {

using namespace HandAccessoryState;

namespace {

constexpr SkinnedAnimEntry::Trigger NewTorso{ItemType::Torso, 0}, NewLegs{ItemType::Legs, 0},
    IntoRightHand{ItemType::HandAccessory, 0}, IntoLeftHand{ItemType::HandAccessory, 1};

// The order counts: of the idle clips that suit, the first and the last are picked half as often as the others.
constexpr SkinnedAnimEntry PuppetClips[] = {
    {.name = "HandsOnSides", .limits = RIGHT_FREE},
    {.name = "Idle"},
    {.name = "IdleHeavy", .loopCount = 4},
    {.name = "TipToeRocking", .limits = BOTH_FREE},
    {.name = "LookingAround"},
    {.name = "Wave", .limits = RIGHT_FREE, .customPlayChance = 0.5f},
    {"TorsoReaction", NewTorso},
    {"LegRightReaction", NewLegs},
    {"HandLeftReaction", IntoLeftHand},
    {"HandRightReaction", IntoRightHand},
    {.name = "IdleItemLeft", .limits = LEFT_ONLY_BUSY},
    {.name = "IdleItemRight", .limits = RIGHT_ONLY_BUSY},
};

constexpr SkinnedAnimEntry BricklingClips[] = {
    {.name = "AirGuitar", .limits = BOTH_FREE},
    {.name = "Dance", .limits = BOTH_FREE},
    {.name = "Flexing", .limits = BOTH_FREE},
    {.name = "IdleHandsOnSides", .limits = BOTH_FREE},
    {.name = "IdleHeavy", .loopCount = 3, .clipSpeed = 0.85f},
    {.name = "IdleLight", .loopCount = 3},
    {"LeftHandReaction", IntoLeftHand},
    {"LegReactive", NewLegs},
    {.name = "LookAbove"},
    {.name = "LookingAround"},
    {.name = "MoonWalk", .limits = BOTH_FREE},
    {"RightHandReactive", IntoRightHand},
    {.name = "Spin", .limits = BOTH_FREE, .clipSpeed = 2.5f},
    {.name = "Stretching", .limits = BOTH_FREE},
    {.name = "Supserman_Setoff", .limits = BOTH_FREE},
    {"Torso_Reactive", NewTorso},
    {.name = "Wave", .limits = RIGHT_FREE},
};

}  // namespace

std::span<const SkinnedAnimEntry> PuppetSkinnedAnimPlayer::AnimationEntries() const { return PuppetClips; }

std::span<const SkinnedAnimEntry> BricklingSkinnedAnimPlayer::AnimationEntries() const { return BricklingClips; }

void SkinnedAnimationPlayer::OnWake() { _animator = Owner().GetComponent<Animator>(); }

// The wrists should be set by now, because a null wrist counts as a free hand.
void SkinnedAnimationPlayer::Initialize(Avatar& avatar) {
    RefreshHandAccessoryState();
    avatar.ItemChanged.Add(this, [this](const auto&, ItemType itemType, int) {
        if (itemType == ItemType::HandAccessory) RefreshHandAccessoryState();
    });
}

void SkinnedAnimationPlayer::RefreshHandAccessoryState() {
    const bool right = HasRightHandAccessoryEquiped(), left = HasLeftHandAccessoryEquiped();
    // An item in the right hand alone gives RIGHT_BUSY, LEFT_FREE and RIGHT_ONLY_BUSY: 16 + 1 + 32
    // = 49. Two empty hands give 2 + 1 + 4 = 7.
    const int together = right ? (left ? BOTH_BUSY : RIGHT_ONLY_BUSY) : (left ? LEFT_ONLY_BUSY : BOTH_FREE);
    _handAccessoryState = (right ? RIGHT_BUSY : RIGHT_FREE) | (left ? LEFT_BUSY : LEFT_FREE) | together;
}

void SkinnedAnimationPlayer::OnFrame() {
    if (_animating || _paused) return;
    std::vector<const SkinnedAnimEntry*> suitable;
    for (const SkinnedAnimEntry& entry : AnimationEntries()) {
        // The chance is drawn anew at each pick, so the puppet's Wave, at 0.5, is a candidate
        // about half the time.
        if (entry.ReactiveAnimation() || Random::Value() > entry.customPlayChance) continue;
        // Every flag in the limits must be present. With state 49, IdleItemRight (32) passes and
        // Wave (2) does not; limits of NONE pass in any state.
        if ((_handAccessoryState & entry.limits) == entry.limits) suitable.push_back(&entry);
    }
    // Each table has idle clips without limits and with full chance, which keeps this list from
    // being empty.
    Play(Utils::RandomFromList(suitable));
}

// Picks at once instead of waiting for the next frame. A pause still holds, as OnFrame checks it.
void SkinnedAnimationPlayer::ReturnToIdleAnimation() {
    _animating = false;
    OnFrame();
}

void SkinnedAnimationPlayer::PlayCustomAnimation(std::string_view clipName) {
    const auto entries = AnimationEntries();
    const auto entry = std::ranges::find(entries, clipName, &SkinnedAnimEntry::name);
    // An unknown name leaves the running clip alone.
    if (entry != entries.end()) Play(&*entry);
}

void SkinnedAnimationPlayer::PlayCustomAnimationType(int connectionId, bool interruptReactives,
                                                     const std::vector<ItemType>& itemTypes) {
    // The type is drawn before the lookup, and the connection must match too: a Torso drawn for
    // connection 1 finds no entry, and nothing changes.
    const SkinnedAnimEntry::Trigger trigger{Utils::RandomFromList(itemTypes), connectionId};
    // Idle clips give way to a reaction; a reaction gives way to another one only if the caller
    // asks for it.
    if (_currentActiveAnimEntry && _currentActiveAnimEntry->ReactiveAnimation() && !interruptReactives) return;
    const auto entries = AnimationEntries();
    const auto entry = std::ranges::find(entries, trigger, &SkinnedAnimEntry::reactiveAnimations);
    if (entry != entries.end()) Play(&*entry);
}

void SkinnedAnimationPlayer::Interrupt() {
    _animating = false;
    StopAllRoutines();
}

void SkinnedAnimationPlayer::Play(const SkinnedAnimEntry* entry) {
    Interrupt();
    _currentActiveAnimEntry = entry;
    // Without an animator or on a hidden figure the entry is just recorded. `_animating` stays
    // false, so OnFrame can pick again later.
    if (_animator && Owner().IsActive()) Start(PlayRoutine());
}

Routine SkinnedAnimationPlayer::PlayRoutine() {
    const SkinnedAnimEntry& entry = *_currentActiveAnimEntry;
    _animating = true;
    _animator->speed = entry.clipSpeed;
    for (int count = 0; count < entry.loopCount; ++count) {
        const float time = _animator->CurrentState().normalizedTime;
        // A state that has not begun or has run out is replaced outright, and one cut off midway
        // is blended into the new clip. Later loops find the time at 1 or more and so restart the
        // clip without a blend.
        if (time == 0 || time >= 1) {
            _animator->Play(entry.name);
        } else {
            _animator->CrossFade(entry.name, entry.fadeValue);
        }
        // Lets the animator take up the new state first. Read at once, the finished time of the
        // old clip could end the wait below too early.
        co_await EndOfFrame{};
        while (_animator->CurrentState().normalizedTime < 1 || _animator->IsInTransition()) co_await NextFrame{};
    }
    _animating = false;
}

void SkinnedAnimationPlayer::PauseAnimation(Action paused) {
    // This has to precede Start, because it stops all routines and would stop the pause routine as
    // well.
    Interrupt();
    _paused = true;
    if (Owner().IsActive()) {
        Start(PauseRoutine(std::move(paused)));
    } else if (paused) {
        paused();  // A hidden figure stands still already, and the caller may be holding the interface lock.
    }
}

Routine SkinnedAnimationPlayer::PauseRoutine(Action paused) {
    co_await NextFrame{};
    if (_animator) _animator->SetEnabled(false);
    if (paused) paused();
}

// The clip that the pause cut off is not continued: `_animating` is false by now, so the next
// frame draws a new idle clip.
void SkinnedAnimationPlayer::ResumeAnimation() {
    if (_animator) _animator->SetEnabled(true);
    _paused = false;
}

// The player is looked for on the avatar's parent, the rig; an avatar without a parent gives null.
Ref<SkinnedAnimationPlayer> ZavureZezorodExtensions::GetAnimationPlayer(const Avatar& avatar) {
    const Ref<Transform> rig = avatar.GetTransform().Parent();
    return rig ? rig->Owner().GetComponent<SkinnedAnimationPlayer>() : Ref<SkinnedAnimationPlayer>();
}

}  // namespace PLIX::AB
