// The player's rebinding of the device bindings: the actions offered, a rebinding with what it takes from
// other actions, the settings file it keeps and the next start that reads it, and the settings a stored
// file may not hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/BindingControls.h"
#include "engine/input/InputBindings.h"
#include "tests/support/TestContext.h"

namespace {

using skraal::engine::BindingControls;
using skraal::engine::DeviceState;
using skraal::engine::InputBindings;

// Edits an InputBindings table through BindingControls and checks what a held input then does. A
// test builds a live table from defaults() and hands it to the controls, which change that same
// table and write the settings file. Results are read back as the action list, as the table's
// entries, or by pressedGives, which applies one held input to a fresh platform::Input, begins a
// frame and asks for a button. A second table that starts from defaults() and takes the file on
// top plays the part of the next start.
bool pressedGives(const InputBindings& bindings, const std::string& input, const std::string& button) {
    platform::Input in;
    skraal::engine::BoundValues last;
    bindings.apply({{input}, {}}, in, last);
    in.beginFrame(1);
    return in.button(button);
}

// Returns a pointer into the vector passed in, or null when no label matches. The pointer is good
// only as long as that vector, so a test that passes controls.actions() straight in follows it
// within the same expression.
const platform::Controls::Action* find(const std::vector<platform::Controls::Action>& actions,
                                       const std::string& label) {
    const auto it = std::ranges::find_if(actions, [&](const auto& a) { return a.label == label; });
    return it == actions.end() ? nullptr : &*it;
}

// Only feeds a failure message. A file that cannot be opened reads as empty text and raises
// nothing.
std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Rebinding, EveryButtonAndHeldAxisDirectionIsOfferedWithItsKeyboardAndGamepadInputs) {
    InputBindings live = InputBindings::defaults();
    BindingControls controls(live, "");
    const auto actions = controls.actions();
    // An axis is offered once per direction with the sign at the end of the label: key:W is
    // "Vertical +" and key:S is "Vertical -". The lists are compared whole and in order, so an
    // extra input fails a case just as a missing one does.
    const struct {
        const char* label;
        std::vector<std::string> keyboardMouse, gamepad;
    } cases[] = {
        {"Jump", {"key:Space"}, {"gamepad:a"}},
        {"Submit", {"key:E", "key:Return"}, {"gamepad:y"}},
        {"WeaponShoot", {"mouse:left"}, {"gamepad:rightshoulder"}},
        {"Vertical +", {"key:W"}, {}},
        {"Vertical -", {"key:S"}, {}},
        {"DpadX -", {"key:Left"}, {"gamepad:dpLeft"}},
        {"Pause", {"key:Escape"}, {"gamepad:start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto* action = find(actions, c.label);
        // Has to be fatal, because the next lines read through the pointer.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->keyboardMouse, c.keyboardMouse);
        EXPECT_EQ(action->gamepad, c.gamepad);
    }
    EXPECT_EQ(find(actions, "Mouse X"), nullptr) << "looking comes from movement, not from a press";
    EXPECT_EQ(find(actions, "X"), nullptr) << "keys read by their own name are not actions";
}

TEST(Rebinding, ARebindingTakesTheInputFromOtherActionsAndTheNextStartHonoursIt) {
    skraal::test::TempDir dir;
    const std::string file = dir.path() + "/input.json";
    InputBindings live = InputBindings::defaults();
    BindingControls controls(live, file);

    // By default key:E belongs to Submit, so Jump takes it away and Submit is reported as the
    // conflict, left with key:Return. Jump's own key:Space is replaced, since the new input is of
    // the keyboard and mouse kind.
    const auto result = controls.rebind("Jump", "key:E");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.conflicts, std::vector<std::string>{"Submit"});
    EXPECT_EQ(find(controls.actions(), "Jump")->keyboardMouse, std::vector<std::string>{"key:E"});
    EXPECT_EQ(find(controls.actions(), "Jump")->gamepad, std::vector<std::string>{"gamepad:a"})
        << "the gamepad's input stays";
    EXPECT_EQ(find(controls.actions(), "Submit")->keyboardMouse, std::vector<std::string>{"key:Return"});
    EXPECT_EQ(controls.rebind("Vertical -", "gamepad:dpDown").error, "");

    // The same checks run twice, on the live table and then, for the null entry, on one read from
    // the file. The casts give both entries one type, without which the braced list could not be
    // deduced.
    for (const InputBindings* table :
         {static_cast<const InputBindings*>(&live), static_cast<const InputBindings*>(nullptr)}) {
        InputBindings nextStart = InputBindings::defaults();
        if (!table) {
            std::string error;
            ASSERT_TRUE(nextStart.overrideFromFile(file, error)) << error << "\n" << read(file);
            // nextStart lives for the whole loop body, so the checks below can use it through
            // table.
            table = &nextStart;
        }
        SCOPED_TRACE(table == &live ? "this run" : "the next start");
        EXPECT_TRUE(pressedGives(*table, "key:E", "Jump"));
        EXPECT_FALSE(pressedGives(*table, "key:Space", "Jump"));
        EXPECT_FALSE(pressedGives(*table, "key:E", "Submit"));
        EXPECT_TRUE(pressedGives(*table, "key:Return", "Submit"));
        platform::Input in;
        skraal::engine::BoundValues last;
        // Both inputs are held at once: the d-pad pushes Vertical to its full -1, while key:E, now
        // bound to Jump, must still answer to its own name.
        table->apply({{"gamepad:dpDown", "key:E"}, {}}, in, last);
        in.beginFrame(1);
        EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), -1.0f);
        EXPECT_TRUE(in.key("E")) << "the key read by its own name stays";
    }

    EXPECT_EQ(controls.resetToDefaults().error, "");
    // Loading starts from the defaults again, so a Jump rebinding left in the file would replace
    // key:Space here and fail the checks below.
    InputBindings afterReset = InputBindings::defaults();
    std::string error;
    ASSERT_TRUE(afterReset.overrideFromFile(file, error)) << error;
    EXPECT_TRUE(pressedGives(afterReset, "key:Space", "Jump"));
    EXPECT_TRUE(pressedGives(afterReset, "key:E", "Submit"));
}

