/*
 * Mixes the notes of a `sound` statement into one buffer and encodes it as a WAV file. Synthesise
 * hands each line to PlayLine, which checks its notes and lets them add themselves to the samples,
 * so notes may overlap and lines may come in any order. Levels only matter relative to each other,
 * because the finished mix is scaled to the requested peak at the end.
 */
#include "content/tool/library/sound.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Content {

namespace {

constexpr float Rate = Sound::Frequency;
constexpr float LongestSeconds = 3;

struct Partial {
    float ratio;  ///< To the note's frequency.
    float level;
    float decay;  ///< Over the note's length, in powers of e.
};

/// One without partials plays noise in a band around the note.
struct Instrument {
    float attack;  ///< As a share of the note's length.
    std::vector<Partial> partials;
};

const std::map<std::string, Instrument> Instruments = {
    {"bubble", {0.06f, {{1, 1, 3}}}},
    {"wood", {0.015f, {{1, 1, 5}, {4, 0.25f, 16}}}},
    {"bell", {0.008f, {{1, 1, 4}, {2, 0.3f, 6}, {3, 0.12f, 9}, {5.4f, 0.04f, 16}}}},
    {"voice", {0.18f, {{1, 1, 0.5f}, {2, 0.5f, 1}, {3, 0.28f, 1.5f}, {4, 0.1f, 2}}}},
    {"tick", {0.04f, {}}},
    {"air", {0.45f, {}}},
};

/// From a name such as C5, Fs4 (sharp) or Bb3 (flat) to semitones above A4.
float Semitones(const std::string& name, const Statement& user) {
    // A letter's place in this string is its distance from C in semitones: E is at 4, F at 5 and A
    // at 9.
    constexpr std::string_view letters = "C D EF G A B";
    const std::size_t letter = name.empty() ? letters.npos : letters.find(name[0]);
    const int accidental = name.size() != 3 ? 0 : name[1] == 's' ? 1 : name[1] == 'b' ? -1 : 0;
    if (letter == letters.npos || name.size() != (accidental ? 3 : 2) || name.back() < '1' || name.back() > '7') {
        user.Fail("'{}' is no note; they run from C1 to B7", name);
    }
    // A4 is zero. C5 gives 0 - 9 + 12 = 3, and Bb3 gives 11 - 9 - 1 - 12 = -11.
    return float(int(letter) - 9 + accidental + 12 * (name.back() - '4'));
}

struct Note {
    const Instrument* instrument;
    float from, to;  ///< In semitones.
    float start, length, level, vibrato;

    void AddTo(std::vector<float>& samples) const;
};

// Adds the note to whatever the buffer already holds. The phase is summed step by step instead of
// being computed from the time, so a glide or vibrato bends the pitch without jumps in the wave.
void Note::AddTo(std::vector<float>& samples) const {
    constexpr float VibratoHertz = 14, NoiseDamping = 0.7f;
    const auto first = std::size_t(start * Rate), count = std::size_t(length * Rate);
    samples.resize(std::max(samples.size(), first + count + 1));

    // Seeded by the start of the note, so the same statement gives the same noise on every run.
    std::minstd_rand noise(first + 1);
    double phase = 0;
    float low = 0, band = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float life = float(i) / float(count);
        const float waver = vibrato * std::sin(2 * Pi * VibratoHertz * float(i) / Rate);
        // The angle in radians that the wave advances in one sample. The glide is fast at first
        // and settles at its end: halfway through the note it has covered 0.5 * 1.5 = 75% of the
        // way.
        const float step = 2 * Pi * 440 * std::exp2((Lerp(from, to, life * (2 - life)) + waver) / 12) / Rate;
        phase += step;

        float value = 0;
        for (const auto& [ratio, loudness, decay] : instrument->partials) {
            // A partial at or above half the sample rate can't be represented and would sound as a
            // false lower tone, so it is left out.
            if (step * ratio < Pi) value += loudness * std::exp(-decay * life) * float(std::sin(phase * ratio));
        }
        if (instrument->partials.empty()) {
            // A filter that keeps the noise near the note's frequency. `band` needs the `low`
            // updated just before it, and both carry over from sample to sample.
            low += step * band;
            band += step * (float(noise()) / float(noise.max()) * 2 - 1 - low - NoiseDamping * band);
            // A higher note lets a wider band of noise through; dividing by the root of the step
            // evens out the loudness.
            value = band / std::sqrt(step) * (1 - life);
        }
        // Both ends are rounded off, or they would click.
        const float envelope =
            glm::smoothstep(0.0f, instrument->attack, life) * (1 - glm::smoothstep(0.6f, 1.0f, life));
        samples[first + i] += value * envelope * level;
    }
}

