#pragma once
// Keyboard, mouse, game controllers and touch screens of the window, read each frame through the
// bindings into the named axes, buttons and keys; also applies the game's cursor lock and visibility.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/input/InputBindings.h"
#include "engine/input/TouchControls.h"
#include "engine/render/EventListeners.h"
#include "platform/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace skraal::engine {

class Window;

class SdlDevices final : public platform::InputSource {
  public:
    SdlDevices(Window& window, InputBindings bindings);
    ~SdlDevices() override;
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;
    void poll(int frame, platform::Input& input) override;

    const TouchControls& touchControls() const { return touch_; }
    // The on-screen controls show once the screen has been touched.
    bool touchUsed() const { return touchUsed_; }

  private:
    struct CursorState {
        bool locked = false;
        bool shown = true;
        bool operator==(const CursorState&) const = default;
    };
    void onEvent(const SDL_Event& e);
    void openController(int deviceIndex);
    void closeController(std::int32_t instanceId);
    void readKeyboardAndMouse(DeviceState& state);
    void readControllers(DeviceState& state);
    void applyCursor(const platform::Input& input);

    Window& window_;
    InputBindings bindings_;
    BoundValues written_;
    TouchControls touch_ = TouchControls::phoneLayout();
    bool touchUsed_ = false;
    // What the real mouse did since the last poll; touches' imitation mouse events are left out.
    float wheel_ = 0.0f;
    float mouseX_ = 0.0f, mouseY_ = 0.0f;
    std::uint32_t mouseButtons_ = 0;
    // By joystick instance id, so a controller announced twice is still read once.
    std::map<std::int32_t, _SDL_GameController*> controllers_;
    // What SDL was last told; unknown until the first poll.
    std::optional<CursorState> cursor_;
    EventListeners::Handle listening_;
};

}  // namespace skraal::engine
