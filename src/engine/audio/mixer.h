#pragma once

#include <cstdint>
#include <mutex>
#include <span>

#include "engine/audio/audio_clip.h"

namespace Kiro {

/// Adds up the voices for the sound device. Mix runs on the device's thread, everything else on the main one.
class Mixer {
public:
    static constexpr int Frequency = 44100;
    static constexpr int Channels = 2;

    struct Controls {
        float gain = 1;
        float pitch = 1;
        bool paused = false;
    };

    void Add(std::uint64_t id, std::shared_ptr<const AudioClip> clip, Controls controls);
    /// Both pass over a voice that has ended.
    void Set(std::uint64_t id, Controls controls);
    void Remove(std::uint64_t id);

    /// Fills `output` with the next interleaved samples.
    void Mix(std::span<float> output);

private:
    struct Voice {
        std::uint64_t id;
        std::shared_ptr<const AudioClip> clip;
        Controls controls;
        double frame = 0;
    };

    std::mutex _mutex;
    std::vector<Voice> _voices;
};

}  // namespace Kiro
