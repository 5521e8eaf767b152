#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "frame/namespaces.h"

namespace Kiro {
struct AudioClip;
class AudioSource;
}  // namespace Kiro

namespace PLIX::AB {

/// Plays the interface's sounds and the figures' little voices.
class AvatarAudio final : public Component {
public:
    using Clips = std::vector<std::shared_ptr<AudioClip>>;

    static constexpr std::string_view CLICK_SOUND = "click";
    static constexpr std::string_view DONE_EDITING_SOUND = "done_editing";
    static constexpr std::string_view OPEN_DRAWER_SOUND = "open_drawer";
    static constexpr std::string_view PRESS_SOUND = "press";
    static constexpr std::string_view SWOOSH_SOUND = "swoosh";
    static constexpr std::string_view EDIT_OUTFIT_SOUND = "edit_outfit";
    static constexpr std::string_view RANDOM_OUTFIT_SOUND = "random_outfit";
    static constexpr std::string_view NEW_OUTFIT_SOUND = "new_outfit";
    static constexpr std::string_view CELEBRATE_SOUND = "celebrate";
    static constexpr std::string_view ROLLOVER_SOUND = "rollover";

    Ref<AudioSource> interactionSource, reactionSource;
    Clips allAudioClips, reactionPuppetClips, reactionBricklingClips;

    /// A name that no clip has plays nothing.
    void PlayUISound(std::string_view clipName, bool randomizePitch = false) const;
    void PlayReactionSound(bool isBrickling) const;
    /// Plays when a number drawn from 0 to 100 exceeds `minChance`.
    void PlayReactionByChance(bool isBrickling, float minChance) const;

private:
    static constexpr float _minPitch = 0.9f;
    static constexpr float _maxPitch = 1.1f;
};

}  // namespace PLIX::AB
