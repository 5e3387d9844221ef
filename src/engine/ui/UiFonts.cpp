/*
 * Builds one font per layout size into ImGui's atlas and picks the nearest fitting one for a text.
 * After each build(), fonts handed out before are no longer valid.
 */
#include "engine/ui/UiFonts.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "platform/Log.h"

namespace skraal::engine {

namespace {

// The text sizes of the phone layout, in layout units; texts between them take the next larger one.
constexpr std::array<float, 4> kLayoutSizes{20.0f, 30.0f, 45.0f, 60.0f};
// Glyphs smaller than this blur whatever the layout.
constexpr float kSmallestPixels = 12.0f;

}  // namespace

bool UiFonts::needsBuild(float layoutScale) const {
    // A zero scale means nothing is built yet and would divide by zero. Built at 1.0, a scale of
    // 1.04 is kept and 1.06 builds again.
    return builtScale_ <= 0.0f || std::abs(layoutScale / builtScale_ - 1.0f) > 0.05f;
}

void UiFonts::build(ImFontAtlas& atlas, float layoutScale) {
    atlas.Clear();
    fonts_.clear();
    builtScale_ = layoutScale;
    std::error_code ec;
    typeface_ = std::filesystem::is_regular_file(file_, ec);
    if (!typeface_ && !warned_ && log_) {
        log_->warning("UI font " + file_ + " is missing: texts use the built-in bitmap font");
        warned_ = true;
    }
    for (float size : kLayoutSizes) {
        // At a scale of 0.5 the sizes are 12 (raised from 10), 15, 23 and 30.
        const float pixels = std::max(std::round(size * layoutScale), kSmallestPixels);
        ImFontConfig config;
        config.SizePixels = pixels;
        ImFont* font = nullptr;
        if (typeface_) {
            config.OversampleH = 2;
            font = atlas.AddFontFromFileTTF(file_.c_str(), pixels, &config);
        }
        if (!font) font = atlas.AddFontDefault(&config);
        fonts_.push_back(font);
    }
    atlas.Build();
}

ImFont* UiFonts::forPixels(float pixels) const {
    // Relies on the sizes being in ascending order. A text of 31 pixels still takes the 30 pixel
    // font; beyond the largest, that one is stretched.
    for (ImFont* font : fonts_)
        if (font->FontSize >= pixels * 0.95f) return font;
    return fonts_.empty() ? nullptr : fonts_.back();
}

}  // namespace skraal::engine