void PlayLine(const Statement& line, const Scope& scope, std::vector<float>& samples) {
    Arguments arguments(line, scope);
    Note note{.instrument = &Lookup(Instruments, line.verb, "instrument", line),
              .start = arguments.Number("at", 0),
              .length = arguments.Number("length", 0.2f),
              .level = arguments.Number("level", 1),
              .vibrato = std::clamp(arguments.Number("vibrato", 0), 0.0f, 2.0f)};
    const float step = arguments.Number("step", 0.07f);
    do {
        const auto pitches = Split(arguments.Next("a note"), '>');
        if (pitches.empty() || pitches.size() > 2) line.Fail("a note glides to one other at most");
        note.from = Semitones(pitches.front(), line);
        // For a single pitch the front and the back are the same, and the note holds still.
        note.to = Semitones(pitches.back(), line);
        // Written as a negation so that a NaN fails as well. It must come before AddTo, which
        // turns these times into unsigned sample indexes.
        if (!(note.start >= 0 && note.length >= 0.005f && note.start + note.length <= LongestSeconds)) {
            line.Fail("a note lasts at least 0.005 seconds, within the first {}", LongestSeconds);
        }
        note.AddTo(samples);
        note.start += step;
    } while (arguments.HasNext());
    arguments.Finish();
}

}  // namespace

Sound Sound::Synthesise(const Statement& statement, const Scope& scope) {
    Arguments header(statement, scope);
    const float peak = Clamp01(header.Number("peak", 0.35f));
    header.Next("a name");
    header.Finish();

    Sound sound;
    for (const Statement& line : statement.block) PlayLine(line, scope, sound.samples);
    float loudest = 0;
    for (const float sample : sound.samples) loudest = std::max(loudest, std::abs(sample));
    // Also catches an empty block, and keeps the division below from dividing by zero.
    if (!(loudest > 0)) statement.Fail("the sound is silent");
    for (float& sample : sound.samples) sample *= peak / loudest;
    return sound;
}

Bytes Sound::EncodeWav() const {
    constexpr int SampleBytes = 2, PcmFormat = 1, Channels = 1;
    Bytes file;
    const auto put = [&](std::int64_t value, int byteCount) {
        for (int i = 0; i < byteCount; ++i) file += char(value >> 8 * i);
    };
    file += "RIFF";
    // The size leaves out the first eight bytes of a 44-byte header. One second of sound has
    // 88,200 bytes of samples, so 88,236 is written.
    put(36 + std::ssize(samples) * SampleBytes, 4);
    file += "WAVEfmt ";
    put(16, 4);
    put(PcmFormat, 2);
    put(Channels, 2);
    put(Frequency, 4);
    put(Frequency * SampleBytes, 4);
    put(SampleBytes, 2);
    put(SampleBytes * 8, 2);
    file += "data";
    put(std::ssize(samples) * SampleBytes, 4);
    // Samples must lie within -1 and 1 to fit into 16 bits; Synthesise ensures this by limiting
    // the peak to 1.
    for (const float sample : samples) put(std::lround(sample * 32767), SampleBytes);
    return file;
}

}  // namespace Content
