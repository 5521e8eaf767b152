#pragma once

#include "engine/io/files.h"

namespace Testing {

/// A PNG file of 62 bytes whose header states `width` x `height` pixels of RGBA, and whose picture data is noise.
Kiro::Bytes LyingPng(int width, int height);

/// A sound PNG file of `side` x `side` pixels of noise, which cannot be compressed much.
Kiro::Bytes NoisyPng(int side);

/// The same file with its picture data overwritten halfway through; its header is sound.
Kiro::Bytes DamagedPng(int side);

}  // namespace Testing
