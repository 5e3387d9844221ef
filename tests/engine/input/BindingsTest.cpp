// The table from device inputs to the names the game reads, and a player's changes to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/InputBindings.h"
#include "tests/support/TestContext.h"

namespace {

using skraal::engine::DeviceState;
using skraal::engine::InputBindings;

// Applies one device state to a fresh Input with nothing remembered, so no case sees another's
// values. beginFrame comes after apply, so that a press counts as new in the frame that is read.
platform::Input applied(const InputBindings& bindings, const DeviceState& state) {
    platform::Input input;
    skraal::engine::BoundValues last;
    bindings.apply(state, input, last);
    input.beginFrame(1);
    return input;
}

TEST(InputBindings, KeyboardMouseGamepadAndTouchGiveTheSameNames) {
    // A state has two parts: the inputs held down, by name, and the inputs with a value, such as
    // sticks and mouse movement.
    struct Case {
        const char* what;
        DeviceState state;
        const char* axis;
        float value;
    };
    InputBindings bindings = InputBindings::defaults();
    // Values are scaled and summed per axis: W gives 1 and S gives -1, so both together give 0. A
    // mouse movement of 20 becomes 2, a factor of 0.1, while mouse y and the stick's y also change
    // sign, so that up is positive.
    for (const Case& c : {
             Case{"W walks forward", {{"key:W"}, {}}, "Vertical", 1},
             Case{"W and S cancel", {{"key:W", "key:S"}, {}}, "Vertical", 0},
             Case{"A walks left", {{"key:A"}, {}}, "Horizontal", -1},
             Case{"stick up walks forward", {{}, {{"gamepad:lefty", -0.8f}}}, "Vertical", 0.8f},
             Case{"touch stick", {{}, {{"touch:move.x", 0.5f}}}, "Horizontal", 0.5f},
             Case{"mouse right looks right", {{}, {{"mouse:x", 20}}}, "Mouse X", 2},
             Case{"mouse down looks down", {{}, {{"mouse:y", 10}}}, "Mouse Y", -1},
             Case{"arrow right on the pad", {{"key:Right"}, {}}, "DpadX", 1},
             Case{"trigger leans", {{}, {{"gamepad:righttrigger", 0.7f}}}, "RightTrigger", 0.7f},
         })
        EXPECT_NEAR(applied(bindings, c.state).axisRaw(c.axis), c.value, 1e-5f) << c.what;

    struct Press {
        const char* input;
        const char* button;
    };
    // Three kinds of device reach Jump, each tested alone, so one working input can't hide another
    // that is unbound.
    for (Press p :
         {Press{"key:Space", "Jump"}, Press{"gamepad:a", "Jump"}, Press{"touch:jump", "Jump"},
          Press{"key:Left Shift", "Sprint"}, Press{"mouse:left", "WeaponShoot"}, Press{"key:Escape", "Pause"},
          Press{"key:Tab", "Inventary"}, Press{"touch:submit", "Submit"}}) {
        platform::Input input = applied(bindings, {{p.input}, {}});
        EXPECT_TRUE(input.button(p.button)) << p.input;
        // Nothing was held before, so the press is new in this frame as well as held.
        EXPECT_TRUE(input.buttonDown(p.button)) << p.input;
    }
    // These keys are read under their own names, without the "key:" prefix of the device input.
    for (const char* key : {"X", "Z", "L", "E", "Q", "P"})
        EXPECT_TRUE(applied(bindings, {{std::string("key:") + key}, {}}).key(key)) << key;
}

TEST(InputBindings, ASettingsTextReplacesOrUnbindsDeviceInputs) {
    InputBindings bindings = InputBindings::defaults();
    std::string error;
    // Three kinds of change in one text: a new input, an input unbound through "none", and an
    // input bound again with another scale.
    ASSERT_TRUE(bindings.override(R"({"bindings": [{"input": "key:J", "button": "Jump"},
                                                  {"input": "key:Space", "button": "none"},
                                                  {"input": "key:W", "axis": "Vertical", "scale": -1}]})",
                                  error))
        << error;
    EXPECT_TRUE(applied(bindings, {{"key:J"}, {}}).button("Jump"));
    EXPECT_FALSE(applied(bindings, {{"key:Space"}, {}}).button("Jump"));
    // The new entry replaces the default one for W. If it were added instead, 1 and -1 would
    // cancel to 0.
    EXPECT_FLOAT_EQ(applied(bindings, {{"key:W"}, {}}).axisRaw("Vertical"), -1.0f);
    EXPECT_TRUE(applied(bindings, {{"gamepad:a"}, {}}).button("Jump")) << "other inputs keep their names";
}

