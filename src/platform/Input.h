#pragma once
// Named axes, buttons and keys, polled by name. Sources (the scripted input of the headless runner,
// the keyboard, mouse, gamepad and touch controls) write the held states; edges are taken per frame.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace platform {

class Controls;
class Input;

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Writes this frame's states into the input; called at the start of each frame.
    virtual void poll(int frame, Input& input) = 0;
};

class Input {
  public:
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    bool button(std::string_view name) const { return held(buttons_, name); }
    bool buttonDown(std::string_view name) const { return pressed(buttons_, name); }
    bool buttonUp(std::string_view name) const { return released(buttons_, name); }
    bool key(std::string_view name) const { return held(keys_, name); }
    bool keyDown(std::string_view name) const { return pressed(keys_, name); }
    bool keyUp(std::string_view name) const { return released(keys_, name); }

    // The player's look speeds per kind of device, as factors on the bound look axes ("Mouse X",
    // "Mouse Y"): the pointer (mouse movement, a touch drag) and the sticks. Applied by the device
    // sources; a script's axis values are taken as they are.
    struct LookSpeed {
        float pointer = 1.0f;
        float sticks = 1.0f;
    };
    LookSpeed lookSpeed() const { return lookSpeed_; }
    void setLookSpeed(LookSpeed speed) { lookSpeed_ = speed; }

    // The rebinding of the devices' controls; null without devices.
    Controls* controls() const { return controls_.get(); }
    void setControls(std::shared_ptr<Controls> controls) { controls_ = std::move(controls); }

    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    // Written by sources.
    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool held);
    void setKey(std::string_view name, bool held);
    void addSource(std::shared_ptr<InputSource> source) { sources_.push_back(std::move(source)); }

    // What the sources have written so far, for a recording of the session.
    struct Written {
        std::map<std::string, float, std::less<>> axes;
        std::map<std::string, bool, std::less<>> buttons;
        std::map<std::string, bool, std::less<>> keys;
    };
    Written written() const;

    // Called by the frame loop: sources write before anything reads; edges are taken against the
    // states at the end of the previous frame.
    void beginFrame(int frame);
    void endFrame();

  private:
    struct State {
        bool now = false;
        bool before = false;
    };
    using States = std::map<std::string, State, std::less<>>;
    static bool held(const States& s, std::string_view name);
    static bool pressed(const States& s, std::string_view name);
    static bool released(const States& s, std::string_view name);
    static void set(States& s, std::string_view name, bool held);

    std::map<std::string, float, std::less<>> axes_;
    States buttons_;
    States keys_;
    LookSpeed lookSpeed_{};
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    std::vector<std::shared_ptr<InputSource>> sources_;
    std::shared_ptr<Controls> controls_;
};

}  // namespace platform
