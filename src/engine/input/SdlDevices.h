#pragma once
// Keyboard, mouse, game controllers and touch screens of the window, read each frame through the
// bindings into the named axes, buttons and keys; also applies the game's cursor lock and visibility.
#include <memory>
#include <vector>

#include "engine/input/InputBindings.h"
#include "engine/input/TouchControls.h"
#include "platform/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace skraal::engine {

class Window;

class SdlDevices final : public platform::InputSource {
  public:
    SdlDevices(Window& window, InputBindings bindings);
    ~SdlDevices() override;
    void poll(int frame, platform::Input& input) override;

    const TouchControls& touchControls() const { return touch_; }
    // The on-screen controls show once the screen has been touched.
    bool touchUsed() const { return touchUsed_; }

  private:
    void onEvent(const SDL_Event& e);
    void readKeyboardAndMouse(DeviceState& state);
    void readControllers(DeviceState& state);

    Window& window_;
    InputBindings bindings_;
    BoundValues written_;
    TouchControls touch_ = TouchControls::phoneLayout();
    bool touchUsed_ = false;
    float wheel_ = 0.0f;
    std::vector<_SDL_GameController*> controllers_;
};

}  // namespace skraal::engine
