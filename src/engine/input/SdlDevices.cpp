/*
 * Gathers window events and polled device state into one DeviceState per poll, which the bindings
 * turn into input values. Mouse travel, wheel turns, presses and touches arrive through the
 * window's listener and wait in the members until poll reads them, while held keys, sticks and pad
 * buttons are asked of SDL directly. Once the bindings are applied, poll settles whether the mouse
 * is captured and shown.
 */
#include "engine/input/SdlDevices.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/render/Window.h"

namespace skraal::engine {

namespace {

// SDL triggers run from 0 to 32767 and so report 0 to 1, while the stick axes report both signs.
constexpr std::pair<SDL_GameControllerAxis, const char*> kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, "gamepad:leftx"},
    {SDL_CONTROLLER_AXIS_LEFTY, "gamepad:lefty"},
    {SDL_CONTROLLER_AXIS_RIGHTX, "gamepad:rightx"},
    {SDL_CONTROLLER_AXIS_RIGHTY, "gamepad:righty"},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "gamepad:lefttrigger"},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "gamepad:righttrigger"}};

constexpr std::pair<SDL_GameControllerButton, const char*> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "gamepad:a"},
    {SDL_CONTROLLER_BUTTON_B, "gamepad:b"},
    {SDL_CONTROLLER_BUTTON_X, "gamepad:x"},
    {SDL_CONTROLLER_BUTTON_Y, "gamepad:y"},
    {SDL_CONTROLLER_BUTTON_BACK, "gamepad:back"},
    {SDL_CONTROLLER_BUTTON_START, "gamepad:start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "gamepad:leftstick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "gamepad:rightstick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "gamepad:leftshoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "gamepad:rightshoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "gamepad:dpUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "gamepad:dpDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "gamepad:dpLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "gamepad:dpRight"}};

// Sticks rest a little off centre.
constexpr float kDeadZone = 0.15f;

// A key's device input name ("key:W", "key:Escape").
std::string keyName(SDL_Scancode scancode) {
    // The scancode goes through the current keyboard layout, so the name follows what the key
    // types and not where it sits: the key that is Q on a US keyboard gives "key:A" on a French
    // one. Events and polled keys both come through here, so their names match.
    return std::string("key:") + SDL_GetKeyName(SDL_GetKeyFromScancode(scancode));
}

}  // namespace

SdlDevices::SdlDevices(Window& window, const platform::Time& time, InputBindings bindings)
    : window_(window), time_(time), bindings_(std::move(bindings)) {
    // SDL also announces the controllers present at start-up; opening skips those already open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
    // The handle is the last member declared, so it is destroyed before the members that onEvent
    // writes to.
    listening_ = window_.addEventListener([this](const SDL_Event& e) { onEvent(e); });
}

SdlDevices::~SdlDevices() {
    for (auto [id, c] : controllers_) SDL_GameControllerClose(c);
}

// Takes a device index, which can shift as devices come and go, and files the controller under its
// instance id, which stays the same while it is connected. Joysticks that SDL has no controller
// mapping for are skipped.
void SdlDevices::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || controllers_.contains(id)) return;
    if (auto* c = SDL_GameControllerOpen(deviceIndex)) controllers_.emplace(id, c);
}

// Takes an instance id, not an index: SDL's removed event carries the id in the same field where
// the added event carries a device index. An id that was never opened is ignored.
void SdlDevices::closeController(std::int32_t instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
}

