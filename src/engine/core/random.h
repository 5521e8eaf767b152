#pragma once

#include <cstdint>
#include <string>

/// The one source of chance. The same seed gives the same numbers on every machine.
namespace Kiro::Random {

void Seed(std::uint64_t seed);

std::uint64_t Bits();
/// From 0 to 1, both included.
float Value();
/// Both ends included.
float Range(float min, float max);
/// From `min` up to, not including, `max`; `min` when the range is empty.
int Range(int min, int max);
/// A version 4 GUID in lower case, with hyphens.
std::string Guid();

}  // namespace Kiro::Random
