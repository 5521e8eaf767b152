#pragma once

#include <random>

#include "host/desktop/driver.h"

namespace Desktop {

/// An impatient child: taps, drags and presses the back key at random, but never so that the builder closes. It has a
/// generator of its own, so its seed alone decides what it tries.
class Monkey {
public:
    Monkey(Driver& driver, std::uint64_t seed) : _driver(driver), _random(seed) {}

    void Act();

private:
    float Chance() { return float(_random() >> 40) / float(1 << 24); }
    Kiro::Vector2 AnyPoint();
    Kiro::Vector2 AnyControl();

    Driver& _driver;
    std::mt19937_64 _random;
};

}  // namespace Desktop
