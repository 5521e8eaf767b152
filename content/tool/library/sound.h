#pragma once

#include "content/tool/language/arguments.h"
#include "engine/io/files.h"

namespace Content {

/// A short sound, added up from the notes of a `sound` statement.
struct Sound {
    static constexpr int Frequency = 44100;

    std::vector<float> samples;  ///< Mono. They start and end in silence.

    static Sound Synthesise(const Statement& statement, const Scope& scope);

    /// 16-bit PCM.
    Bytes EncodeWav() const;
};

}  // namespace Content
