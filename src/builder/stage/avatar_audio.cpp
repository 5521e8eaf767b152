/*
 * Plays one-shot sounds on two sources, one for interface clips found by name and one for a random
 * voice from the figure's own set.
 */
#include "builder/stage/avatar_audio.h"

#include <algorithm>

#include "builder/log_categories.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "frame/logger.h"

namespace PLIX::AB {

void AvatarAudio::PlayUISound(std::string_view clipName, bool randomizePitch) const {
    if (clipName.empty() || !Owner().IsActive()) {
        return PLIXLogger::LogWarning(ZavureZezorodLogCategories::SOUND, "Playing a null audio clip");
    }
    const auto clip = std::ranges::find(allAudioClips, clipName, &AudioClip::name);
    if (clip == allAudioClips.end()) return;
    // Set on each call, or the random pitch of an earlier sound would carry over to this one.
    interactionSource->pitch = randomizePitch ? Random::Range(_minPitch, _maxPitch) : 1;
    interactionSource->PlayOneShot(*clip);
}

void AvatarAudio::PlayReactionSound(bool isBrickling) const {
    const Clips& clips = isBrickling ? reactionBricklingClips : reactionPuppetClips;
    if (!clips.empty()) reactionSource->PlayOneShot(clips[Random::Range(0, int(clips.size()))]);
}

void AvatarAudio::PlayReactionByChance(bool isBrickling, float minChance) const {
    // A higher value makes the sound rarer: 70 lets it play about 30 times in 100.
    if (Random::Range(0.0f, 100.0f) > minChance) PlayReactionSound(isBrickling);
}

}  // namespace PLIX::AB
