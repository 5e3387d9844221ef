#pragma once
// Repeatable noise for generated shapes and ground: the same seed and point give the same value on every
// run and machine (integer hashing; the gradient directions are kept once worked out, which changes no
// value).
#include <cstdint>

namespace skraal::engine::noise {

// A hash of a lattice point, uniform in [0, 1).
float hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Smooth gradient noise in about [-1, 1], zero at lattice points.
float gradient(float x, float y, std::uint32_t seed);
// Octaves of gradient noise, each twice the frequency and half the amplitude of the last; about [-1, 1].
float fractal(float x, float y, std::uint32_t seed, int octaves);
// Gradient noise that repeats every `periodX` by `periodY` lattice cells (a picture that tiles), and its
// octaves, each repeating twice as often as the last.
float periodicGradient(float x, float y, int periodX, int periodY, std::uint32_t seed);
float periodicFractal(float x, float y, int periodX, int periodY, std::uint32_t seed, int octaves);

}  // namespace skraal::engine::noise
