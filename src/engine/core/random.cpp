#include "engine/core/random.h"

#include <fmt/core.h>

#include <random>

namespace Kiro::Random {

namespace {
// The standard fixes this generator's output but not that of its distributions, so ranges are mapped by hand.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(std::uint64_t(std::random_device()()) << 32 | std::random_device()());
    return generator;
}
}  // namespace

void Seed(std::uint64_t seed) { Generator().seed(seed); }

std::uint64_t Bits() { return Generator()(); }

float Value() { return float(Bits() >> 40) / float((1 << 24) - 1); }

float Range(float min, float max) { return std::lerp(min, max, Value()); }

int Range(int min, int max) {
    return max <= min ? min : int(min + std::int64_t(Bits() % std::uint64_t(std::int64_t(max) - min)));
}

std::string Guid() {
    const std::uint64_t high = Bits(), low = Bits();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xffff, high & 0xfff,
                       0x8000 | low >> 50, low & 0xffff'ffff'ffff);
}

}  // namespace Kiro::Random
