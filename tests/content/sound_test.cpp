/*
 * Synthesises one-line sounds and measures the samples, partly after a round trip through the WAV
 * encoder and the engine's decoder, and checks that faulty lines are refused.
 */
#include "content/tool/library/sound.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace Content {
namespace {

Sound Synthesised(const std::string& source) { return Sound::Synthesise(Parse(source, "sounds.notes").at(0), {}); }

TEST(Sound, ANoteHasItsPitchLengthAndPeakInAFileThatTheEngineReads) {
    for (const auto& [note, hertz] : {std::pair("A4", 440), {"C6", 1046}, {"Fs4", 370}, {"Bb3", 233}}) {
        const auto sound = Synthesised(fmt::format("sound s peak=.5 {{ bubble {} at=.5 length=1 }}", note));
        const auto clip = AudioClip::Decode(sound.EncodeWav());
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->Length(), 1.5f, 0.001f);
        EXPECT_NEAR(std::max(std::ranges::max(clip->samples), -std::ranges::min(clip->samples)), 0.5f, 0.001f);
        EXPECT_EQ(clip->samples.back(), 0);
        // A tone crosses zero upwards once in a period, and the note lasts one second, so the
        // count is the pitch in hertz. The silent half second in front adds nothing.
        int rises = 0;
        for (std::size_t i = 1; i < sound.samples.size(); ++i)
            rises += sound.samples[i - 1] < 0 && sound.samples[i] >= 0;
        EXPECT_NEAR(rises, hertz, 1) << note;
    }
}

TEST(Sound, RefusesWhatItCannotPlay) {
    // The misspelt word in the last case has to stay: it checks that an unknown setting is refused
    // and not skipped.
    for (const std::string line :
         {"", "harp C5", "bell", "bell H5", "bell C9", "bell C5>", "bell C5 at=-1", "bell C5 lenght=1"}) {
        EXPECT_THROW(Synthesised("sound s { " + line + " }"), SourceError) << line;
    }
}

}  // namespace
}  // namespace Content
