/*
 * Exposes a texture's settings to reflection and turns them into packed 32-bit pixels when they
 * are first needed. pixels() runs generate() while generated_ is false, and the size getters,
 * pixel() and setPixel() all go through it before they use the stored size. generate() sends
 * surface patterns to the surface generators and computes the others pixel by pixel with
 * coverage(). resize() and setPixel() change the stored pixels directly and take a new version
 * number.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/render/SurfacePatterns.h"
#include "platform/Reflection.h"

namespace {

// Sizes in pixels: a texture of none has nothing to draw, and one too large would take the memory of
// thousands of textures.
std::string pixelCount(int value) {
    if (value >= 1 && value <= platform::Texture::kMaxSize) return {};
    return "a size from 1 to " + std::to_string(platform::Texture::kMaxSize) + " pixels";
}

std::string bumpRange(float value) {
    // A NaN fails both comparisons and so gets the message too.
    return value >= 0.0f && value <= 64.0f ? std::string() : std::string("a bumpiness from 0 to 64 pixels");
}

}  // namespace

SKRAAL_CLASS_AS(platform::Texture, "Texture") {
    using platform::Texture;
    c.field("width", &Texture::width, pixelCount);
    c.field("height", &Texture::height, pixelCount);
    c.field("pattern", &Texture::pattern);
    c.field("color", &Texture::color);
    c.field("background", &Texture::background);
    c.field("cellSize", &Texture::cellSize, pixelCount);
    c.field("filterMode", &Texture::filterMode);
    c.field("seed", &Texture::seed);
    c.field("map", &Texture::map);
    c.field("bumpiness", &Texture::bumpiness, bumpRange);
}

namespace platform {

namespace {

// Red sits in the lowest byte and alpha in the highest: {1, 0.5, 0, 1} becomes 0xff0080ff.
// Clamping first keeps a channel above 1 from spilling into its neighbour.
std::uint32_t pack(Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(mathf::clamp01(v) * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

Color unpack(std::uint32_t p) {
    auto channel = [p](int shift) { return static_cast<float>((p >> shift) & 0xffu) / 255.0f; };
    return {channel(0), channel(8), channel(16), channel(24)};
}

// A repeatable hash of a cell, so noise textures look the same on every run.
float cellNoise(int x, int y) {
    // Unsigned arithmetic makes the overflow wrap in a defined way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// How much of the pattern colour covers pixel (x, y) of a w x h picture.
float coverage(TexturePattern pattern, int x, int y, int w, int h, int cell) {
    // Pixel centres are mapped to -1..1 so shapes are symmetrical: in a picture 4 wide, x = 0
    // gives -0.75 and x = 3 gives 0.75.
    float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f;
    float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f - 1.0f;
    float r = std::sqrt(u * u + v * v);
    float line = 2.0f / static_cast<float>(std::min(w, h));  // about one pixel in these units
    switch (pattern) {
        case TexturePattern::Solid:
            return 1.0f;
        case TexturePattern::Checker:
            // Integer division groups pixels into cells, so cell must be at least 1. With cells of
            // 8, pixel (8, 0) is in cell (1, 0) and shows the background.
            return ((x / cell) + (y / cell)) % 2 == 0 ? 1.0f : 0.0f;
        case TexturePattern::Noise:
            return cellNoise(x / cell, y / cell);
        case TexturePattern::Gradient:
            return (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        case TexturePattern::Circle:
            // u and v are scaled separately, so a picture that is not square gets an ellipse.
            return r <= 1.0f ? 1.0f : 0.0f;
        case TexturePattern::Ring:
            return std::abs(r - 0.9f) <= 2.0f * line ? 1.0f : 0.0f;
        case TexturePattern::Cross:
            // Draws the two diagonals, where |u| equals |v|, and leaves the middle open.
            return std::abs(std::abs(u) - std::abs(v)) <= 2.0f * line && r > 0.3f ? 1.0f : 0.0f;
        case TexturePattern::Frame:
            // At 64 x 64 the limit is 0.9375, which takes in the two outermost pixels on each
            // side.
            return std::max(std::abs(u), std::abs(v)) >= 1.0f - 2.0f * line ? 1.0f : 0.0f;
        default:
            return 1.0f;  // surfaces are made by their own generators
    }
}

// A surface's colours between background and colour by its shade, or its normal map.
std::vector<std::uint32_t> surfacePixels(const Texture& t, int w, int h) {
    const auto maps = skraal::engine::surfaceMaps(t.pattern, w, h, static_cast<std::uint32_t>(t.seed));
    std::vector<std::uint32_t> pixels(maps.shade.size());
    if (t.map == TextureMap::Normal) {
        const auto normals = skraal::engine::surfaceNormals(maps, t.bumpiness);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const Vector3 n = normals[i];
            // Moves each component from -1..1 to 0..1, as a colour cannot be negative. A flat
            // normal {0, 0, 1} is stored as bytes 128, 128, 255.
            pixels[i] = pack({0.5f + 0.5f * n.x, 0.5f + 0.5f * n.y, 0.5f + 0.5f * n.z, 1.0f});
        }
    } else {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = pack(Color::lerp(t.background, t.color, maps.shade[i]));
    }
    return pixels;
}

}  // namespace

void Texture::generate() const {
    // The fields may hold values out of range, so clamped copies are used; they prevent an empty
    // picture and a division by zero in coverage().
    int w = std::clamp(width, 1, kMaxSize), h = std::clamp(height, 1, kMaxSize), cell = std::max(cellSize, 1);
    pixelWidth_ = w;
    pixelHeight_ = h;
    generated_ = true;
    // Only surface patterns use map and bumpiness; the plain ones below ignore both.
    if (skraal::engine::isSurfacePattern(pattern)) {
        pixels_ = surfacePixels(*this, w, h);
        return;
    }
    pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels_[static_cast<std::size_t>(y * w + x)] =
                pack(Color::lerp(background, color, coverage(pattern, x, y, w, h, cell)));
}

const std::vector<std::uint32_t>& Texture::pixels() const {
    if (!generated_) generate();
    return pixels_;
}

int Texture::pixelWidth() const {
    // Called for its effect: pixelWidth_ is not set from the settings until the pixels are
    // generated.
    pixels();
    return pixelWidth_;
}

int Texture::pixelHeight() const {
    pixels();
    return pixelHeight_;
}

Color Texture::pixel(int x, int y) const {
    const auto& p = pixels();
    // Reads outside the picture take the nearest edge pixel, while setPixel() ignores such writes.
    x = std::clamp(x, 0, pixelWidth_ - 1);
    y = std::clamp(y, 0, pixelHeight_ - 1);
    return unpack(p[static_cast<std::size_t>(y * pixelWidth_ + x)]);
}

void Texture::resize(int newWidth, int newHeight) {
    width = std::clamp(newWidth, 1, kMaxSize);
    height = std::clamp(newHeight, 1, kMaxSize);
    // The old picture is dropped, not scaled, and the pattern is not drawn again: generated_ below
    // keeps pixels() from replacing the background fill.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pack(background));
    pixelWidth_ = width;
    pixelHeight_ = height;
    generated_ = true;
    version_ = nextVersion();
}

void Texture::setPixel(int x, int y, Color c) {
    // Generates first, so that the bounds are known and a later first read does not draw the
    // pattern over this pixel.
    pixels();
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return;
    pixels_[static_cast<std::size_t>(y * pixelWidth_ + x)] = pack(c);
    version_ = nextVersion();
}

std::uint64_t Texture::nextVersion() {
    // One counter serves all textures, so two textures never receive the same number from it.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace platform
