#pragma once
// The UI drawn into the window with Dear ImGui: every enabled canvas scaled to the window, its images,
// texts and controls in hierarchy order (a player's clicks and drags use them), then the GUI pass's
// textures and the overlays (the touch controls).
#include <functional>
#include <vector>

#include "engine/render/EventListeners.h"
#include "engine/ui/UiFonts.h"
#include "platform/ui/Ui.h"

struct ImDrawList;
struct ImGuiContext;

namespace platform {
class Canvas;
class GameObject;
class Log;
}  // namespace platform

namespace skraal::engine {

class Window;

class ImGuiUi final : public platform::Ui {
  public:
    // Texts in the font file's typeface; the log hears when the file is missing.
    explicit ImGuiUi(Window& window, platform::Log* log = nullptr,
                     std::string fontFile = UiFonts::kDefaultFile);
    ~ImGuiUi() override;
    ImGuiUi(const ImGuiUi&) = delete;
    ImGuiUi& operator=(const ImGuiUi&) = delete;

    // Draws this frame's UI over the scene in the window's back buffer.
    void draw();
    void addOverlay(std::function<void(ImDrawList&)> overlay) { overlays_.push_back(std::move(overlay)); }
    // Told of each use of a control as it takes effect: the control's object and, for a slider or a
    // dropdown, its new value (a recording of the session keeps them).
    using UseObserver = std::function<void(const platform::GameObject& control, float value)>;
    void observeUse(UseObserver observer) { observer_ = std::move(observer); }
    const UiFonts& fonts() const { return fonts_; }

  private:
    // The canvases' images, texts and controls in hierarchy order; where controls overlap, the one drawn
    // last (on top) takes the pointer.
    void drawElements(const std::vector<platform::Canvas*>& canvases, float width, float height);
    void drawGuiPass();
    void deliverPresses();
    // Builds the glyphs again when the window's layout scale changed (the first frame, a resize).
    void fitFonts(float layoutScale);

    Window& window_;
    ImGuiContext* context_ = nullptr;
    UiFonts fonts_;
    std::vector<std::function<void(ImDrawList&)>> overlays_;
    // A player's use of the controls, held until the pass is over: the game code it runs may change the
    // hierarchy the pass walks.
    std::vector<std::function<void()>> presses_;
    UseObserver observer_;
    EventListeners::Handle listening_;
};

}  // namespace skraal::engine