TEST(InputBindings, BadSettingsAreRefusedWithTheirPlaceAndChangeNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The whole message is compared, including the index of the entry at fault. In the fourth case
    // entry 0 is good and entry 1 is not, so the good one must not be applied either.
    for (Case c :
         {Case{"not json",
               "input settings: not valid JSON at column 1 ('not json'): syntax error while parsing value - "
               "invalid literal"},
          Case{"[]", "input settings: expected {\"bindings\": [...]}"},
          Case{R"({"bindings": [{"button": "Jump"}]})",
               "input settings: bindings[0]: expected an object with an \"input\" text"},
          Case{R"({"bindings": [{"input": "key:J", "button": "Jump"}, {"input": "key:K"}]})",
               "input settings: bindings[1]: expected exactly one of \"axis\", \"button\", \"key\""},
          Case{R"({"bindings": [{"input": "key:K", "axis": "Vertical", "scale": "x"}]})",
               "input settings: bindings[0]: \"scale\" must be a number"}}) {
        InputBindings bindings = InputBindings::defaults();
        std::string error;
        EXPECT_FALSE(bindings.override(c.text, error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(bindings.entries().size(), InputBindings::defaults().entries().size());
        // The count above would miss an entry swapped for another. J isn't bound to Jump by
        // default, so it shows whether part of a refused text got through.
        EXPECT_FALSE(applied(bindings, {{"key:J"}, {}}).button("Jump")) << c.text;
    }
}

TEST(InputBindings, TheSettingsFileIsOptional) {
    skraal::test::TempDir dir;
    InputBindings bindings = InputBindings::defaults();
    std::string error;
    // The file doesn't exist yet; that is a success and leaves the defaults in place.
    EXPECT_TRUE(bindings.overrideFromFile(dir.path() + "/input.json", error));
    std::ofstream(dir.path() + "/input.json") << "{";
    EXPECT_FALSE(bindings.overrideFromFile(dir.path() + "/input.json", error));
    // The error begins with the path of the file, ahead of what is wrong in it.
    EXPECT_EQ(error.rfind(dir.path() + "/input.json: ", 0), 0u) << error;
}

// A folder, or a link to itself that the system cannot even look at: refused by name, never taken as absent.
TEST(InputBindings, ASettingsFileThatCannotBeReadIsRefusedByName) {
    skraal::test::TempDir dir;
    const std::string file = dir.path() + "/input.json";
    // Each row pairs a way to make the bad file with the expected reason. The lambdas capture
    // nothing, so they convert to plain function pointers.
    for (auto [make, says] : std::initializer_list<std::pair<void (*)(const std::string&), const char*>>{
             {[](const std::string& f) { std::filesystem::create_directory(f); },
              "cannot be read (it is a folder)"},
             {[](const std::string& f) { std::filesystem::create_symlink("input.json", f); },
              "cannot be read (Too many levels of symbolic links)"}}) {
        // Does nothing in the first round; in the second it removes the empty folder, which would
        // keep the link from being made.
        std::filesystem::remove(file);
        make(file);
        InputBindings bindings = InputBindings::defaults();
        std::string error;
        EXPECT_FALSE(bindings.overrideFromFile(file, error)) << says;
        EXPECT_EQ(error, file + ": " + says);
        EXPECT_EQ(bindings.entries().size(), InputBindings::defaults().entries().size());
    }
}

}  // namespace

namespace {

TEST(InputBindings, IdleDevicesLeaveWhatTheInputScriptSetAndAChangeOverridesIt) {
    InputBindings bindings = InputBindings::defaults();
    platform::Input input;
    // Carries what the devices last gave from one apply to the next, so it has to be the same
    // object throughout the test.
    skraal::engine::BoundValues last;
    bindings.apply({}, input, last);
    input.setAxis("Vertical", 1.0f);  // the script walks forward
    input.setButton("Jump", true);
    // The devices are as idle as in the call before, so nothing is written and the script's values
    // stay.
    bindings.apply({}, input, last);
    EXPECT_FLOAT_EQ(input.axisRaw("Vertical"), 1.0f);
    EXPECT_TRUE(input.button("Jump"));

    // S moves the device's value from 0 to -1, and that change is written over the script's 1.
    bindings.apply({{"key:S"}, {}}, input, last);
    EXPECT_FLOAT_EQ(input.axisRaw("Vertical"), -1.0f) << "a key pressed on the device wins";
    // The release changes it from -1 back to 0, which is written as well; the script's earlier 1
    // doesn't return.
    bindings.apply({}, input, last);
    EXPECT_FLOAT_EQ(input.axisRaw("Vertical"), 0.0f) << "and its release is written too";
}

// The player's look speeds act per kind of device: mouse and touch drags on the pointer's, the right
// stick on the sticks'; walking and the wheel keep their designed scale.
TEST(InputBindings, LookSpeedsScaleThePointerAndTheSticksApart) {
    // For example, mouse x 10 gives 1 by design and 2 at pointer speed 2; the right stick at 0.5
    // gives 0.75 and, at stick speed 0.5, 0.375. The left stick and the wheel have the same value
    // in both columns.
    const struct {
        const char* input;
        const char* axis;
        float value;
        float designed;  // the axis at the designed speeds
        float tuned;     // with the pointer at 2 and the sticks at 0.5
    } cases[] = {
        {"mouse:x", "Mouse X", 10, 1.0f, 2.0f},
        {"mouse:y", "Mouse Y", 10, -1.0f, -2.0f},
        {"touch:look.x", "Mouse X", 10, 1.0f, 2.0f},
        {"gamepad:rightx", "Mouse X", 0.5f, 0.75f, 0.375f},
        {"gamepad:righty", "Mouse Y", 0.5f, -0.75f, -0.375f},
        {"gamepad:leftx", "Horizontal", 0.5f, 0.5f, 0.5f},
        {"mouse:wheel", "Mouse ScrollWheel", 1, 0.1f, 0.1f},
    };
    const InputBindings bindings = InputBindings::defaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Each pass has its own Input and remembered values, so the tuned speeds can't leak into
        // the next case.
        for (bool tuned : {false, true}) {
            platform::Input input;
            // The first number is the pointer's speed, the second the sticks'. It is set before
            // apply, which scales the values as it writes them.
            if (tuned) input.setLookSpeed({2.0f, 0.5f});
            skraal::engine::BoundValues last;
            bindings.apply({{}, {{c.input, c.value}}}, input, last);
            input.beginFrame(1);
            EXPECT_FLOAT_EQ(input.axisRaw(c.axis), tuned ? c.tuned : c.designed);
        }
    }
}

}  // namespace
