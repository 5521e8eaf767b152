/*
 * Resamples each voice to the output rate by linear interpolation and sums them into one stereo
 * buffer. The main thread edits the voice list and the device thread reads it and moves the
 * positions on, so both do so under the same mutex.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace Kiro {

void Mixer::Add(std::uint64_t id, std::shared_ptr<const AudioClip> clip, Controls controls) {
    const std::scoped_lock lock(_mutex);
    // Ended voices go here rather than in Mix, which must not be the one to free a clip.
    std::erase_if(_voices, [](const Voice& voice) { return voice.frame >= voice.clip->FrameCount(); });
    _voices.push_back({id, std::move(clip), controls});
}

void Mixer::Set(std::uint64_t id, Controls controls) {
    const std::scoped_lock lock(_mutex);
    // The voice may be gone already, since Add clears out those that have ended.
    if (const auto voice = std::ranges::find(_voices, id, &Voice::id); voice != _voices.end())
        voice->controls = controls;
}

void Mixer::Remove(std::uint64_t id) {
    const std::scoped_lock lock(_mutex);
    std::erase_if(_voices, [&](const Voice& voice) { return voice.id == id; });
}

void Mixer::Mix(std::span<float> output) {
    // Silence is the starting point, as voices are added on top and there may be none.
    std::ranges::fill(output, 0.0f);
    const std::scoped_lock lock(_mutex);
    for (auto& [id, clip, controls, frame] : _voices) {
        // Written as a negation so that a pitch that is not a number is passed over too.
        if (controls.paused || !(controls.pitch > 0)) continue;
        // Clip frames per output frame: a 22,050 Hz clip at pitch 1 moves on by 0.5, so every
        // other output frame lies halfway between two of its frames.
        const double step = double(controls.pitch) * clip->frequency / Frequency;
        const int frames = clip->FrameCount();
        for (std::size_t i = 0; i + Channels <= output.size() && frame < frames; i += Channels, frame += step) {
            // The last frame has no successor and is blended with itself.
            const int before = int(frame), after = std::min(before + 1, frames - 1);
            for (int side = 0; side < Channels; ++side) {
                // A mono clip goes to both sides; channels beyond the second are not heard.
                const int channel = std::min(side, clip->channels - 1);
                const auto at = [&](int index) { return clip->samples[std::size_t(index) * clip->channels + channel]; };
                output[i + side] += controls.gain * std::lerp(at(before), at(after), float(frame - before));
            }
        }
    }
    // Clamped only after all voices are in, so that loud and opposite samples can still cancel
    // out.
    for (float& sample : output) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace Kiro
