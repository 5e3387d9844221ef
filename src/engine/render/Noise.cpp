#include "engine/render/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace skraal::engine::noise {

namespace {

std::uint32_t mix(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The dot product of a lattice point's pseudo-random unit gradient with the offset from it.
float corner(std::int32_t x, std::int32_t y, std::uint32_t seed, float dx, float dy) {
    float angle = static_cast<float>(mix(x, y, seed) & 0xffffu) / 65536.0f * 6.2831853f;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

float hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return static_cast<float>(mix(x, y, seed) >> 8) / 16777216.0f;
}

namespace {

// The lattice index i taken round a period (none for 0).
std::int32_t wrap(std::int32_t i, int period) {
    if (period <= 0) return i;
    const std::int32_t r = i % period;
    return r < 0 ? r + period : r;
}

// One of 32 unit gradients, picked by the lattice point's hash: what pictures need, without the cost of a
// sine and cosine per corner.
float tableCorner(std::int32_t x, std::int32_t y, std::uint32_t seed, float dx, float dy) {
    static const auto directions = [] {
        std::array<std::array<float, 2>, 32> d{};
        for (std::size_t i = 0; i < d.size(); ++i) {
            const float angle = static_cast<float>(i) / static_cast<float>(d.size()) * 6.2831853f;
            d[i] = {std::cos(angle), std::sin(angle)};
        }
        return d;
    }();
    const auto& g = directions[mix(x, y, seed) & 31u];
    return g[0] * dx + g[1] * dy;
}

template <float (*Corner)(std::int32_t, std::int32_t, std::uint32_t, float, float)>
float lattice(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    float dx = x - fx, dy = y - fy;
    float u = fade(dx), v = fade(dy);
    const std::int32_t x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    const std::int32_t y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    float a = Corner(x0, y0, seed, dx, dy), b = Corner(x1, y0, seed, dx - 1, dy);
    float c = Corner(x0, y1, seed, dx, dy - 1), d = Corner(x1, y1, seed, dx - 1, dy - 1);
    float bottom = a + (b - a) * u, top = c + (d - c) * u;
    // Gradient noise of unit gradients stays within about +-0.71; scale it to about +-1.
    return (bottom + (top - bottom) * v) * 1.41f;
}

}  // namespace

float gradient(float x, float y, std::uint32_t seed) {
    return lattice<corner>(x, y, 0, 0, seed);
}

float periodicGradient(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    return lattice<tableCorner>(x, y, std::max(periodX, 1), std::max(periodY, 1), seed);
}

float periodicFractal(float x, float y, int periodX, int periodY, std::uint32_t seed, int octaves) {
    float sum = 0, amplitude = 0.5f;
    for (int i = 0, f = 1; i < octaves; ++i, f *= 2) {
        sum += periodicGradient(x * static_cast<float>(f), y * static_cast<float>(f), periodX * f,
                                periodY * f, seed + static_cast<std::uint32_t>(i) * 101u) *
               amplitude;
        amplitude *= 0.5f;
    }
    return sum;
}

float fractal(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0, amplitude = 0.5f, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        sum +=
            gradient(x * frequency, y * frequency, seed + static_cast<std::uint32_t>(i) * 101u) * amplitude;
        frequency *= 2.0f;
        amplitude *= 0.5f;
    }
    return sum;
}

}  // namespace skraal::engine::noise