TEST(Rebinding, WhatCannotBeBoundIsRefusedAndChangesNothing) {
    skraal::test::TempDir dir;
    InputBindings live = InputBindings::defaults();
    BindingControls controls(live, dir.path() + "/input.json");
    // The rows separate an unknown action, an unknown name behind a known prefix, two known inputs
    // that are no key or button, and an unknown prefix.
    const struct {
        const char* action;
        const char* input;
        const char* error;
    } cases[] = {
        {"Jmup", "key:J", "no action \"Jmup\" to bind"},
        {"Jump", "key:NoSuchKey", "\"key:NoSuchKey\" names no key input"},
        {"Jump", "mouse:x", "\"mouse:x\" cannot be bound: only keys and buttons can"},
        {"Jump", "touch:jump", "\"touch:jump\" cannot be bound: only keys and buttons can"},
        {"Jump", "joystick:1", "\"joystick:1\" is no \"key:\", \"mouse:\", \"gamepad:\" or \"touch:\" input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(controls.rebind(c.action, c.input).error, c.error);
    }
    // Looked at after all the refusals, so a change left behind by one of them shows here, as does
    // a file written for it.
    EXPECT_EQ(live.entries(), InputBindings::defaults().entries());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/input.json"));
    // Stands after the comparison with the defaults because it works on live, and its message says
    // the rebinding holds for this run although it was not stored.
    EXPECT_EQ(BindingControls(live, "").rebind("Jump", "key:J").error,
              "no data folder: the controls hold for this run only");
}

TEST(Rebinding, AStoredFileNamingUnknownInputsOrActionsIsRefusedWithItsPlace) {
    // Places count from 0. The second case has a good entry before the bad one, so its message
    // must name bindings[1].
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"bindings": [{"input": "key:Nope", "button": "Jump"}]})",
         "input settings: bindings[0]: \"key:Nope\" names no key input"},
        {R"({"bindings": [{"input": "key:J", "button": "Jump"}, {"input": "pad:a", "button": "Jump"}]})",
         "input settings: bindings[1]: \"pad:a\" is no \"key:\", \"mouse:\", \"gamepad:\" or \"touch:\" "
         "input"},
        {R"({"bindings": [{"input": "gamepad:q", "button": "Jump"}]})",
         "input settings: bindings[0]: \"gamepad:q\" names no gamepad input"},
        {R"({"bindings": [{"input": "key:J", "button": "Jmup"}]})",
         "input settings: bindings[0]: the game reads no button \"Jmup\""},
        {R"({"bindings": [{"input": "key:J", "axis": "Forward"}]})",
         "input settings: bindings[0]: the game reads no axis \"Forward\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        InputBindings bindings = InputBindings::defaults();
        std::string error;
        EXPECT_FALSE(bindings.override(c.text, error));
        EXPECT_EQ(error, c.message);
        // A refused text is dropped as a whole: in the second case even the valid key:J entry must
        // not reach the table.
        EXPECT_EQ(bindings.entries(), InputBindings::defaults().entries());
    }
}

TEST(Rebinding, OnlyInputsThatWentDownThisFrameArePressed) {
    InputBindings live = InputBindings::defaults();
    BindingControls controls(live, "");
    controls.note({{"key:A"}, {}});
    EXPECT_EQ(controls.pressedThisFrame(), std::vector<std::string>{"key:A"});
    // Each note is compared with the one before: key:A was already held, so only gamepad:b is new,
    // and the mouse movement is no press.
    controls.note({{"key:A", "gamepad:b"}, {{"mouse:x", 3}}});
    EXPECT_EQ(controls.pressedThisFrame(), std::vector<std::string>{"gamepad:b"});
    controls.note({});
    EXPECT_TRUE(controls.pressedThisFrame().empty());
}

}  // namespace
