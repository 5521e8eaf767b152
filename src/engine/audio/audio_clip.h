#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kiro {

/// A decoded sound.
struct AudioClip {
    std::string name;
    int frequency = 44100;
    int channels = 1;
    std::vector<float> samples;  ///< From -1 to 1, with the channels interleaved.

    int FrameCount() const { return int(samples.size()) / channels; }
    /// In seconds.
    float Length() const { return float(FrameCount()) / float(frequency); }

    /// Reads WAV or MPEG audio; null for anything else.
    static std::shared_ptr<AudioClip> Decode(std::string_view file);
    /// For Resources::Load: a .wav or .mp3 file.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view path);
};

}  // namespace Kiro
