#include "engine/input/SdlDevices.h"

#include <SDL.h>

#include <string>

#include "engine/render/Window.h"

namespace skraal::engine {

namespace {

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

}  // namespace

SdlDevices::SdlDevices(Window& window, InputBindings bindings)
    : window_(window), bindings_(std::move(bindings)) {
    window_.addEventListener([this](const SDL_Event& e) { onEvent(e); });
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (auto* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
}

SdlDevices::~SdlDevices() {
    for (auto* c : controllers_) SDL_GameControllerClose(c);
}

void SdlDevices::onEvent(const SDL_Event& e) {
    platform::Vector2 screen{static_cast<float>(window_.drawableWidth()),
                             static_cast<float>(window_.drawableHeight())};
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
        case SDL_MOUSEWHEEL:
            wheel_ += e.wheel.preciseY;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
            break;
        default:
            break;
    }
}

void SdlDevices::readKeyboardAndMouse(DeviceState& state) {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int sc = 0; sc < count; ++sc)
        if (keys[sc])
            state.held.insert(std::string("key:") +
                              SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc))));
    int dx = 0, dy = 0;
    Uint32 mouse = SDL_GetRelativeMouseState(&dx, &dy);
    // Touches also arrive as mouse events; they are the touch controls' alone.
    if (!touchUsed_) {
        if (mouse & SDL_BUTTON(SDL_BUTTON_LEFT)) state.held.insert("mouse:left");
        if (mouse & SDL_BUTTON(SDL_BUTTON_RIGHT)) state.held.insert("mouse:right");
        if (mouse & SDL_BUTTON(SDL_BUTTON_MIDDLE)) state.held.insert("mouse:middle");
        state.values["mouse:x"] = static_cast<float>(dx);
        state.values["mouse:y"] = static_cast<float>(dy);
    }
    state.values["mouse:wheel"] = wheel_;
    wheel_ = 0.0f;
}

void SdlDevices::readControllers(DeviceState& state) {
    for (auto* c : controllers_) {
        if (!SDL_GameControllerGetAttached(c)) continue;
        for (auto [axis, name] : kAxes) {
            float v = static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / 32767.0f;
            if (std::abs(v) > kDeadZone) state.values[name] += v;
        }
        for (auto [button, name] : kButtons)
            if (SDL_GameControllerGetButton(c, button)) state.held.insert(name);
    }
}

void SdlDevices::poll(int, platform::Input& input) {
    DeviceState state;
    readKeyboardAndMouse(state);
    readControllers(state);
    touch_.report(state);
    bindings_.apply(state, input, written_);

    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    input.setPointerPosition({static_cast<float>(x), static_cast<float>(window_.drawableHeight() - y)});
    SDL_SetRelativeMouseMode(input.cursorLocked() ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(input.cursorVisible() && !input.cursorLocked() ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace skraal::engine
