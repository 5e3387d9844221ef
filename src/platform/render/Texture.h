#pragma once
// A picture: RGBA pixels, either described in content (a generated pattern) or written at run time.
//   content/assets/hitmarker.json: {"class": "Texture", "width": 32, "height": 32, "pattern": "Cross",
//                                   "color": [1, 1, 1, 1], "background": [0, 0, 0, 0]}
// Surfaces (planks, plaster, corrugated metal, rusty paint, sand, grass) are made from a seed and tile
// seamlessly; the same description with "map": "Normal" is the surface's normal map:
//   content/assets/PlanksNormal.json: {"class": "Texture", "width": 256, "height": 256, "pattern": "Planks",
//                                      "seed": 3, "map": "Normal", "bumpiness": 3}
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/Enum.h"
#include "platform/Math.h"

namespace platform {

// Generated pictures; the pattern is drawn in `color` over `background` (a surface's darker, worn or
// rusted parts are the background).
enum class TexturePattern {
    Solid,
    Checker,
    Noise,
    Gradient,
    Circle,
    Ring,
    Cross,
    Frame,
    Planks,
    Plaster,
    CorrugatedMetal,
    RustyPaint,
    Sand,
    Grass
};

template <>
struct EnumNames<TexturePattern> {
    static constexpr std::string_view names[] = {
        "Solid", "Checker", "Noise",   "Gradient",        "Circle",     "Ring", "Cross",
        "Frame", "Planks",  "Plaster", "CorrugatedMetal", "RustyPaint", "Sand", "Grass"};
};

// What the pixels of a surface pattern hold: its colours, or the directions its bumps face (a
// tangent-space normal map: x along u, y along v, z out of the surface, each packed as 0.5 + 0.5 * n).
enum class TextureMap { Color, Normal };

template <>
struct EnumNames<TextureMap> {
    static constexpr std::string_view names[] = {"Color", "Normal"};
};

enum class FilterMode { Point, Bilinear };

template <>
struct EnumNames<FilterMode> {
    static constexpr std::string_view names[] = {"Point", "Bilinear"};
};

class Texture : public Asset {
  public:
    int width = 64;
    int height = 64;
    TexturePattern pattern = TexturePattern::Solid;
    Color color = Color::white();
    Color background = Color::clear();
    // Checker squares and noise cells, in pixels.
    int cellSize = 8;
    FilterMode filterMode = FilterMode::Bilinear;
    // Surfaces: the seed they grow from, whether this is their colours or their normal map, and how far
    // (in pixels) their highest points stand above their lowest in the normal map.
    int seed = 0;
    TextureMap map = TextureMap::Color;
    float bumpiness = 3.0f;
    // The largest width and height a texture may be made at.
    static constexpr int kMaxSize = 4096;

    // RGBA8, row 0 at the bottom; generated from the description on first use.
    const std::vector<std::uint32_t>& pixels() const;
    // The size of pixels(): width and height as they were when the pixels were made.
    int pixelWidth() const;
    int pixelHeight() const;
    Color pixel(int x, int y) const;
    // Run-time pictures: resizes, then writes pixels; each gives version() a new value so the GPU copy is
    // refreshed.
    void resize(int newWidth, int newHeight);
    void setPixel(int x, int y, Color c);
    // Unique in the run to these pixels: a texture made where a freed one was never shows the GPU copy
    // of the other.
    std::uint64_t version() const { return version_; }

  private:
    void generate() const;
    mutable std::vector<std::uint32_t> pixels_;
    mutable int pixelWidth_ = 0, pixelHeight_ = 0;
    mutable bool generated_ = false;
    std::uint64_t version_ = nextVersion();
    static std::uint64_t nextVersion();
};

}  // namespace platform
