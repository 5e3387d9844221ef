// UI widgets as a player uses them: presses by the input script, values, panel opacity and lock.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/runtime/ScriptedInput.h"
#include "platform/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/TestContext.h"

namespace {

using namespace platform;

// Records what the widgets call.
class SettingsProbe : public Behaviour {
  public:
    void Quality(int level) { calls.push_back("Quality " + std::to_string(level)); }
    void VSync(bool on) { calls.push_back(std::string("VSync ") + (on ? "on" : "off")); }
    // std::to_string writes six decimals, so the first four characters of "2.000000" give "2.00";
    // that means two decimals only for values from 0 to below 10.
    void Brightness(float v) { calls.push_back("Brightness " + std::to_string(v).substr(0, 4)); }
    std::vector<std::string> calls;
};

}  // namespace

// The strings are the names by which a control's binding and the input script refer to these
// methods, so renaming one here breaks the match with the "Menu" scene and the scripts.
SKRAAL_CLASS(SettingsProbe) {
    c.base<platform::Behaviour>();
    c.method("Quality", &SettingsProbe::Quality);
    c.method("VSync", &SettingsProbe::VSync);
    c.method("Brightness", &SettingsProbe::Brightness);
}

namespace {

// Each test starts from a freshly loaded "Menu" scene. The constructor loads it before looking up
// the probe, which belongs to that scene and must not be used after another load.
class Widgets : public ::testing::Test {
  protected:
    Widgets() : game({std::string(SKRAAL_TEST_DATA) + "/content"}) {
        game.context().scenes().loadNow("Menu");
        probe = game.world().find("Settings")->getComponent<SettingsProbe>();
    }
    template <class T>
    T& at(const char* path) {
        // Neither the object nor the component is checked, so the path must exist in the scene and
        // carry a T; a wrong path dereferences null instead of failing an expectation.
        return *game.world().find(path)->getComponent<T>();
    }
    // The script holds one JSON object per line. Its source only takes effect as frames run, so a
    // test calls this first and then advances the game.
    void play(const std::string& script) {
        game.context().input().addSource(
            std::make_shared<ScriptedInput>(game.world(), ScriptedInput::parse(script, "test input")));
    }
    skraal::test::TestContext game;
    SettingsProbe* probe = nullptr;
};

// The script names only the method; the 3 in "Quality 3" comes from the button's own binding in
// the scene. The second line names a method the button is not bound to, which must leave a log
// line and no call.
TEST_F(Widgets, TheInputScriptPressesAButtonAsAPlayerWould) {
    play(R"({"frame": 1, "send": "/Canvas/pnlMenu/btnHigh", "method": "Quality"})"
         "\n"
         R"({"frame": 2, "send": "/Canvas/pnlMenu/btnHigh", "method": "Retry"})");
    game.frames(3);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Quality 3"}));
    EXPECT_TRUE(game.log().contains(
        "input: \"/Canvas/pnlMenu/btnHigh\" is not a clickable control bound to \"Retry\""));
}

TEST_F(Widgets, ButtonsThatCannotBeUsedIgnorePresses) {
    auto& button = at<Button>("/Canvas/pnlMenu/btnHigh");
    int listened = 0;
    button.addClickListener([&] { ++listened; });
    struct Case {
        const char* why;
        std::function<void()> block, unblock;
    };
    auto& group = at<CanvasGroup>("/Canvas/pnlMenu");
    GameObject& panel = group.gameObject();
    // Each case blocks the button in a single way and undoes it before the next, so a refusal can
    // only come from the case being tested.
    for (const Case& c :
         {Case{"not interactable", [&] { button.interactable = false; }, [&] { button.interactable = true; }},
          Case{"a group above is locked", [&] { group.interactable = false; },
               [&] { group.interactable = true; }},
          Case{"disabled", [&] { button.setEnabled(false); }, [&] { button.setEnabled(true); }},
          Case{"its panel is hidden", [&] { panel.setActive(false); }, [&] { panel.setActive(true); }}}) {
        c.block();
        EXPECT_FALSE(button.click("Quality")) << c.why;
        c.unblock();
    }
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(listened, 0);
    // After the last unblock the same press works, which shows that the refusals above were due to
    // the blocks and not to a button that never worked.
    EXPECT_TRUE(button.click("Quality"));
    EXPECT_EQ(listened, 1);
}

TEST_F(Widgets, ToggleSliderAndDropdownCallWithTheirNewValue) {
    auto& toggle = at<Toggle>("/Canvas/pnlMenu/tglVSync");
    EXPECT_FALSE(toggle.isOn());
    EXPECT_TRUE(toggle.click("VSync"));
    toggle.setIsOn(true);  // no change, no call
    auto& slider = at<Slider>("/Canvas/pnlMenu/sldBrightness");
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    // The range is 0 to 2, so 5 is stored as 2 and the listener hears the clamped value,
    // "Brightness 2.00".
    slider.setValue(5.0f);
    EXPECT_FLOAT_EQ(slider.value(), 2.0f) << "kept in range";
    // Changes the value silently: 0.5 / 2 = 0.25 of the range, and no "Brightness 0.50" appears in
    // the calls checked below.
    slider.setValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    slider.wholeNumbers = true;
    // With whole numbers on, 1.4 is rounded to 1 before the call is made.
    slider.setValue(1.4f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"VSync on", "Brightness 2.00", "Brightness 1.00"}));

    auto& dropdown = at<Dropdown>("/Canvas/pnlMenu/AA");
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(at<Text>("/Canvas/pnlMenu/lblAA").text, "4x") << "the caption shows the chosen option";
    std::vector<int> picked;
    dropdown.addValueChangedListener([&](int v) { picked.push_back(v); });
    dropdown.setValue(9);
    dropdown.setValue(0);
    EXPECT_EQ(picked, (std::vector<int>{0})) << "9 is clamped to 2, which is no change";
    EXPECT_EQ(at<Text>("/Canvas/pnlMenu/lblAA").text, "Off");
}

TEST_F(Widgets, OpacityAndFillStayWithinTheirRange) {
    auto& group = at<CanvasGroup>("/Canvas/pnlMenu");
    // Read before any setAlpha, so 0.5 is the opacity the scene gives the panel's group, reaching
    // the button's image from above.
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(at<Image>("/Canvas/pnlMenu/btnHigh")), 0.5f);
    group.setAlpha(1.7f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    group.setAlpha(-1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(at<Image>("/Canvas/pnlMenu/btnHigh")), 0.0f);
    auto& image = at<Image>("/Canvas/pnlMenu/btnHigh");
    image.setFillAmount(1.2f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    image.setFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
}

TEST_F(Widgets, CopiesKeepTheBindingsAndState) {
    // The binding's target, the "Settings" probe, lies outside the copied button, so the copy has
    // to keep pointing at the same object and pass the same argument, 3. A single recorded call
    // shows that the original was not pressed along with it.
    auto& copy = game.world().instantiate(*game.world().find("/Canvas/pnlMenu/btnHigh"));
    EXPECT_TRUE(copy.getComponent<Button>()->click("Quality"));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Quality 3"}));
}

}  // namespace
