#pragma once
// A picture: RGBA pixels, either described in content (a generated pattern) or written at run time.
//   content/assets/hitmarker.json: {"type": "Texture", "width": 32, "height": 32, "pattern": "Cross",
//                                   "color": [1, 1, 1, 1], "background": [0, 0, 0, 0]}
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/Enum.h"
#include "platform/Math.h"

namespace platform {

// Generated pictures; the pattern is drawn in `color` over `background`.
enum class TexturePattern { Solid, Checker, Noise, Gradient, Circle, Ring, Cross, Frame };

template <>
struct EnumNames<TexturePattern> {
    static constexpr std::string_view names[] = {"Solid",  "Checker", "Noise", "Gradient",
                                                 "Circle", "Ring",    "Cross", "Frame"};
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

    // RGBA8, row 0 at the bottom; generated from the description on first use.
    const std::vector<std::uint32_t>& pixels() const;
    // The size of pixels(): width and height as they were when the pixels were made.
    int pixelWidth() const;
    int pixelHeight() const;
    Color pixel(int x, int y) const;
    // Run-time pictures: resizes, then writes pixels; bumps version() so the GPU copy is refreshed.
    void resize(int newWidth, int newHeight);
    void setPixel(int x, int y, Color c);
    std::uint64_t version() const { return version_; }

  private:
    void generate() const;
    mutable std::vector<std::uint32_t> pixels_;
    mutable int pixelWidth_ = 0, pixelHeight_ = 0;
    mutable bool generated_ = false;
    std::uint64_t version_ = 1;
};

}  // namespace platform
