/*
 * Turns finger presses, moves and releases into stick pushes, held buttons and look movement. A
 * press ties the finger to the control under it, or to a look drag, and that tie lasts until
 * release, wherever the finger slides. report then adds up the live touches and the look movement
 * gathered since its last call.
 */
#include "engine/input/TouchControls.h"

namespace skraal::engine {

using platform::Vector2;

namespace {

Vector2 toPixels(Vector2 fraction, Vector2 screen) {
    return {fraction.x * screen.x, fraction.y * screen.y};
}

}  // namespace

TouchControls TouchControls::phoneLayout() {
    TouchControls t;
    t.add({"move", {0.14f, 0.25f}, 0.16f, true});
    struct Button {
        const char* id;
        float x, y;
    };
    for (Button b :
         {Button{"jump", 0.92f, 0.16f}, Button{"shoot", 0.82f, 0.3f}, Button{"aim", 0.92f, 0.42f},
          Button{"reload", 0.72f, 0.14f}, Button{"sprint", 0.3f, 0.12f}, Button{"submit", 0.82f, 0.55f},
          Button{"interact", 0.7f, 0.5f}, Button{"flashlight", 0.62f, 0.9f}, Button{"inventory", 0.72f, 0.9f},
          Button{"melee", 0.82f, 0.9f}, Button{"gun", 0.92f, 0.9f}, Button{"camera", 0.52f, 0.9f},
          Button{"night", 0.42f, 0.9f}, Button{"zoom", 0.92f, 0.66f}, Button{"pause", 0.05f, 0.9f}})
        t.add({b.id, {b.x, b.y}, 0.06f});
    return t;
}

const TouchControls::Control* TouchControls::hit(Vector2 position, Vector2 screen) const {
    for (const Control& c : controls_) {
        // A stick reacts to presses out to 1.5 times its radius: at a screen height of 1000, the
        // radius 0.16 is 160 pixels and the reach 240. Where controls overlap, the one added first
        // wins.
        float reach = c.radius * screen.y * (c.stick ? 1.5f : 1.0f);
        if ((position - toPixels(c.center, screen)).sqrMagnitude() <= reach * reach) return &c;
    }
    return nullptr;
}

void TouchControls::press(long finger, Vector2 position, Vector2 screen) {
    const Control* c = hit(position, screen);
    // Outside every control, only the right half of the screen looks around.
    if (!c && position.x < screen.x * 0.5f) return;
    // The touch keeps a pointer into controls_, so add must not be called while fingers are down:
    // a growing vector would move the controls.
    touches_[finger] = {c, position};
    // Gives a stick its push from the first contact; a look drag adds nothing yet, as the position
    // is the one just stored.
    move(finger, position, screen);
}

void TouchControls::move(long finger, Vector2 position, Vector2 screen) {
    auto it = touches_.find(finger);
    if (it == touches_.end()) return;
    Touch& t = it->second;
    if (!t.control) {
        look_ += position - t.position;
    } else if (t.control->stick) {
        // A finger 80 pixels right of the centre of a 160 pixel stick pushes 0.5. The axes are
        // clamped one by one, so a diagonal push can reach (1, 1).
        Vector2 offset = (position - toPixels(t.control->center, screen)) / (t.control->radius * screen.y);
        t.push = {platform::mathf::clamp(offset.x, -1.0f, 1.0f),
                  platform::mathf::clamp(offset.y, -1.0f, 1.0f)};
    }
    t.position = position;
}

void TouchControls::release(long finger) {
    touches_.erase(finger);
}

bool TouchControls::held(const std::string& id) const {
    for (const auto& [finger, t] : touches_)
        if (t.control && t.control->id == id) return true;
    return false;
}

Vector2 TouchControls::stick(const std::string& id) const {
    for (const auto& [finger, t] : touches_)
        if (t.control && t.control->id == id && t.control->stick) return t.push;
    return {};
}

void TouchControls::report(DeviceState& state) {
    for (const auto& [finger, t] : touches_) {
        if (!t.control) continue;
        if (t.control->stick) {
            state.values["touch:" + t.control->id + ".x"] += t.push.x;
            state.values["touch:" + t.control->id + ".y"] += t.push.y;
        } else {
            state.held.insert("touch:" + t.control->id);
        }
    }
    // look_ is kept apart from the touches, so a drag that ended before this call still counts.
    state.values["touch:look.x"] += look_.x;
    state.values["touch:look.y"] += look_.y;
    look_ = {};
}

}  // namespace skraal::engine
