/*
 * Turns the bytes of a sound file into interleaved float samples. Decode looks at the first four
 * bytes to choose between SDL for WAV and mpg123 for everything else, and both paths keep the
 * file's own rate and channel count, leaving resampling to playback. Failure at any step gives
 * null rather than an exception.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_audio.h>
#include <mpg123.h>

#include <cstring>
#include <limits>

#include "engine/io/resources.h"

namespace Kiro {

namespace {

// 67,108,864 samples, which is 256 MB as floats, or nearly 13 minutes of stereo at 44.1 kHz.
constexpr std::size_t MostSamples = 64 << 20;

std::shared_ptr<AudioClip> DecodeWav(std::string_view file) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), int(file.size())), SDL_TRUE, &format, &data, &size)) {
        return nullptr;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(data, SDL_FreeWAV);
    // Counts samples over all channels: 1000 bytes of 16-bit sound hold 500.
    const std::size_t count = size / (SDL_AUDIO_BITSIZE(format.format) / 8);
    SDL_AudioCVT conversion;
    if (count == 0 || count > MostSamples ||
        SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_F32SYS, format.channels,
                          format.freq) < 0) {
        return nullptr;
    }

    // The conversion works in place, and says how much room it needs for that.
    auto clip = std::make_shared<AudioClip>(AudioClip{.frequency = format.freq, .channels = format.channels});
    // The extra element makes up for the division rounding down. With 1000 bytes of 16-bit sound
    // and a multiplier of 2 this is 501 floats, cut back to 500 after the conversion.
    clip->samples.resize(std::size_t(size) * conversion.len_mult / sizeof(float) + 1);
    std::memcpy(clip->samples.data(), data, size);
    conversion.buf = reinterpret_cast<Uint8*>(clip->samples.data());
    conversion.len = int(size);
    if (SDL_ConvertAudio(&conversion) != 0) return nullptr;
    clip->samples.resize(count);
    return clip;
}

std::shared_ptr<AudioClip> DecodeMpeg(std::string_view file) {
    const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> decoder(mpg123_new(nullptr, nullptr), mpg123_delete);
    long frequency = 0;
    int channels = 0, encoding = 0;
    if (!decoder || mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0) != MPG123_OK ||
        mpg123_open_feed(decoder.get()) != MPG123_OK ||
        mpg123_feed(decoder.get(), reinterpret_cast<const unsigned char*>(file.data()), file.size()) != MPG123_OK ||
        mpg123_getformat(decoder.get(), &frequency, &channels, &encoding) != MPG123_OK ||
        encoding != MPG123_ENC_FLOAT_32) {
        return nullptr;
    }

    auto clip = std::make_shared<AudioClip>(AudioClip{.frequency = int(frequency), .channels = channels});
    // The block is appended before the status is tested, because the read that runs out of input
    // can still deliver samples. Any status but MPG123_OK ends the loop, so a stream that breaks
    // off midway yields the sound up to there.
    for (int status = MPG123_OK; status == MPG123_OK;) {
        float block[4096];
        std::size_t size = 0;
        status = mpg123_read(decoder.get(), block, sizeof block, &size);
        clip->samples.insert(clip->samples.end(), block, block + size / sizeof(float));
        if (clip->samples.size() > MostSamples) return nullptr;
    }
    return clip->samples.empty() ? nullptr : clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view file) {
    // SDL takes the length as an int, so a longer file is refused before the cast in DecodeWav.
    if (file.empty() || file.size() > std::size_t(std::numeric_limits<int>::max())) return nullptr;
    return file.starts_with("RIFF") ? DecodeWav(file) : DecodeMpeg(file);
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
    // A file that cannot be read becomes empty text, which Decode turns into null.
    auto clip = Decode(Resources::Read(path, {".wav", ".mp3"}).value_or(""));
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    if (clip) clip->name = path.substr(path.rfind('/') + 1);
    return clip;
}

}  // namespace Kiro
