#include "engine/render/SurfacePatterns.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Noise.h"

namespace skraal::engine {

using platform::TexturePattern;
using platform::Vector3;

namespace {

constexpr float kTwoPi = 6.2831853f;

struct Sample {
    float shade, relief;
};

// Where a pixel is: its place in the picture (0..1, wrapping at 1), its pixel indices and the picture's
// size, and the seed.
struct Pixel {
    float u, v;
    int x, y, w, h;
    std::uint32_t seed;
    // Noise repeating `px` times across and `py` times up the picture.
    float noise(int px, int py, std::uint32_t salt, int octaves) const {
        return noise::periodicFractal(u * static_cast<float>(px), v * static_cast<float>(py), px, py,
                                      seed + salt, octaves);
    }
    // A grain of its own for each pixel, 0..1.
    float speck() const { return noise::hash(x, y, seed + 7777u); }
};

float ramp(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Weathered boards running along u, four to the picture, each with its own tone and grain, one butt joint
// and sometimes a knot; the gaps between them are dark and low.
Sample planks(const Pixel& p) {
    constexpr int boards = 4;
    const float across = p.v * boards;
    const int board = std::min(static_cast<int>(across), boards - 1);
    const float inBoard = across - static_cast<float>(board);
    const float boardPixels = static_cast<float>(p.h) / boards;
    const auto salt = static_cast<std::uint32_t>(board) * 131u;
    float along = p.u - noise::hash(board, 1, p.seed);
    along -= std::floor(along);
    const float edge = std::min(std::min(inBoard, 1.0f - inBoard) * boardPixels,
                                std::min(along, 1.0f - along) * static_cast<float>(p.w));
    const float grain = p.noise(2, boards * 10, 17u + salt, 4);
    const float weather = p.noise(3, 3, 5u, 3);
    // A knot: an ellipse drawn out along the grain.
    float knot = 0;
    if (noise::hash(board, 5, p.seed) < 0.6f) {
        float du = p.u - noise::hash(board, 3, p.seed);
        du -= std::round(du);
        const float dx = du * static_cast<float>(p.w) / 2.5f;
        const float dy = (inBoard - 0.3f - 0.4f * noise::hash(board, 4, p.seed)) * boardPixels;
        const float radius = 0.16f * boardPixels;
        knot = 1.0f - ramp(radius * 0.3f, radius, std::sqrt(dx * dx + dy * dy));
    }
    const float tone = 0.8f + 0.3f * (noise::hash(board, 2, p.seed) - 0.5f);
    const float wood = tone * (0.82f + 0.18f * grain) - 0.3f * knot - 0.15f * std::max(weather, 0.0f) +
                       0.05f * (p.speck() - 0.5f);
    const float open = ramp(0.0f, 1.5f, edge);
    return {0.05f + (wood - 0.05f) * open,
            0.2f + 0.7f * ramp(0.0f, 3.0f, edge) + 0.08f * grain + 0.05f * knot};
}

// Plaster or concrete: broad blotches, fine grit, a few stains and hairline cracks.
Sample plaster(const Pixel& p) {
    const float blotch = p.noise(4, 4, 0u, 4), grit = p.noise(32, 32, 3u, 2);
    const float stain = ramp(0.15f, 0.5f, p.noise(2, 2, 9u, 3));
    const float line = std::abs(p.noise(3, 3, 21u, 4));
    const float crack = (1.0f - ramp(0.0f, 0.008f, line)) * ramp(0.0f, 0.2f, p.noise(2, 2, 33u, 2));
    return {0.84f + 0.1f * blotch + 0.06f * grit - 0.25f * stain - 0.45f * crack + 0.04f * (p.speck() - 0.5f),
            0.55f + 0.25f * p.noise(16, 16, 40u, 3) + 0.1f * grit - 0.45f * crack};
}

// Corrugated sheet: ten ridges across, running up the picture, with streaks and patches and runs of rust.
Sample corrugatedMetal(const Pixel& p) {
    const float crest = 0.5f + 0.5f * std::cos(p.u * 10.0f * kTwoPi);
    const float streak = p.noise(40, 2, 3u, 2), fine = p.noise(48, 48, 5u, 2);
    const float patches = ramp(0.05f, 0.45f, p.noise(3, 3, 7u, 4));
    const float runs = 0.6f * ramp(0.3f, 0.6f, p.noise(24, 1, 11u, 2));
    const float rust = std::max(patches, runs);
    const float metal = 0.68f + 0.18f * crest + 0.08f * streak;
    const float rusted = 0.15f + 0.15f * fine + 0.1f * (p.speck() - 0.5f);
    return {metal + (rusted - metal) * rust, 0.1f + 0.8f * crest + 0.05f * fine + 0.05f * rust * p.speck()};
}

// Paint worn through to rust in patches; the paint stands a little proud of the rough rust.
Sample rustyPaint(const Pixel& p) {
    const float cover = p.noise(3, 3, 0u, 5) + 0.25f * p.noise(24, 24, 5u, 2);
    const float rust = std::clamp((-cover - 0.08f) / 0.1f, 0.0f, 1.0f);
    const float paint = 0.86f + 0.08f * p.noise(8, 8, 9u, 3);
    const float rough = p.noise(64, 64, 13u, 2);
    const float rusted = 0.12f + 0.12f * rough + 0.1f * (p.speck() - 0.5f);
    return {paint + (rusted - paint) * rust, 0.75f - 0.45f * rust + 0.12f * rust * rough};
}

// Sand: wind ripples bent by broad noise, and grains.
Sample sand(const Pixel& p) {
    const float ripple =
        std::sin(kTwoPi * (3.0f * p.u + 2.0f * p.v) + 2.0f * kTwoPi * 0.25f * p.noise(4, 4, 0u, 3));
    const float grain = p.speck() - 0.5f;
    return {0.88f + 0.08f * p.noise(16, 16, 2u, 3) + 0.1f * grain - 0.04f * ripple,
            0.5f + 0.3f * ripple + 0.2f * grain};
}

// Grass: tall thin streaks of blades in clumps.
Sample grass(const Pixel& p) {
    const float blades = p.noise(64, 12, 0u, 3), clumps = p.noise(4, 4, 3u, 3);
    return {0.55f + 0.3f * (0.5f + 0.5f * blades) + 0.15f * clumps + 0.05f * (p.speck() - 0.5f),
            0.5f + 0.45f * blades};
}

Sample sample(TexturePattern pattern, const Pixel& p) {
    switch (pattern) {
        case TexturePattern::Planks:
            return planks(p);
        case TexturePattern::Plaster:
            return plaster(p);
        case TexturePattern::CorrugatedMetal:
            return corrugatedMetal(p);
        case TexturePattern::RustyPaint:
            return rustyPaint(p);
        case TexturePattern::Sand:
            return sand(p);
        case TexturePattern::Grass:
            return grass(p);
        default:
            return {1.0f, 0.5f};
    }
}

}  // namespace

bool isSurfacePattern(TexturePattern pattern) {
    return pattern >= TexturePattern::Planks;
}

SurfaceMaps surfaceMaps(TexturePattern pattern, int width, int height, std::uint32_t seed) {
    SurfaceMaps maps;
    maps.width = std::max(width, 1);
    maps.height = std::max(height, 1);
    const std::size_t count = static_cast<std::size_t>(maps.width) * static_cast<std::size_t>(maps.height);
    maps.shade.resize(count);
    maps.relief.resize(count);
    for (int y = 0; y < maps.height; ++y)
        for (int x = 0; x < maps.width; ++x) {
            const Pixel p{static_cast<float>(x) / static_cast<float>(maps.width),
                          static_cast<float>(y) / static_cast<float>(maps.height),
                          x,
                          y,
                          maps.width,
                          maps.height,
                          seed};
            const Sample s = sample(pattern, p);
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(maps.width) +
                                  static_cast<std::size_t>(x);
            maps.shade[i] = std::clamp(s.shade, 0.0f, 1.0f);
            maps.relief[i] = std::clamp(s.relief, 0.0f, 1.0f);
        }
    return maps;
}

std::vector<Vector3> surfaceNormals(const SurfaceMaps& maps, float bumpiness) {
    const int w = maps.width, h = maps.height;
    std::vector<Vector3> normals(maps.relief.size());
    auto at = [&](int x, int y) {
        x = (x % w + w) % w;
        y = (y % h + h) % h;
        return maps
            .relief[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The slope in pixels of height per pixel, taken across the wrapped edges.
            const float dx = (at(x + 1, y) - at(x - 1, y)) * 0.5f * bumpiness;
            const float dy = (at(x, y + 1) - at(x, y - 1)) * 0.5f * bumpiness;
            normals[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                Vector3{-dx, -dy, 1.0f}.normalized();
        }
    return normals;
}

}  // namespace skraal::engine
