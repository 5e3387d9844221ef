/*
 * Maps device input names to the axes, buttons and keys the game reads. A table starts from
 * defaults(), can be altered by a settings text or by rebind(), and takes effect through apply(),
 * which combines the entries that share a name and writes only the results that changed.
 * settingsText() and override() are counterparts: one writes all entries of each device input that
 * differs, the other replaces all entries of each input it is given, so saved differences restore
 * the same bindings. SDL serves here only to look up names.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/JsonText.h"
#include "platform/Reflection.h"

namespace skraal::engine {

namespace {

using Target = InputBinding::Target;

void axis(InputBindings& b, std::string input, std::string name, float scale) {
    b.add({std::move(input), Target::Axis, std::move(name), scale});
}
// apply() does not read a button's scale, but entry comparison includes it, so a value other than
// 1 would make settingsText() see a change.
void button(InputBindings& b, std::string input, std::string name) {
    b.add({std::move(input), Target::Button, std::move(name), 1.0f});
}

constexpr std::string_view kMouseInputs[] = {"left", "right", "middle", "x", "y", "wheel"};

}  // namespace

// Splits at the first colon: "key:W" gives device "key" and name "W". Without a colon both parts
// are empty and the last branch reports the missing prefix.
std::string unknownInput(std::string_view input) {
    const auto colon = input.find(':');
    const std::string device(input.substr(0, colon == std::string_view::npos ? 0 : colon));
    // Copied into a std::string because the SDL lookups take null-terminated text, which a
    // string_view does not promise.
    const std::string name(colon == std::string_view::npos ? std::string_view{} : input.substr(colon + 1));
    bool known = false;
    if (device == "key")
        known = !name.empty() && SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
    else if (device == "mouse")
        known = std::ranges::find(kMouseInputs, name) != std::end(kMouseInputs);
    else if (device == "gamepad")
        known = SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID ||
                SDL_GameControllerGetAxisFromString(name.c_str()) != SDL_CONTROLLER_AXIS_INVALID;
    else if (device == "touch")
        known = !name.empty();
    else
        return "\"" + std::string(input) + "\" is no \"key:\", \"mouse:\", \"gamepad:\" or \"touch:\" input";
    return known ? "" : "\"" + std::string(input) + "\" names no " + device + " input";
}

namespace {

// The names the game reads as axes and as buttons, from the default table; keys are free.
bool knownName(Target target, std::string_view name) {
    if (target == Target::Key || name == "none") return true;
    // Built once from the designed table, so names from a player's settings never widen what is
    // accepted. The target has to match too: "Jump" passes as a button and is refused as an axis.
    static const InputBindings table = InputBindings::defaults();
    return std::ranges::any_of(table.entries(),
                               [&](const InputBinding& e) { return e.target == target && e.name == name; });
}

// Returns exactly 1 or -1, which lets matches() compare directions with ==. A scale of 0 counts as
// positive.
float directionOf(float scale) {
    return scale < 0 ? -1.0f : 1.0f;
}

// The player's look speed for a bound input: mouse and touch drags are the pointer, the rest sticks.
float lookFactor(const InputBinding& b, platform::Input::LookSpeed speed) {
    // Only the two look axes follow the player's speed; the wheel, the triggers and walking keep a
    // factor of 1.
    if (b.name != "Mouse X" && b.name != "Mouse Y") return 1.0f;
    if (b.input.starts_with("gamepad:")) return speed.sticks;
    if (b.input.starts_with("mouse:") || b.input.starts_with("touch:")) return speed.pointer;
    return 1.0f;
}

}  // namespace

// The order of entries matters, because bindableActions() lists actions as they first appear here.
// The names matter as well: knownName() accepts only the axes and buttons in this table. One input
// may have several entries, as "gamepad:dpUp" does with "DpadY" and "FiregunSwitch".
InputBindings InputBindings::defaults() {
    InputBindings b;
    // Walking: WASD, the left stick, the on-screen stick.
    axis(b, "key:W", "Vertical", 1);
    axis(b, "key:S", "Vertical", -1);
    axis(b, "key:D", "Horizontal", 1);
    axis(b, "key:A", "Horizontal", -1);
    axis(b, "gamepad:leftx", "Horizontal", 1);
    // The negative scale flips the device's sign: a lefty value of -1 gives "Vertical" +1, the
    // same as holding W.
    axis(b, "gamepad:lefty", "Vertical", -1);
    axis(b, "touch:move.x", "Horizontal", 1);
    axis(b, "touch:move.y", "Vertical", 1);
    // Looking: mouse movement in pixels, the right stick, a drag on the right of the screen.
    axis(b, "mouse:x", "Mouse X", 0.1f);
    // A mouse:y value of 10 gives 10 * -0.1 = -1 before the look speed is applied; touch:look.y
    // below keeps its sign.
    axis(b, "mouse:y", "Mouse Y", -0.1f);
    axis(b, "mouse:wheel", "Mouse ScrollWheel", 0.1f);
    axis(b, "gamepad:rightx", "Mouse X", 1.5f);
    axis(b, "gamepad:righty", "Mouse Y", -1.5f);
    axis(b, "touch:look.x", "Mouse X", 0.1f);
    axis(b, "touch:look.y", "Mouse Y", 0.1f);
    axis(b, "gamepad:righttrigger", "RightTrigger", 1);
    axis(b, "gamepad:lefttrigger", "LeftTrigger", 1);
    // The direction pad picks hand items.
    for (auto [input, name, scale] : {std::tuple{"Right", "DpadX", 1.0f}, std::tuple{"Left", "DpadX", -1.0f},
                                      std::tuple{"Up", "DpadY", 1.0f}, std::tuple{"Down", "DpadY", -1.0f}}) {
        // One direction name serves both devices: "Right" becomes "key:Right" and
        // "gamepad:dpRight", so it has to be valid after either prefix.
        axis(b, std::string("key:") + input, name, scale);
        axis(b, std::string("gamepad:dp") + input, name, scale);
    }
    for (auto [input, name] :
         std::initializer_list<std::pair<const char*, const char*>>{{"key:Left Shift", "Sprint"},
                                                                    {"key:Space", "Jump"},
                                                                    {"key:E", "Submit"},
                                                                    {"key:F", "Interact"},
                                                                    {"mouse:left", "WeaponShoot"},
                                                                    {"mouse:right", "WeaponAim"},
                                                                    {"key:R", "WeaponReload"},
                                                                    {"key:G", "WeaponAttachment"},
                                                                    {"key:Tab", "Inventary"},
                                                                    {"key:I", "Inventary"},
                                                                    {"key:1", "MeleeSwitch"},
                                                                    {"key:2", "FiregunSwitch"},
                                                                    {"key:T", "Flashlight"},
                                                                    {"key:C", "DigitalCamera"},
                                                                    {"key:N", "NightMode"},
                                                                    {"key:V", "DigitalCameraZoom"},
                                                                    {"mouse:middle", "EyeZoom"},
                                                                    {"key:Escape", "Pause"},
                                                                    // Breaks barricades until weapons can.
                                                                    {"key:B", "DebugHit"},
                                                                    {"key:Return", "Submit"},
                                                                    {"gamepad:a", "Jump"},
                                                                    {"gamepad:b", "Interact"},
                                                                    {"gamepad:y", "Submit"},
                                                                    {"gamepad:x", "WeaponReload"},
                                                                    {"gamepad:leftstick", "Sprint"},
                                                                    {"gamepad:back", "Inventary"},
                                                                    {"gamepad:start", "Pause"},
                                                                    {"gamepad:rightshoulder", "WeaponShoot"},
                                                                    {"gamepad:leftshoulder", "WeaponAim"},
                                                                    {"gamepad:dpLeft", "MeleeSwitch"},
                                                                    {"gamepad:dpUp", "FiregunSwitch"},
                                                                    {"touch:jump", "Jump"},
                                                                    {"touch:sprint", "Sprint"},
                                                                    {"touch:submit", "Submit"},
                                                                    {"touch:interact", "Interact"},
                                                                    {"touch:shoot", "WeaponShoot"},
                                                                    {"touch:aim", "WeaponAim"},
                                                                    {"touch:reload", "WeaponReload"},
                                                                    {"touch:inventory", "Inventary"},
                                                                    {"touch:flashlight", "Flashlight"},
                                                                    {"touch:melee", "MeleeSwitch"},
                                                                    {"touch:gun", "FiregunSwitch"},
                                                                    {"touch:camera", "DigitalCamera"},
                                                                    {"touch:night", "NightMode"},
                                                                    {"touch:zoom", "EyeZoom"},
                                                                    {"touch:zoom", "DigitalCameraZoom"},
                                                                    {"touch:pause", "Pause"}})
        button(b, input, name);
    // Every letter and digit is also a key of its own name ("X", "L", "P").
    for (char c = 'A'; c <= 'Z'; ++c) b.add({std::string("key:") + c, Target::Key, std::string(1, c), 1.0f});
    for (char c = '0'; c <= '9'; ++c) b.add({std::string("key:") + c, Target::Key, std::string(1, c), 1.0f});
    return b;
}

// Works in two stages: every entry is parsed and checked into `replacements`, and entries_ is
// touched only once the last one has passed. A new check belongs in the first stage, or a refused
// text could leave the table half changed.
bool InputBindings::override(std::string_view text, std::string& error) {
    std::optional<nlohmann::json> parsed = platform::parseJson(text, error);
    if (!parsed) {
        error = "input settings: " + error;
        return false;
    }
    nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("bindings") || !doc["bindings"].is_array()) {
        error = "input settings: expected {\"bindings\": [...]}";
        return false;
    }
    std::vector<InputBinding> replacements;
    const auto& list = doc["bindings"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = "input settings: bindings[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("input") || !e["input"].is_string()) {
            error = where + ": expected an object with an \"input\" text";
            return false;
        }
        InputBinding b;
        b.input = e["input"].get<std::string>();
        // Counting the fields instead of stopping at the first refuses an entry with both "axis"
        // and "button", as well as one with none.
        int targets = 0;
        for (auto [field, target] : {std::pair{"axis", Target::Axis}, std::pair{"button", Target::Button},
                                     std::pair{"key", Target::Key}})
            if (e.contains(field)) {
                if (!e[field].is_string()) {
                    error = where + ": \"" + field + "\" must be a text";
                    return false;
                }
                b.target = target;
                b.name = e[field].get<std::string>();
                ++targets;
            }
        if (targets != 1) {
            error = where + ": expected exactly one of \"axis\", \"button\", \"key\"";
            return false;
        }
        // Without a "scale" the entry keeps 1. The field is checked for buttons and keys too,
        // though only axes use it in apply().
        if (e.contains("scale")) {
            if (!e["scale"].is_number()) {
                error = where + ": \"scale\" must be a number";
                return false;
            }
            std::optional<float> scale = platform::numberAs<float>(e["scale"].get<double>());
            if (!scale) {
                error = where + ": \"scale\" must be " + platform::numberRange<float>();
                return false;
            }
            b.scale = *scale;
        }
        if (std::string unknown = unknownInput(b.input); !unknown.empty()) {
            error = where + ": " + unknown;
            return false;
        }
        if (!knownName(b.target, b.name)) {
            // Keys always pass knownName(), so the target here is either an axis or a button.
            error = where + ": the game reads no " + (b.target == Target::Axis ? "axis" : "button") + " \"" +
                    b.name + "\"";
            return false;
        }
        replacements.push_back(std::move(b));
    }
    // All removals finish before anything is added. In a single loop the second entry for "key:J"
    // would erase the first, whereas this way one input can be given two names. Removal ignores
    // the target, so overriding "key:W" drops its "Vertical" entry and its key entry "W" together.
    for (const InputBinding& r : replacements)
        std::erase_if(entries_, [&r](const InputBinding& e) { return e.input == r.input; });
    // A "none" entry has had its effect in the removal above, so nothing is added for it,
    // whichever target field carried the name.
    for (InputBinding& r : replacements)
        if (r.name != "none") entries_.push_back(std::move(r));
    return true;
}

// Anything without a gamepad or touch prefix counts as keyboard and mouse, even a malformed name,
// so text from outside needs unknownInput() first.
DeviceKind deviceKindOf(std::string_view input) {
    if (input.starts_with("gamepad:")) return DeviceKind::Gamepad;
    if (input.starts_with("touch:")) return DeviceKind::Touch;
    return DeviceKind::KeyboardMouse;
}

// SDL treats triggers as axes, so "gamepad:lefttrigger" carries a value while
// "gamepad:leftshoulder" is held or not. For touch the ending decides: "touch:move.x" carries a
// value, "touch:jump" does not.
bool carriesValue(std::string_view input) {
    if (input == "mouse:x" || input == "mouse:y" || input == "mouse:wheel") return true;
    if (input.starts_with("gamepad:"))
        return SDL_GameControllerGetAxisFromString(std::string(input.substr(8)).c_str()) !=
               SDL_CONTROLLER_AXIS_INVALID;
    return input.starts_with("touch:") && (input.ends_with(".x") || input.ends_with(".y"));
}

// The label is how an action is identified: BindingControls looks actions up by it and
// bindableActions() uses it to drop duplicates. Direction -1 of "Vertical" gives "Vertical -"; a
// button is its bare name.
std::string BindableAction::label() const {
    if (target != Target::Axis) return name;
    return name + (direction < 0 ? " -" : " +");
}

// Only the sign of an axis scale counts, so entries with scale 0.5 and 1 belong to the same "+"
// action.
bool BindableAction::matches(const InputBinding& b) const {
    return b.target == target && b.name == name &&
           (target != Target::Axis || directionOf(b.scale) == direction);
}

// Axes fed only by value inputs do not appear: in the default table "Mouse X" and "RightTrigger"
// have no held input and so give no action.
std::vector<BindableAction> InputBindings::bindableActions() const {
    std::vector<BindableAction> actions;
    for (const InputBinding& e : entries_) {
        if (e.target == Target::Key || carriesValue(e.input) || deviceKindOf(e.input) == DeviceKind::Touch)
            continue;
        BindableAction action{e.target, e.name, e.target == Target::Axis ? directionOf(e.scale) : 1.0f};
        // Several inputs can share an action, as "key:Tab" and "key:I" share "Inventary"; the
        // first sets its place and the later ones are dropped.
        if (std::ranges::none_of(actions,
                                 [&](const BindableAction& a) { return a.label() == action.label(); }))
            actions.push_back(std::move(action));
    }
    return actions;
}

// For "Vertical +" in the default table this gives "key:W" for keyboard and mouse and nothing for
// the gamepad, because the left stick carries a value.
std::vector<std::string> InputBindings::inputsOf(const BindableAction& action, DeviceKind kind) const {
    std::vector<std::string> inputs;
    for (const InputBinding& e : entries_)
        if (action.matches(e) && !carriesValue(e.input) && deviceKindOf(e.input) == kind)
            inputs.push_back(e.input);
    return inputs;
}

// Expects an input that is valid and held or not; BindingControls::rebind() checks that beforehand
// and nothing here does. Binding "key:W" to "Jump" in the default table removes the "key:Space"
// entry and W's "Vertical" entry, then returns "Vertical +". The gamepad and touch entries for
// "Jump" stay.
std::vector<std::string> InputBindings::rebind(const BindableAction& action, const std::string& input) {
    const DeviceKind kind = deviceKindOf(input);
    std::vector<std::string> lost;
    std::erase_if(entries_, [&](const InputBinding& e) {
        // Tested before the input comparison, so binding an action to an input it already has does
        // not report the action itself as lost.
        if (action.matches(e)) return !carriesValue(e.input) && deviceKindOf(e.input) == kind;
        // Key entries survive, so a letter can still be read as its own key while it drives an
        // action.
        if (e.input != input || e.target == Target::Key) return false;
        const std::string other = BindableAction{e.target, e.name, directionOf(e.scale)}.label();
        if (std::ranges::find(lost, other) == lost.end()) lost.push_back(other);
        return true;
    });
    // The new axis entry gets a full push of 1 or -1, whatever scale the replaced entries had.
    entries_.push_back(
        {input, action.target, action.name, action.target == Target::Axis ? action.direction : 1.0f});
    return lost;
}

// Compares input by input, since that is the unit override() replaces. If one entry of an input
// differs, all its current entries are written, or reading the text back would lose the unchanged
// ones. After "key:W" is bound to "Jump" in the default table, the text holds W's button entry
// "Jump" and key entry "W", plus a "none" entry for "key:Space".
std::string InputBindings::settingsText(const InputBindings& base) const {
    const auto of = [](const std::vector<InputBinding>& table, const std::string& input) {
        std::vector<InputBinding> found;
        for (const InputBinding& e : table)
            if (e.input == input) found.push_back(e);
        // Sorting makes the comparison independent of table order. rebind() appends at the end, so
        // an action moved away and back to its default input would otherwise look changed.
        std::ranges::sort(found, [](const InputBinding& a, const InputBinding& b) {
            return std::tie(a.target, a.name, a.scale) < std::tie(b.target, b.name, b.scale);
        });
        return found;
    };
    // Collects inputs from both tables: one found only in `base` was unbound and needs a "none"
    // entry, one found only here is new. The set also keeps the written order steady.
    std::set<std::string> inputs;
    for (const auto* table : {&entries_, &base.entries_})
        for (const InputBinding& e : *table) inputs.insert(e.input);
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& input : inputs) {
        const std::vector<InputBinding> now = of(entries_, input);
        if (now == of(base.entries_, input)) continue;
        // The "button" field is only a carrier here, as override() accepts "none" under any
        // target, whatever the input drove before.
        if (now.empty()) list.push_back({{"input", input}, {"button", "none"}});
        for (const InputBinding& e : now) {
            nlohmann::json line{{"input", input}};
            line[e.target == Target::Axis ? "axis" : e.target == Target::Button ? "button" : "key"] = e.name;
            // Buttons and keys are written without a scale and read back with 1.
            if (e.target == Target::Axis) line["scale"] = e.scale;
            list.push_back(std::move(line));
        }
    }
    return nlohmann::json{{"bindings", std::move(list)}}.dump(1) + "\n";
}

bool InputBindings::overrideFromFile(const std::string& path, std::string& error) {
    // Only a file that is not there leaves the table as designed; one that cannot be looked at is refused.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) return true;
    std::string text;
    try {
        text = platform::readContentFile(path);
    } catch (const platform::ContentError& e) {
        error = e.what();
        return false;
    }
    // override() reports the entry and this adds the file in front, as in "<path>: input settings:
    // bindings[2]: ...".
    if (override(text, error)) return true;
    error = path + ": " + error;
    return false;
}

namespace {
// A name without an earlier value is written even if it is 0 or false, so the first apply() with
// an empty `last` writes every bound name once. After that a name is written only when its value
// differs from the remembered one.
template <class V, class Write>
void writeChanged(const std::map<std::string, V, std::less<>>& now,
                  std::map<std::string, V, std::less<>>& last, Write write) {
    for (const auto& [name, value] : now) {
        auto it = last.find(name);
        if (it != last.end() && it->second == value) continue;
        write(name, value);
        last[name] = value;
    }
}
}  // namespace

// Gathers the whole frame into `now` before writing, because several entries can share a name: W
// and S held together give 1 - 1 = 0, written at most once. Pass the same `last` on every call, or
// unchanged values are written again.
void InputBindings::apply(const DeviceState& state, platform::Input& input, BoundValues& last) const {
    // Held inputs add up to at most a full push; device values add on top (mouse movement is unbounded).
    std::map<std::string, std::pair<float, float>, std::less<>> parts;
    BoundValues now;
    const platform::Input::LookSpeed lookSpeed = input.lookSpeed();
    for (const InputBinding& b : entries_) {
        bool held = state.held.contains(b.input);
        auto value = state.values.find(b.input);
        float analog = value == state.values.end() ? 0.0f : value->second;
        switch (b.target) {
            case Target::Axis: {
                // Indexing creates the axis at 0 even when its inputs are idle, which is how
                // releasing a key brings the axis back to 0.
                auto& [digital, continuous] = parts[b.name];
                if (held) digital += b.scale;
                continuous += analog * b.scale * lookFactor(b, lookSpeed);
                break;
            }
            case Target::Button:
                // Any one entry is enough to press the button. A device value counts from 0.5 in
                // either direction, so -0.6 presses it as well.
                now.buttons[b.name] = now.buttons[b.name] || held || std::abs(analog) >= 0.5f;
                break;
            case Target::Key:
                // Keys look only at held inputs; a device value never presses one.
                now.keys[b.name] = now.keys[b.name] || held;
                break;
        }
    }
    // Only the held part is clamped: two held inputs of scale 1 with a device part of 3.5 give 1 +
    // 3.5 = 4.5, not 5.5.
    for (const auto& [name, p] : parts) now.axes[name] = std::clamp(p.first, -1.0f, 1.0f) + p.second;
    writeChanged(now.axes, last.axes, [&](const std::string& n, float v) { input.setAxis(n, v); });
    writeChanged(now.buttons, last.buttons, [&](const std::string& n, bool v) { input.setButton(n, v); });
    writeChanged(now.keys, last.keys, [&](const std::string& n, bool v) { input.setKey(n, v); });
}

}  // namespace skraal::engine
