/*
 * Plays, stops and pauses clips on a source that the caller supplies. The play functions ask
 * CanPlay before they touch it. One-shot calls set the source's own pitch, which stays for later
 * sounds.
 */
#include "frame/audio_utils.h"

#include "engine/core/random.h"
#include "frame/logger.h"
#include "frame/ui/routines.h"

namespace PLIX::AudioUtils {

namespace {

bool CanPlay(Ref<AudioSource> source, const std::shared_ptr<AudioClip>& clip) {
    if (source && clip) return true;
    PLIXLogger::LogDebug(ZoruvAROLogCategories::AudioUtils, source ? "No Audio Clip Given" : "No Audio Source Given");
    return false;
}

}  // namespace

void PlayASound(Ref<AudioSource> source, const std::shared_ptr<AudioClip>& clip, bool hasPitch) {
    if (!CanPlay(source, clip)) return;
    source->pitch = hasPitch ? Random::Range(minPitch, maxPitch) : 1;
    source->PlayOneShot(clip);
}

void PlayASound(Ref<AudioSource> source, std::span<const std::shared_ptr<AudioClip>> clips, bool hasPitch) {
    // An empty span becomes a null clip, which CanPlay then reports. The upper bound of Range has
    // to be exclusive here: for 3 clips the indexes are 0 to 2.
    PlayASound(source, clips.empty() ? nullptr : clips[Random::Range(0, int(clips.size()))], hasPitch);
}

void PlayASoundDelayed(SceneObject& runner, Ref<AudioSource> source, const std::shared_ptr<AudioClip>& clip,
                       float delay) {
    if (!CanPlay(source, clip)) return;
    source->pitch = 1;
    runner.GetTransform().Start(Utils::WaitAndActionCo(delay, [source, clip] {
        // The source may have gone during the wait, so it is checked again; the captured
        // shared_ptr keeps the clip alive.
        if (source) source->PlayOneShot(clip);
    }));
}

void PlaySound(Ref<AudioSource> source, const std::shared_ptr<AudioClip>& clip, bool) {
    if (!CanPlay(source, clip)) return;
    source->Stop();
    source->clip = clip;
    source->Play();
}

bool IsPlaying(Ref<AudioSource> source) { return source && source->IsPlaying(); }

void StopSound(Ref<AudioSource> source) {
    if (IsPlaying(source)) source->Stop();
}

void PauseSound(Ref<AudioSource> source) {
    if (IsPlaying(source)) source->Pause();
}

void ResumeSound(Ref<AudioSource> source) { source->Resume(); }

}  // namespace PLIX::AudioUtils
