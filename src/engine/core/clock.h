#pragma once

#include <cstdint>

/// Engine time. It moves only between frames, by the step that the host gives, so a run can be repeated.
namespace Kiro::Time {

inline constexpr float FixedStep = 0.02f;
/// A longer stall counts as this much, so that nothing leaps after it.
inline constexpr float LongestStep = 1.0f / 3;

/// Seconds from the engine's start to the start of this frame.
double Now();
/// The length of this frame in seconds.
float Delta();
std::int64_t FrameCount();

/// Seconds on a monotonic wall clock, for time-outs and time-sliced work.
double WallClock();
/// Whole seconds since 1970-01-01 UTC.
std::int64_t UnixSeconds();

/// For the engine's loop only.
void Advance(float seconds);
void Reset();

}  // namespace Kiro::Time
