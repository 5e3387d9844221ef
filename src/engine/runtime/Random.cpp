/*
 * Produces pseudo-random integers, floats, vectors and rotations from one 64-bit generator.
 * setSeed fills state_, next turns it into 64 new bits, and the other draws are built on next,
 * most of them through value and the float range. Since they share state_, each draw shifts what
 * the later ones give, so repeating a run needs the same seed and the same order of calls.
 */
#include "platform/Random.h"

#include <cmath>

namespace platform {

namespace {
std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    // splitMix advances `seed` by reference, so each word comes from a different input and the
    // state cannot be all zeros, which next could not leave.
    for (auto& s : state_) s = splitMix(seed);
}

// xoshiro256**: fixed arithmetic, so draws are the same with every compiler and library.
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the distance between two ints can exceed an int. range(3, 7) has span
    // 4, so the remainder 0 to 3 gives 3 to 6.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1, so both ends can be drawn.
    return static_cast<float>(next() >> 40) / 16777215.0f;
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, which fixes the order of the three draws. Points in the
        // cube's corners are thrown away, so the number of draws varies.
        Vector3 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // A vector this close to zero has no dependable direction to scale up, so another is
        // drawn.
        if (v.sqrMagnitude() > 1e-6f) return v.normalized();
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Quaternion Random::rotation() {
    return Quaternion::euler(range(0.0f, 360.0f), range(0.0f, 360.0f), range(0.0f, 360.0f));
}

}  // namespace platform
