#include "engine/render/Noise.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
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

// A lattice point draws one of 65536 gradient directions. The island's ground asks for millions of
// them, so each direction's cosine and sine are worked out once, when first drawn, from the same angle,
// and kept packed in one atomic word (0 until known: no direction has both a cosine and a sine of 0), so
// threads may share them. The table is 512 KiB, and a start that reads the ground's heights from its
// cache asks for only a few hundred, each on a page of its own: the first asks are worked out without it.
struct Direction {
    float cos, sin;
};
constexpr std::size_t kDirections = 65536;
std::array<std::atomic<std::uint64_t>, kDirections> directions;
constexpr std::uint32_t kUnkeptAsks = 16384;
std::atomic<std::uint32_t> unkeptAsks{0};

std::uint64_t packedDirection(std::uint32_t index) {
    float angle = static_cast<float>(index) / 65536.0f * 6.2831853f;
    return std::uint64_t{std::bit_cast<std::uint32_t>(std::cos(angle))} << 32 |
           std::bit_cast<std::uint32_t>(std::sin(angle));
}

Direction direction(std::uint32_t index) {
    std::uint64_t packed;
    if (unkeptAsks.load(std::memory_order_relaxed) < kUnkeptAsks) {
        unkeptAsks.fetch_add(1, std::memory_order_relaxed);
        packed = packedDirection(index);
    } else {
        packed = directions[index].load(std::memory_order_relaxed);
        if (packed == 0) {
            packed = packedDirection(index);
            directions[index].store(packed, std::memory_order_relaxed);
        }
    }
    return {std::bit_cast<float>(static_cast<std::uint32_t>(packed >> 32)),
            std::bit_cast<float>(static_cast<std::uint32_t>(packed))};
}

// The gradient directions of a lattice cell's four corners. The ground's grid asks for the same cell
// dozens of times in a row with each of its seeds, so the last cell of each seed is kept (per thread).
struct Cell {
    std::int32_t x, y;
    std::uint32_t seed;
    bool known = false;
    std::array<Direction, 4> corners;
};
thread_local std::array<Cell, 32> lastCells;

const std::array<Direction, 4>& cornersOf(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    Cell& cell = lastCells[(seed * 0x9e3779b1u) >> 27];
    if (!cell.known || cell.x != x || cell.y != y || cell.seed != seed) {
        cell = {x,
                y,
                seed,
                true,
                {direction(mix(x, y, seed) & 0xffffu), direction(mix(x + 1, y, seed) & 0xffffu),
                 direction(mix(x, y + 1, seed) & 0xffffu), direction(mix(x + 1, y + 1, seed) & 0xffffu)}};
    }
    return cell.corners;
}

// The dot product of a lattice point's pseudo-random unit gradient with the offset from it.
float dot(Direction d, float dx, float dy) {
    return d.cos * dx + d.sin * dy;
}

// A cell's four corner values (x then y) blended at the offset (dx, dy) inside it. Gradient noise of unit
// gradients stays within about +-0.71: scaled to about +-1.
float blend(float a, float b, float c, float d, float dx, float dy) {
    const float u = fade(dx), v = fade(dy);
    const float bottom = a + (b - a) * u, top = c + (d - c) * u;
    return (bottom + (top - bottom) * v) * 1.41f;
}

}  // namespace

float hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return static_cast<float>(mix(x, y, seed) >> 8) / 16777216.0f;
}

float gradient(float x, float y, std::uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    float dx = x - fx, dy = y - fy;
    const std::array<Direction, 4>& corners = cornersOf(ix, iy, seed);
    return blend(dot(corners[0], dx, dy), dot(corners[1], dx - 1, dy), dot(corners[2], dx, dy - 1),
                 dot(corners[3], dx - 1, dy - 1), dx, dy);
}

namespace {

// The lattice index i taken round a period.
std::int32_t wrap(std::int32_t i, int period) {
    const std::int32_t r = i % period;
    return r < 0 ? r + period : r;
}

// One of 32 unit gradients, picked by the lattice point's hash: what pictures need, without the cost of a
// sine and cosine per corner.
float tableCorner(std::int32_t x, std::int32_t y, std::uint32_t seed, float dx, float dy) {
    static const auto table = [] {
        std::array<std::array<float, 2>, 32> d{};
        for (std::size_t i = 0; i < d.size(); ++i) {
            const float angle = static_cast<float>(i) / static_cast<float>(d.size()) * 6.2831853f;
            d[i] = {std::cos(angle), std::sin(angle)};
        }
        return d;
    }();
    const auto& g = table[mix(x, y, seed) & 31u];
    return g[0] * dx + g[1] * dy;
}

}  // namespace

float periodicGradient(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    periodX = std::max(periodX, 1);
    periodY = std::max(periodY, 1);
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    float dx = x - fx, dy = y - fy;
    const std::int32_t x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    const std::int32_t y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    return blend(tableCorner(x0, y0, seed, dx, dy), tableCorner(x1, y0, seed, dx - 1, dy),
                 tableCorner(x0, y1, seed, dx, dy - 1), tableCorner(x1, y1, seed, dx - 1, dy - 1), dx, dy);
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
