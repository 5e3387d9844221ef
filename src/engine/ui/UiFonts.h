#pragma once
// The typeface of the UI's texts, rasterised for the window: the sizes the phone layout uses, times
// the layout's scale on this window, so texts are drawn from glyphs of about their own size. Without
// the font file the texts fall back to the built-in bitmap font, and the log says so once.
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace platform {
class Log;
}

namespace skraal::engine {

class UiFonts {
  public:
    // Debian's fonts-dejavu-core.
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    UiFonts(std::string file, platform::Log* log) : file_(std::move(file)), log_(log) {}

    // Whether the atlas must be built again for this layout scale (the first time, or a resize).
    bool needsBuild(float layoutScale) const;
    // Fills the atlas anew for the layout scale; the caller uploads it.
    void build(ImFontAtlas& atlas, float layoutScale);
    // The font whose glyphs suit texts of this many screen pixels.
    ImFont* forPixels(float pixels) const;
    bool usingTypeface() const { return typeface_; }

  private:
    std::string file_;
    platform::Log* log_;
    float builtScale_ = 0.0f;
    bool typeface_ = false;
    bool warned_ = false;
    // Ascending by size.
    std::vector<ImFont*> fonts_;
};

}  // namespace skraal::engine
