/*
 * Follows a sound from source to mixer to output device. The first test advances engine frames and
 * watches which clips a source reports, the second mixes voices straight into a buffer, and the
 * last has SDL write the device's output to a file and counts samples in it.
 */
#include "engine/audio/audio_source.h"

#include <cstring>

#include "engine/audio/mixer.h"
#include "support/engine_test.h"

using namespace Kiro;
using ::testing::ElementsAre;

namespace {

using AudioTest = Testing::EngineTest;

std::shared_ptr<AudioClip> Level(std::string name, float level, int frames) {
    return std::make_shared<AudioClip>(AudioClip{.name = std::move(name), .samples = std::vector(frames, level)});
}

TEST_F(AudioTest, ClipsLastByEngineTimeAndPitch) {
    const auto source = Spawn<AudioSource>();
    source->clip = Level("long", 0, 44100);
    source->pitch = 2;
    source->PlayOneShot(Level("short", 0, 4410));
    source->Play();
    // Playing again must not list the long clip twice.
    source->Play();
    EXPECT_THAT(source->ClipsUnderWay(), ElementsAre("short", "long"));

    // The short clip ends within these 25 frames. The 100 paused frames must not count, so the
    // long one needs only 6 more.
    Step(25);
    source->Pause();
    Step(100);
    EXPECT_FALSE(source->IsPlaying());
    source->Resume();
    EXPECT_THAT(source->ClipsUnderWay(), ElementsAre("long"));
    Step(6);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(Mixer, ResamplesAndAdds) {
    Mixer mixer;
    mixer.Add(1, std::make_shared<AudioClip>(AudioClip{.samples = {0, 0.5f}}), {.pitch = 0.5f});
    mixer.Add(2, std::make_shared<AudioClip>(AudioClip{.channels = 2, .samples = {1, -1}}), {.gain = 0.5f});
    mixer.Add(3, Level("paused", 1, 9), {.paused = true});
    std::vector<float> output(10);
    mixer.Mix(output);
    // At half pitch the mono clip gives 0, 0.25, 0.5, 0.5 to both channels; the stereo clip adds
    // 0.5 and -0.5 to the first frame only.
    EXPECT_THAT(output, ElementsAre(0.5f, -0.5f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0));
}

TEST_F(AudioTest, ReachesTheDeviceAtTheListenersVolume) {
    const auto recording = dataFolder.Path() / "sound.raw";
    // SDL reads these variables when the device is opened, so they come first.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    ASSERT_TRUE(Audio::OpenDevice());
    Audio::SetListenerVolume(0.5f);
    const auto muted = Spawn<AudioSource>();
    muted->mute = true;
    muted->PlayOneShot(Level("muted", 0.1f, 44100));
    Spawn<AudioSource>()->PlayOneShot(Level("heard", 0.5f, 1000));

    EXPECT_TRUE(StepUntil([&] {
        const Bytes bytes = Files::Read(recording).value_or("");
        // The extra element leaves room for a sample that is only partly written.
        std::vector<float> samples(bytes.size() / sizeof(float) + 1);
        std::memcpy(samples.data(), bytes.data(), bytes.size());
        // 0.5 at half volume is exactly 0.25; an audible muted source would shift the sum.
        return std::ranges::count(samples, 0.25f) == 1000 * Mixer::Channels;
    }));
}

}  // namespace
