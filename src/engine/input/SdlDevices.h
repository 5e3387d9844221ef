#pragma once
// Keyboard, mouse, game controllers and touch screens of the window, read each frame through the
// bindings into the named axes, buttons and keys; also holds the mouse: captured (hidden, relative) while
// the game asks for it (Input::cursorLocked) in the focused window, free (shown as the game asks) when
// the game lets go (the menus, the pause menu), while time stands still (a pause panel), on touch
// screens, or when the window has lost the focus.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/input/InputBindings.h"
#include "engine/input/TouchControls.h"
#include "engine/render/EventListeners.h"
#include "platform/Input.h"
#include "platform/Time.h"

union SDL_Event;
struct _SDL_GameController;

namespace skraal::engine {

class Window;

class SdlDevices final : public platform::InputSource {
  public:
    SdlDevices(Window& window, const platform::Time& time, InputBindings bindings);
    ~SdlDevices() override;
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;
    void poll(int frame, platform::Input& input) override;

    const TouchControls& touchControls() const { return touch_; }
    // The table the devices apply, for the player's rebinding, and who hears each frame's device state.
    InputBindings& bindings() { return bindings_; }
    void setStateObserver(std::function<void(const DeviceState&)> observer) {
        observer_ = std::move(observer);
    }
    // The on-screen controls show once the screen has been touched.
    bool touchUsed() const { return touchUsed_; }
    // Shows them from the start (a touch screen known in advance, or trying them with a mouse).
    void showTouchControls() { touchUsed_ = true; }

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
    const platform::Time& time_;
    InputBindings bindings_;
    std::function<void(const DeviceState&)> observer_;
    BoundValues written_;
    TouchControls touch_ = TouchControls::phoneLayout();
    bool touchUsed_ = false;
    // What the real mouse did since the last poll; touches' imitation mouse events are left out.
    float wheel_ = 0.0f;
    float mouseX_ = 0.0f, mouseY_ = 0.0f;
    std::uint32_t mouseButtons_ = 0;
    // Keys and buttons pressed since the last poll: held for that poll even if already let go, so a tap
    // shorter than a frame is not lost.
    std::set<std::string, std::less<>> keysPressed_;
    std::uint32_t mouseButtonsPressed_ = 0;
    // By joystick instance id, so a controller announced twice is still read once.
    std::map<std::int32_t, _SDL_GameController*> controllers_;
    // What SDL was last told; unknown until the first poll.
    std::optional<CursorState> cursor_;
    EventListeners::Handle listening_;
};

}  // namespace skraal::engine