void SdlDevices::onEvent(const SDL_Event& e) {
    platform::Vector2 screen{static_cast<float>(window_.drawableWidth()),
                             static_cast<float>(window_.drawableHeight())};
    // SDL gives finger positions as fractions from the top left, while the touch controls want
    // pixels from the bottom left. On a 2000 by 1000 drawable, (0.25, 0.2) becomes (500, 800).
    auto at = [&](float x, float y) { return platform::Vector2{x * screen.x, (1.0f - y) * screen.y}; };
    switch (e.type) {
        case SDL_FINGERDOWN:
            touchUsed_ = true;
            touch_.press(static_cast<long>(e.tfinger.fingerId), at(e.tfinger.x, e.tfinger.y), screen);
            break;
        case SDL_FINGERMOTION:
            touch_.move(static_cast<long>(e.tfinger.fingerId), at(e.tfinger.x, e.tfinger.y), screen);
            break;
        case SDL_FINGERUP:
            touch_.release(static_cast<long>(e.tfinger.fingerId));
            break;
        case SDL_MOUSEMOTION:
            // SDL can make mouse events out of touches; counting them would report one drag both
            // as mouse travel and as touch input.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouseX_ += static_cast<float>(e.motion.xrel);
            mouseY_ += static_cast<float>(e.motion.yrel);
            break;
        case SDL_KEYDOWN:
            // Only the first press is noted; a key that stays down is found by
            // readKeyboardAndMouse in SDL's keyboard state.
            if (!e.key.repeat) keysPressed_.insert(keyName(e.key.keysym.scancode));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL_BUTTON turns a button number into a bit, so the right button, 3, becomes 4. The
            // first mask follows press and release; the second keeps the press until the next
            // poll.
            mouseButtons_ |= SDL_BUTTON(e.button.button);
            mouseButtonsPressed_ |= SDL_BUTTON(e.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) mouseButtons_ &= ~SDL_BUTTON(e.button.button);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) wheel_ += e.wheel.preciseY;
            break;
        case SDL_WINDOWEVENT:
            // A release outside the window is never reported.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mouseButtons_ = 0;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            break;
        default:
            break;
    }
}

void SdlDevices::readKeyboardAndMouse(DeviceState& state) {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int sc = 0; sc < count; ++sc)
        if (keys[sc]) state.held.insert(keyName(static_cast<SDL_Scancode>(sc)));
    state.held.merge(keysPressed_);
    // merge moves over only the names not yet in held, so a key that is still down stays behind in
    // keysPressed_. Without the clear it would count as held for one more poll after its release.
    keysPressed_.clear();
    const std::uint32_t buttons = mouseButtons_ | mouseButtonsPressed_;
    mouseButtonsPressed_ = 0;
    if (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) state.held.insert("mouse:left");
    if (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) state.held.insert("mouse:right");
    if (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) state.held.insert("mouse:middle");
    state.values["mouse:x"] = mouseX_;
    state.values["mouse:y"] = mouseY_;
    state.values["mouse:wheel"] = wheel_;
    // Each poll reports only the travel since the one before, so the sums start again from zero.
    mouseX_ = mouseY_ = wheel_ = 0.0f;
}

void SdlDevices::readControllers(DeviceState& state) {
    for (auto [id, c] : controllers_) {
        for (auto [axis, name] : kAxes) {
            // A raw 4000 gives 0.12, inside the dead zone, and adds nothing; 8000 gives 0.24 and
            // passes unscaled. Values of several controllers add up under one name, so two sticks
            // pushed fully right give 2 here.
            float v = static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / 32767.0f;
            if (std::abs(v) > kDeadZone) state.values[name] += v;
        }
        for (auto [button, name] : kButtons)
            if (SDL_GameControllerGetButton(c, button)) state.held.insert(name);
    }
}

// Reading uses up the noted presses, the mouse travel and the look drag, so a second poll in the
// same frame would find them gone. The observer hears the device state before the bindings are
// applied to it.
void SdlDevices::poll(int, platform::Input& input) {
    DeviceState state;
    readKeyboardAndMouse(state);
    readControllers(state);
    touch_.report(state);
    if (observer_) observer_(state);
    bindings_.apply(state, input, written_);
    applyCursor(input);
}

void SdlDevices::applyCursor(const platform::Input& input) {
    // Held only while the game asks for it (the first-person look does while the player walks; the pause
    // menu, the inventory and notes let go). A stopped game (time scale 0) needs the pointer for its
    // panels, and touch screens have no pointer to hold.
    const bool locked = window_.focused() && input.cursorLocked() && time_.timeScale() > 0.0f && !touchUsed_;
    // A pointer the game wanted held but that is let go (time stopped, focus lost) shows for the panels.
    CursorState wanted{locked, !locked && (input.cursorVisible() || input.cursorLocked())};
    // An empty cursor_ equals no state, so the first poll always reaches SDL; later ones do so
    // only on a change. With the lock asked for at time scale 0, wanted is unlocked and shown,
    // even if the game hides the cursor.
    if (cursor_ == wanted) return;
    SDL_SetRelativeMouseMode(wanted.locked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(wanted.shown ? SDL_ENABLE : SDL_DISABLE);
    cursor_ = wanted;
}

}  // namespace skraal::engine
