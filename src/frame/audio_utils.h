#pragma once

#include <span>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

/// A missing source or clip is logged at Debug, and nothing plays.
namespace PLIX::AudioUtils {

inline constexpr float minPitch = 0.75f;
inline constexpr float maxPitch = 1.15f;

/// Once, on top of what the source plays, at a random pitch or at 1.
void PlayASound(Ref<AudioSource> source, const std::shared_ptr<AudioClip>& clip, bool hasPitch);
/// The same with any one of the clips.
void PlayASound(Ref<AudioSource> source, std::span<const std::shared_ptr<AudioClip>> clips, bool hasPitch);
/// The wait runs on `runner`, and ends with it.
void PlayASoundDelayed(SceneObject& runner, Ref<AudioSource> source, const std::shared_ptr<AudioClip>& clip,
                       float delay);
/// In place of what the source plays. The pitch stays as it is, whatever `hasPitch` says.
void PlaySound(Ref<AudioSource> source, const std::shared_ptr<AudioClip>& clip, bool hasPitch);

bool IsPlaying(Ref<AudioSource> source);
void StopSound(Ref<AudioSource> source);
void PauseSound(Ref<AudioSource> source);
void ResumeSound(Ref<AudioSource> source);

}  // namespace PLIX::AudioUtils
