#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/Reflection.h"

SKRAAL_CLASS_AS(platform::Texture, "Texture") {
    using platform::Texture;
    c.field("width", &Texture::width);
    c.field("height", &Texture::height);
    c.field("pattern", &Texture::pattern);
    c.field("color", &Texture::color);
    c.field("background", &Texture::background);
    c.field("cellSize", &Texture::cellSize);
    c.field("filterMode", &Texture::filterMode);
}

namespace platform {

namespace {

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
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// How much of the pattern colour covers pixel (x, y) of a w x h picture.
float coverage(TexturePattern pattern, int x, int y, int w, int h, int cell) {
    float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f;
    float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f - 1.0f;
    float r = std::sqrt(u * u + v * v);
    float line = 2.0f / static_cast<float>(std::min(w, h));  // about one pixel in these units
    switch (pattern) {
        case TexturePattern::Solid:
            return 1.0f;
        case TexturePattern::Checker:
            return ((x / cell) + (y / cell)) % 2 == 0 ? 1.0f : 0.0f;
        case TexturePattern::Noise:
            return cellNoise(x / cell, y / cell);
        case TexturePattern::Gradient:
            return (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        case TexturePattern::Circle:
            return r <= 1.0f ? 1.0f : 0.0f;
        case TexturePattern::Ring:
            return std::abs(r - 0.9f) <= 2.0f * line ? 1.0f : 0.0f;
        case TexturePattern::Cross:
            return std::abs(std::abs(u) - std::abs(v)) <= 2.0f * line && r > 0.3f ? 1.0f : 0.0f;
        case TexturePattern::Frame:
            return std::max(std::abs(u), std::abs(v)) >= 1.0f - 2.0f * line ? 1.0f : 0.0f;
    }
    return 1.0f;
}

}  // namespace

void Texture::generate() const {
    int w = std::max(width, 1), h = std::max(height, 1), cell = std::max(cellSize, 1);
    pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels_[static_cast<std::size_t>(y * w + x)] =
                pack(Color::lerp(background, color, coverage(pattern, x, y, w, h, cell)));
    pixelWidth_ = w;
    pixelHeight_ = h;
    generated_ = true;
}

const std::vector<std::uint32_t>& Texture::pixels() const {
    if (!generated_) generate();
    return pixels_;
}

int Texture::pixelWidth() const {
    pixels();
    return pixelWidth_;
}

int Texture::pixelHeight() const {
    pixels();
    return pixelHeight_;
}

Color Texture::pixel(int x, int y) const {
    const auto& p = pixels();
    x = std::clamp(x, 0, pixelWidth_ - 1);
    y = std::clamp(y, 0, pixelHeight_ - 1);
    return unpack(p[static_cast<std::size_t>(y * pixelWidth_ + x)]);
}

void Texture::resize(int newWidth, int newHeight) {
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pack(background));
    pixelWidth_ = width;
    pixelHeight_ = height;
    generated_ = true;
    ++version_;
}

void Texture::setPixel(int x, int y, Color c) {
    pixels();
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return;
    pixels_[static_cast<std::size_t>(y * pixelWidth_ + x)] = pack(c);
    ++version_;
}

}  // namespace platform
