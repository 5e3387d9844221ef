#pragma once
// The UI service: the immediate-mode GUI pass (crosshairs, scopes, the hit marker), the event system's
// drag threshold and the canvases enabled in the running scene. GUI coordinates are screen pixels with
// the origin at the top left. The headless service keeps all of this and draws nothing.
#include <vector>

#include "platform/Math.h"

namespace platform {

class Texture;
class Canvas;

// One texture drawn in the GUI pass of the current frame.
struct GuiDraw {
    Rect rect;
    const Texture* texture = nullptr;
    Color tint;
};

class Ui {
  public:
    virtual ~Ui() = default;

    // The tint of the next GUI draws; it stays until set again (also across frames).
    Color guiColor() const { return guiColor_; }
    void setGuiColor(Color c) { guiColor_ = c; }
    // Stretches the texture over the rectangle, tinted with the GUI colour; a null texture draws nothing.
    void drawTexture(Rect rect, const Texture* texture);
    // What the GUI pass of this frame drew so far, in order; emptied when the next pass begins.
    const std::vector<GuiDraw>& guiDraws() const { return guiDraws_; }
    void beginGuiPass() { guiDraws_.clear(); }

    // Pixels a pointer must move before a press becomes a drag.
    int dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Enabled, in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void add(Canvas& c) { canvases_.push_back(&c); }
    void remove(Canvas& c);

  private:
    Color guiColor_ = Color::white();
    std::vector<GuiDraw> guiDraws_;
    int dragThreshold_ = 10;
    std::vector<Canvas*> canvases_;
};

}  // namespace platform
