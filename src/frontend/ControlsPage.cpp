/*
 * Shows the bindable actions as rows and captures one new input at a time. Choose keeps the
 * action's label and the current frame, update waits for a press in a later frame and passes it to
 * the platform's controls, and showRows then writes the row texts again from the changed bindings.
 * listening_ links these steps: empty means that no capture is running. The controls can be
 * absent, so each step that needs them tests the pointer first.
 */
#include "frontend/ControlsPage.h"

#include <utility>

#include "frontend/FindBelow.h"
#include "platform/Controls.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kCancel = "key:Escape";

void setText(platform::GameObject* object, const std::string& text) {
    // An object that is null or has no text is skipped, so a template without "Status" or
    // "Conflicts" still works.
    if (auto* t = object ? object->getComponent<platform::Text>() : nullptr) t->text = text;
}

// "Space, mouse:left": device names without the keyboard's prefix.
std::string inputsText(const std::vector<std::string>& inputs) {
    std::string text;
    for (const std::string& input : inputs) {
        if (!text.empty()) text += ", ";
        // "key:Space" becomes "Space", as the prefix is four characters long; "mouse:left" keeps
        // its device name.
        text += input.starts_with("key:") ? input.substr(4) : input;
    }
    // An action without inputs for this device shows "-", so its side of the row is not blank.
    return text.empty() ? "-" : text;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}
}  // namespace

platform::GameObject* ControlsPage::part(const std::string& name) const {
    return findBelow(gameObject(), name);
}

platform::Controls* ControlsPage::controls() const {
    return world().input().controls();
}

void ControlsPage::onEnable() {
    // A choice still pending when the page was last closed is dropped; otherwise the first press
    // after reopening would rebind that action.
    listening_.clear();
    showRows();
    if (controls())
        say("Choose an action, then press its new key or button");
    else
        say("Controls can be changed once a keyboard, mouse or gamepad is attached");
}

void ControlsPage::showRows() {
    platform::GameObject* prototype = part("Row");
    platform::GameObject* parent = part("Rows");
    // Without controls the list is empty, and the last loop then hides the rows made earlier.
    const std::vector<platform::Controls::Action> actions =
        controls() ? controls()->actions() : std::vector<platform::Controls::Action>{};
    if (!prototype || !parent) return;
    // Rows are only ever added. When there are fewer actions than rows, the surplus ones are
    // hidden below and used again later, so calling this repeatedly adds no duplicates or second
    // listeners.
    while (rows_.size() < actions.size()) {
        const int index = static_cast<int>(rows_.size());
        platform::GameObject& row = world().instantiate(*prototype, &parent->transform());
        row.setName("Row" + std::to_string(index));
        // Columns fill from top to bottom. With 13 rows per column, a height of 36 and a width of
        // 440, index 15 lands in column 1, row 2, at (440, -72). rowsPerColumn must not be 0,
        // because the index is divided by it.
        if (auto* rect = row.getComponent<platform::RectTransform>())
            rect->anchoredPosition = {static_cast<float>(index / rowsPerColumn) * columnWidth,
                                      -static_cast<float>(index % rowsPerColumn) * rowHeight};
        // The index is captured by value, so each button keeps the number of its own row.
        if (auto* button = row.getComponent<platform::Button>())
            button->addClickListener([this, index] { Choose(index); });
        rows_.emplace_back(&row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        platform::GameObject* row = rows_[i].get();
        if (!row) continue;
        row->setActive(i < actions.size());
        if (i < actions.size())
            setText(findBelow(*row, "Label"), actions[i].label + ":  " +
                                                  inputsText(actions[i].keyboardMouse) + "  |  " +
                                                  inputsText(actions[i].gamepad));
    }
}

void ControlsPage::Choose(int row) {
    if (!controls()) return;
    const auto actions = controls()->actions();
    if (row < 0 || row >= static_cast<int>(actions.size())) return;
    // The label, not the row number, is what rebind receives later.
    listening_ = actions[static_cast<std::size_t>(row)].label;
    // The press that chose the row may still be reported in this frame, and update would bind it
    // to the action.
    chosenFrame_ = world().time().frameCount();
    say("Press a key or button for " + listening_ + " (Escape cancels)");
}

void ControlsPage::update() {
    if (listening_.empty() || !controls() || world().time().frameCount() == chosenFrame_) return;
    // Both ways through the body return, so just the first input counts when several are pressed
    // in one frame.
    for (const std::string& input : controls()->pressedThisFrame()) {
        // Emptied before anything else happens, so the capture ends on cancel, success and error
        // alike, and the next press binds nothing.
        const std::string action = std::exchange(listening_, std::string());
        if (input == kCancel) return say("Choose an action, then press its new key or button");
        const platform::Controls::Rebinding result = controls()->rebind(action, input);
        // All rows are written again, since an input taken from another action changes that row
        // too.
        showRows();
        world().log().info("Controls: " + action + " bound to " + input);
        if (!result.error.empty()) world().log().warning("Controls: " + result.error);
        return say(result.error.empty() ? action + " is now " + input : result.error,
                   result.conflicts.empty() ? "" : input + " was taken from " + joined(result.conflicts));
    }
}

void ControlsPage::ResetControls() {
    if (!controls()) return;
    // Ends a running capture, so the next press does not alter the bindings just reset.
    listening_.clear();
    const platform::Controls::Rebinding result = controls()->resetToDefaults();
    showRows();
    world().log().info("Controls reset to defaults");
    say(result.error.empty() ? "The designed controls are back" : result.error);
}

// Both texts are set on each call; leaving out conflicts clears the message of an earlier
// rebinding.
void ControlsPage::say(const std::string& status, const std::string& conflicts) {
    setText(part("Status"), status);
    setText(part("Conflicts"), conflicts);
}

SKRAAL_CLASS(ControlsPage) {
    c.base<platform::Behaviour>();
    c.field("rowsPerColumn", &ControlsPage::rowsPerColumn);
    c.field("rowHeight", &ControlsPage::rowHeight);
    c.field("columnWidth", &ControlsPage::columnWidth);
    c.method("Choose", &ControlsPage::Choose);
    c.method("ResetControls", &ControlsPage::ResetControls);
}
