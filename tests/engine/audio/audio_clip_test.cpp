/*
 * Checks that AudioClip::Decode turns WAV and MPEG bytes into the expected samples and returns
 * nothing for other input.
 */
#include "engine/audio/audio_clip.h"

#include <gmock/gmock.h>

namespace Kiro {
namespace {

using namespace std::string_literals;

TEST(AudioClip, DecodesWavAndMpegAndRefusesAnythingElse) {
    const std::string header = "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x40\x1f\0\0\0\x7d\0\0\4\0\x10\0"s;
    // The header declares 16-bit stereo at 8000 Hz, so 8 data bytes make 2 frames; 0x4000 is 16384
    // / 32768 = 0.5 and 0xe000 is -0.25.
    const auto wav = AudioClip::Decode(header + "data\x08\0\0\0"s + "\0\0\0\x40\0\x80\0\xe0"s);
    ASSERT_TRUE(wav);
    EXPECT_THAT(wav->samples, testing::Pointwise(testing::FloatNear(1e-4f), {0.0f, 0.5f, -1.0f, -0.25f}));
    EXPECT_FLOAT_EQ(wav->Length(), 2.0f / 8000);

    // Silent mono frames of layer III at 128 kbit/s and 44.1 kHz.
    std::string frames;
    // Without padding a frame takes 144 * 128000 / 44100 = 417 bytes, here 4 of header and 413 of
    // zeros.
    for (int i = 0; i < 4; ++i) frames += "\xff\xfb\x90\xc0"s + std::string(413, '\0');
    const auto mpeg = AudioClip::Decode(frames);
    ASSERT_TRUE(mpeg);
    EXPECT_EQ(mpeg->frequency, 44100);
    EXPECT_EQ(mpeg->FrameCount(), 4 * 1152);

    // The bare header is refused because no data chunk follows it.
    for (const std::string& file : {""s, "not a sound"s, header}) EXPECT_FALSE(AudioClip::Decode(file));
}

}  // namespace
}  // namespace Kiro
