/*
 * Holds axis values, and button and key states by name, where a state pairs what is held now with
 * what was held before. In beginFrame the sources write the current half, pressed and released
 * compare the two halves, and endFrame copies now into before. Without that last step a press
 * would be reported again in the next frame.
 */
#include "platform/Input.h"

namespace platform {

// A name that was not written reads as 0 and is not added.
float Input::axisRaw(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

// Devices and touch sticks already deliver smoothed values, so the plain axis is the raw one.
float Input::axis(std::string_view name) const {
    return axisRaw(name);
}

void Input::setAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end())
        axes_.emplace(std::string(name), value);
    else
        it->second = value;
}

void Input::set(States& s, std::string_view name, bool held) {
    auto it = s.find(name);
    if (it == s.end()) it = s.emplace(std::string(name), State{}).first;
    it->second.now = held;
}

bool Input::held(const States& s, std::string_view name) {
    auto it = s.find(name);
    return it != s.end() && it->second.now;
}
// Newly down gives now true and before false, which is a press; after endFrame both are true, so
// from then on only held answers yes.
bool Input::pressed(const States& s, std::string_view name) {
    auto it = s.find(name);
    return it != s.end() && it->second.now && !it->second.before;
}
bool Input::released(const States& s, std::string_view name) {
    auto it = s.find(name);
    return it != s.end() && !it->second.now && it->second.before;
}

void Input::setButton(std::string_view name, bool held) {
    set(buttons_, name, held);
}
void Input::setKey(std::string_view name, bool held) {
    set(keys_, name, held);
}

// A copy without the before halves, which a caller can keep and compare with a later one.
Input::Written Input::written() const {
    Written w{axes_, {}, {}};
    for (const auto& [name, state] : buttons_) w.buttons.emplace(name, state.now);
    for (const auto& [name, state] : keys_) w.keys.emplace(name, state.now);
    return w;
}

void Input::beginFrame(int frame) {
    for (auto& source : sources_) source->poll(frame, *this);
}

void Input::endFrame() {
    for (auto& [name, state] : buttons_) state.before = state.now;
    for (auto& [name, state] : keys_) state.before = state.now;
}

}  // namespace platform
