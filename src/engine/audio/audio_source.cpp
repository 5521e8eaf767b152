/*
 * Keeps the voices of each audio source by engine time and mirrors them into a mixer when a sound
 * device is open. A source's own list decides what counts as playing; the mixer only makes it
 * audible, under the same voice ids. Advance is the link between them: it counts the voices down
 * and passes on the current volume, pitch, mute and pause. The output, the listener volume and the
 * id counter are shared by all sources.
 */
#include "engine/audio/audio_source.h"

#include <SDL.h>
#include <unistd.h>

#include <optional>

#include "engine/audio/mixer.h"
#include "engine/math/vector.h"
#include "engine/scene/active_set.h"

namespace Kiro {

namespace {

/// About 12 ms.
constexpr int FramesPerBuffer = 512;

// Owns the SDL device and the mixer it pulls from. SDL holds a raw pointer to the mixer, so the
// object must stay at one address while the device is open.
class Output {
public:
    Mixer mixer;

    Output() {
        // Otherwise SDL would turn an interrupt into an event, which nobody reads when there is no window.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Without a sound card only a sound server can help, and asking ALSA would fill the terminal with complaints.
        if (access("/dev/snd", F_OK) != 0)
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pulseaudio", SDL_HINT_DEFAULT);
        _started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        const SDL_AudioSpec wanted{.freq = Mixer::Frequency,
                                   .format = AUDIO_F32SYS,
                                   .channels = Mixer::Channels,
                                   .samples = FramesPerBuffer,
                                   .callback = Fill,
                                   .userdata = &mixer};
        // Passing null for the obtained format makes SDL convert to whatever the hardware uses, so
        // Fill can rely on float samples in two channels.
        if (_started) _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        // SDL opens a device paused; the callback runs only from here on.
        if (_device) SDL_PauseAudioDevice(_device, 0);
    }

    ~Output() {
        // Closing the device ends the callbacks, and the mixer must outlive them; it is destroyed
        // after this body.
        if (_device) SDL_CloseAudioDevice(_device);
        if (_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool IsOpen() const { return _device != 0; }

private:
    static void Fill(void* source, Uint8* bytes, int length) {
        // The length is in bytes: 4096 of them are 1024 floats, or 512 stereo frames.
        static_cast<Mixer*>(source)->Mix({reinterpret_cast<float*>(bytes), std::size_t(length) / sizeof(float)});
    }

    bool _started = false;
    SDL_AudioDeviceID _device = 0;
};

std::optional<Output> output;
float listenerVolume = 1;
// Counts on across sources and resets, so an id names one voice only.
std::uint64_t lastVoice = 0;

Mixer::Controls ControlsOf(const AudioSource& source, bool paused) {
    return {source.mute ? 0 : Clamp01(source.volume) * listenerVolume, source.pitch, paused};
}

}  // namespace

AudioSource::AudioSource(const AudioSource& original)
    : Component(original), clip(original.clip), volume(original.volume), pitch(original.pitch), mute(original.mute) {}

void AudioSource::Play() {
    // Takes out the voice of the last Play and leaves one-shots sounding. This happens even if
    // Begin then refuses the new clip because it is null or the source is inactive.
    std::erase_if(_voices, [](const Voice& voice) {
        if (output && !voice.isOneShot) output->mixer.Remove(voice.id);
        return !voice.isOneShot;
    });
    Begin(clip, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot) { Begin(std::move(oneShot), true); }

void AudioSource::Begin(std::shared_ptr<AudioClip> sound, bool isOneShot) {
    if (!sound || !IsActiveAndEnabled()) return;
    _paused = false;
    // The time left is measured at pitch 1; Advance takes it down faster or slower.
    _voices.push_back({++lastVoice, sound, sound->Length(), isOneShot});
    if (output) output->mixer.Add(lastVoice, std::move(sound), ControlsOf(*this, _paused));
}

void AudioSource::Stop() {
    // The list is emptied first and the old voices are then walked to silence them in the mixer.
    for (const Voice& voice : std::exchange(_voices, {})) {
        if (output) output->mixer.Remove(voice.id);
    }
    _paused = false;
}

std::vector<std::string> AudioSource::ClipsUnderWay() const {
    std::vector<std::string> names;
    names.reserve(_voices.size());
    for (const Voice& voice : _voices) names.push_back(voice.clip->name);
    return names;
}

void AudioSource::Advance(float seconds) {
    for (Voice& voice : _voices) {
        // At pitch 2 a clip of 3 seconds is over after 1.5 seconds of engine time.
        if (!_paused) voice.secondsLeft -= seconds * pitch;
        // The fields are public and Pause only sets a flag, so changes reach a sounding voice
        // here, at the next Advance.
        if (output) output->mixer.Set(voice.id, ControlsOf(*this, _paused));
    }
    // The device runs a little behind, so the mixer is left to play the last samples out.
    std::erase_if(_voices, [](const Voice& voice) { return voice.secondsLeft <= 0; });
}

void AudioSource::OnEnable() { ActiveSet<AudioSource>::Add(this); }

void AudioSource::OnDisable() {
    Stop();
    ActiveSet<AudioSource>::Remove(this);
}

bool Audio::OpenDevice() {
    // An open device is kept on a second call. One that fails to open is destroyed at once, which
    // leaves the sources running silently.
    if (!output && !output.emplace().IsOpen()) output.reset();
    return output.has_value();
}

float Audio::ListenerVolume() { return listenerVolume; }

void Audio::SetListenerVolume(float volume) { listenerVolume = Clamp01(volume); }

void Audio::Reset() {
    output.reset();
    listenerVolume = 1;
}

}  // namespace Kiro
