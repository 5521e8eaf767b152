#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace Kiro {

/// Plays clips. Whether it is playing follows engine time, so a run is the same with and without a sound card.
/// Disabling it stops it.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    /// These three also reach what is already sounding. Pitch changes the speed with it.
    float volume = 1;
    float pitch = 1;
    bool mute = false;

    AudioSource() = default;
    AudioSource(const AudioSource& original);

    /// Plays `clip` from its start, in place of the last Play.
    void Play();
    /// Plays on top of whatever is sounding. A null clip is ignored.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot);
    /// These act on one-shots too.
    void Stop();
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }

    bool IsPlaying() const { return !_paused && !_voices.empty(); }
    /// The names of the clips that have begun and not yet ended, oldest first.
    std::vector<std::string> ClipsUnderWay() const;

    /// For the engine's loop only.
    void Advance(float seconds);

private:
    struct Voice {
        std::uint64_t id;
        std::shared_ptr<AudioClip> clip;
        float secondsLeft;
        bool isOneShot;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Begin(std::shared_ptr<AudioClip> sound, bool isOneShot);

    std::vector<Voice> _voices;
    bool _paused = false;
};

namespace Audio {

/// For the host: sends sound to the default device until the engine ends. False, and silence, when there is none.
bool OpenDevice();

/// Scales every source.
float ListenerVolume();
void SetListenerVolume(float volume);

/// For the engine's end only.
void Reset();

}  // namespace Audio

}  // namespace Kiro
