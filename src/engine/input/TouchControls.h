#pragma once
// The on-screen controls of a phone: a stick on the left for walking, a look drag on the right half,
// and round buttons. Positions are fractions of the screen (origin bottom left); sizes are fractions of
// the screen height. They report as device inputs ("touch:move.x", "touch:jump") for the bindings.
#include <map>
#include <string>
#include <vector>

#include "engine/input/DeviceState.h"
#include "platform/Math.h"

namespace skraal::engine {

class TouchControls {
  public:
    struct Control {
        std::string id;
        platform::Vector2 center;
        float radius;
        bool stick = false;
    };

    static TouchControls phoneLayout();
    void add(Control control) { controls_.push_back(std::move(control)); }
    const std::vector<Control>& controls() const { return controls_; }

    // Pointer positions in screen pixels, origin bottom left.
    void press(long finger, platform::Vector2 position, platform::Vector2 screen);
    void move(long finger, platform::Vector2 position, platform::Vector2 screen);
    void release(long finger);

    bool held(const std::string& id) const;
    // The stick's push, each axis within -1 and 1.
    platform::Vector2 stick(const std::string& id) const;
    // Adds this frame's state; look movement is taken (reset) by the call.
    void report(DeviceState& state);

  private:
    struct Touch {
        const Control* control = nullptr;  // null for a look drag
        platform::Vector2 position;
        // A stick's push, each axis within -1 and 1.
        platform::Vector2 push{};
    };
    const Control* hit(platform::Vector2 position, platform::Vector2 screen) const;
    std::vector<Control> controls_;
    std::map<long, Touch> touches_;
    platform::Vector2 look_{};
};

}  // namespace skraal::engine
