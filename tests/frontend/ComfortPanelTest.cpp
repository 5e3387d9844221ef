// The comfort and controls page of the pause menu's options (content/templates/ComfortSettings.json):
// it opens from the options, shows the stored choices, stores a change at once and applies it to the
// running view, and goes back to the designed values on "reset to defaults".
#include <gtest/gtest.h>

#include <string>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/ComfortSettings.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/VoiceSettings.h"
#include "engine/input/BindingControls.h"
#include "platform/Audio.h"
#include "platform/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/frontend/PauseRig.h"

namespace skraal::test {
namespace {

// Parts are addressed by the preference key of their setting: the control sits under Page at the
// key's name, and its displayed text is the child called Value. The tests can therefore check the
// store, the control and the text with one string.
class ComfortPanelTest : public PauseRig {
  protected:
    static constexpr const char* kPanel = "Menu/Options/ComfortSettings";
    platform::GameObject& panelPart(const std::string& path) {
        return menuPart(std::string(kPanel) + "/" + path);
    }
    // The part must exist and carry a slider, as the component is dereferenced unchecked.
    platform::Slider& slider(const std::string& key) {
        return *panelPart("Page/" + key).getComponent<platform::Slider>();
    }
    std::string shown(const std::string& key) {
        return panelPart("Page/" + key + "/Value").getComponent<platform::Text>()->text;
    }
    // Opens the pause menu and the comfort page from its button, as a player does.
    void openPage() {
        press("Pause");
        ASSERT_TRUE(menuPart("Menu/Options/btnComfort").getComponent<platform::Button>()->press());
        // One frame lets the page come up before its visibility is checked. Preferences set before
        // openPage() are what the controls then show.
        game.frames(1);
        ASSERT_TRUE(panelPart("Page").activeInHierarchy());
    }
    platform::Camera& view() { return *platform::Camera::main(); }
};

// Three keys are stored beforehand and the others left unset, so the table covers stored values, a
// stored value out of range and defaults.
TEST_F(ComfortPanelTest, TheSlidersTakeTheRangesOfTheirSettingsAndShowTheStoredChoices) {
    world().prefs().setInt("FieldOfView", 85);
    world().prefs().setInt("HeadBobScale", 250);  // an edited store
    world().prefs().setInt("InvertLook", 1);
    openPage();
    // HeadBobScale was stored as 250 but shows the top of its range, 100. The field of view is a
    // bare number, the scales carry a percent sign, and the caption size turns its steps into
    // words, 2 being Medium.
    const struct {
        const char* key;
        float minimum, maximum, value;
        const char* text;
    } cases[] = {
        {"FieldOfView", 60, 110, 85, "85"},         {"HeadBobScale", 0, 100, 100, "100%"},
        {"CameraShakeScale", 0, 100, 100, "100%"},  {"MouseSensitivity", 10, 300, 100, "100%"},
        {"StickSensitivity", 10, 300, 100, "100%"}, {"CaptionSize", 1, 3, 2, "Medium"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(slider(c.key).minValue, c.minimum);
        EXPECT_EQ(slider(c.key).maxValue, c.maximum);
        EXPECT_EQ(slider(c.key).value(), c.value);
        EXPECT_EQ(shown(c.key), c.text);
    }
    EXPECT_TRUE(panelPart("Page/InvertLook").getComponent<platform::Toggle>()->isOn());
    // Captions has no stored value here, so this is the default, off.
    EXPECT_FALSE(panelPart("Page/Captions").getComponent<platform::Toggle>()->isOn());
    EXPECT_EQ(shown("InvertLook"), "On");
    EXPECT_EQ(shown("Captions"), "Off");
    EXPECT_TRUE(game.log().contains("ComfortSettings: stored HeadBobScale 250 is outside 0..100; using 100"));
}

TEST_F(ComfortPanelTest, AChangeIsStoredLoggedAndDrawnAtOnceAndAZoomKeepsIt) {
    openPage();
    // The slider passes on a fraction, but the setting is a whole number: 90.4 is stored, shown
    // and logged as 90.
    slider("FieldOfView").setValue(90.4f);
    EXPECT_EQ(world().prefs().getInt("FieldOfView"), 90);
    EXPECT_EQ(shown("FieldOfView"), "90");
    EXPECT_TRUE(game.log().contains("Comfort setting FieldOfView = 90"));
    EXPECT_FLOAT_EQ(view().drawnFieldOfView(), 90) << "shown while the menu is still open";

    // Both toggles start off, as nothing was stored, so one press each stores 1.
    panelPart("Page/InvertLook").getComponent<platform::Toggle>()->press();
    EXPECT_EQ(world().prefs().getInt("InvertLook"), 1);
    panelPart("Page/Captions").getComponent<platform::Toggle>()->press();
    EXPECT_EQ(world().prefs().getInt("Captions"), 1);
    EXPECT_EQ(shown("Captions"), "On");
    slider("CaptionSize").setValue(3);
    EXPECT_EQ(shown("CaptionSize"), "Large");

    ASSERT_TRUE(panelPart("Page/btnCloseComfort").getComponent<platform::Button>()->press());
    EXPECT_FALSE(panelPart("Page").activeSelf());
    press("Pause");
    // The zoom works on the designed angles, 60 at rest and 40 zoomed, and knows nothing of the
    // player's choice of 90. The camera applies that choice when drawing, so 40 is drawn as 40 *
    // 90 / 60 = 60.
    zoom->normal = 60;
    zoom->zoom = 40;
    zoom->smooth = 10;
    zoom->isZoomed = true;
    // The angle approaches its target over many frames, so the test allows 120 and compares with a
    // tolerance. The drawn angle gets a wider one because the factor 90 / 60 enlarges any
    // remaining difference.
    game.frames(120);
    EXPECT_NEAR(view().fieldOfView, 40, 0.1f);
    EXPECT_NEAR(view().drawnFieldOfView(), 60, 0.2f) << "the zoom narrows the chosen view in proportion";
    zoom->isZoomed = false;
    game.frames(120);
    EXPECT_FLOAT_EQ(view().drawnFieldOfView(), 90);
    // Zooming in and out must not write to the player's stored choice.
    EXPECT_EQ(world().prefs().getInt("FieldOfView"), 90);
}

TEST_F(ComfortPanelTest, ResetToDefaultsBringsBackTheGameAsDesigned) {
    // Values away from their defaults are written before the page opens, so the reset has
    // something to undo both in the store and on the controls.
    ComfortSettings::write(comfort::FieldOfView, 110);
    ComfortSettings::write(comfort::HeadBob, 0);
    ComfortSettings::write(comfort::InvertLook, 1);
    world().prefs().setInt("MUSIC", 1);
    world().prefs().setInt("QualityValue", 3);
    openPage();
    ASSERT_TRUE(panelPart("Page/btnResetComfort").getComponent<platform::Button>()->press());
    EXPECT_EQ(ComfortSettings::read(comfort::FieldOfView), 60);
    EXPECT_EQ(ComfortSettings::read(comfort::HeadBob), 100);
    EXPECT_FALSE(ComfortSettings::enabled(comfort::InvertLook));
    // The open page must follow the reset too, not just the store: slider, text, toggle and the
    // drawn view are each checked.
    EXPECT_EQ(slider("FieldOfView").value(), 60);
    EXPECT_EQ(shown("HeadBobScale"), "100%");
    EXPECT_FALSE(panelPart("Page/InvertLook").getComponent<platform::Toggle>()->isOn());
    EXPECT_FLOAT_EQ(view().drawnFieldOfView(), 60);
    EXPECT_TRUE(game.log().contains("Comfort settings reset to defaults"));
    EXPECT_EQ(world().prefs().getInt("MUSIC"), 1) << "the sound, music and quality keys are not the page's";
    EXPECT_EQ(world().prefs().getInt("QualityValue"), 3);
}

// The controls page with the devices' rebinding: a row per action, a press binds it, what it took is shown,
// and input.json holds the result for the next start.
TEST_F(ComfortPanelTest, TheControlsPageRebindsWithAPressAndShowsWhatItTook) {
    // The file lies in the test's own data directory; the rebinding writes it, and the later part
    // of the test reads it back as the next start would.
    const std::string file = game.dataDir() + "/input.json";
    engine::InputBindings live = engine::InputBindings::defaults();
    auto controls = std::make_shared<engine::BindingControls>(live, file);
    input().setControls(controls);
    openPage();
    ASSERT_TRUE(panelPart("Page/btnControls").getComponent<platform::Button>()->press());
    ASSERT_TRUE(panelPart("Controls").activeInHierarchy());
    EXPECT_FALSE(panelPart("Page").activeSelf());
    // This is a copy of the actions taken before any rebinding. Rows on the page follow its order,
    // so an index here is also the row's number.
    const auto actions = controls->actions();
    // Finds the row by the action's label rather than by a fixed number, so the test does not
    // depend on the order of the actions. An unknown label yields a path that matches no row.
    const auto rowOf = [&](const std::string& label) {
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i].label == label) return "Controls/Rows/Row" + std::to_string(i);
        return std::string("no row");
    };
    const auto label = [&](const std::string& action) {
        return panelPart(rowOf(action) + "/Label").getComponent<platform::Text>()->text;
    };
    const auto status = [&](const char* part) {
        return panelPart(std::string("Controls/") + part).getComponent<platform::Text>()->text;
    };
    EXPECT_EQ(label("Jump"), "Jump:  Space  |  gamepad:a");
    EXPECT_EQ(label("Submit"), "Submit:  E, Return  |  gamepad:y");

    // Pressing a row only starts the wait for a press; nothing is bound until the controls are
    // told of one.
    ASSERT_TRUE(panelPart(rowOf("Jump")).getComponent<platform::Button>()->press());
    EXPECT_EQ(status("Status"), "Press a key or button for Jump (Escape cancels)");
    // Stands in for the device reporting E held down. The page picks it up in the frames that
    // follow.
    controls->note({{"key:E"}, {}});
    game.frames(2);
    EXPECT_EQ(status("Status"), "Jump is now key:E");
    // E belonged to Submit, so it moves: Submit keeps Return, and Jump loses Space. The gamepad
    // half of both bindings is untouched, as a key was pressed.
    EXPECT_EQ(status("Conflicts"), "key:E was taken from Submit");
    EXPECT_EQ(label("Jump"), "Jump:  E  |  gamepad:a");
    EXPECT_EQ(label("Submit"), "Submit:  Return  |  gamepad:y");
    EXPECT_TRUE(game.log().contains("Controls: Jump bound to key:E"));

    // Fresh defaults overlaid with the written file reproduce the bindings a new start would have,
    // independent of the live object.
    engine::InputBindings nextStart = engine::InputBindings::defaults();
    std::string error;
    ASSERT_TRUE(nextStart.overrideFromFile(file, error)) << error;
    EXPECT_EQ(engine::BindingControls(nextStart, "").actions()[0].label, actions[0].label);
    platform::Input pressed;
    engine::BoundValues last;
    // Feeds a held E through the reloaded bindings into a separate input, and beginFrame makes it
    // readable. Jump must respond and Submit must not, which proves that the file also recorded
    // the loss.
    nextStart.apply({{"key:E"}, {}}, pressed, last);
    pressed.beginFrame(1);
    EXPECT_TRUE(pressed.button("Jump")) << "honoured on the next start";
    EXPECT_FALSE(pressed.button("Submit"));

    // Escape is itself the key of Pause, yet while a row waits it means cancel, so the binding has
    // to read as before.
    ASSERT_TRUE(panelPart(rowOf("Pause")).getComponent<platform::Button>()->press());
    controls->note({{"key:Escape"}, {}});
    game.frames(2);
    EXPECT_EQ(label("Pause"), "Pause:  Escape  |  gamepad:start") << "Escape cancels";

    ASSERT_TRUE(panelPart("Controls/btnResetControls").getComponent<platform::Button>()->press());
    EXPECT_EQ(label("Jump"), "Jump:  Space  |  gamepad:a");
    // Compares the complete set of bindings with the defaults, since the labels above cover only
    // some of the actions.
    EXPECT_EQ(live.entries(), engine::InputBindings::defaults().entries());
    ASSERT_TRUE(panelPart("Controls/btnCloseControls").getComponent<platform::Button>()->press());
    EXPECT_TRUE(panelPart("Page").activeSelf());
    // The controls were built on bindings local to this test, so the input has to let go of them
    // before those go out of scope.
    input().setControls(nullptr);
}

TEST_F(ComfortPanelTest, WithoutDevicesTheControlsPageSaysSoAndListsNothing) {
    // No controls are set on the input here, which is the state without devices.
    openPage();
    ASSERT_TRUE(panelPart("Page/btnControls").getComponent<platform::Button>()->press());
    EXPECT_EQ(panelPart("Controls/Status").getComponent<platform::Text>()->text,
              "Controls can be changed once a keyboard, mouse or gamepad is attached");
    EXPECT_EQ(menuPart(std::string(kPanel) + "/Controls/Rows").transform().children().size(), 1u)
        << "only the hidden row to copy";
}

// The volumes multiply: the master with music (on objects tagged "Music") or effects, then the pause
// menu's volume; a source's own volume stays as designed.
TEST_F(ComfortPanelTest, TheVolumesScaleMusicAndEffectsApartOnTopOfThePauseMenusVolume) {
    platform::GameObject& music = world().createObject("Music");
    // The tag decides which slider applies; the other source has none and counts as an effect.
    music.setTag("Music");
    auto& tune = music.addComponent<platform::AudioSource>();
    tune.volume = 0.8f;
    auto& steps = world().createObject("Steps").addComponent<platform::AudioSource>();
    openPage();
    slider("MasterVolume").setValue(50);
    slider("MusicVolume").setValue(40);
    slider("EffectsVolume").setValue(100);
    EXPECT_EQ(shown("MusicVolume"), "40%");
    // The sliders reach the sources in the next frame: music gets 0.5 * 0.4 = 0.2, effects 0.5 * 1
    // = 0.5.
    game.frames(1);
    EXPECT_FLOAT_EQ(tune.playerVolume, 0.2f);
    EXPECT_FLOAT_EQ(steps.playerVolume, 0.5f);
    EXPECT_FLOAT_EQ(tune.volume, 0.8f);

    // The pause menu's volume acts on the listener, not on the sources, so it shows up only in the
    // gain computed from the audio frame.
    pause().UpdateVolume(0.5f);
    // The world hands out the platform's audio interface; the frame with the listener's state is
    // available only on the engine's service.
    auto* audio = dynamic_cast<engine::AudioService*>(&world().audio());
    ASSERT_NE(audio, nullptr);
    const engine::AudioFrame frame = audio->frame();
    const float listener = engine::listenerSettings(frame.ear, frame.volume, frame.muted).gain;
    // The heard gain is the listener's times the voice's: 0.8 * 0.2 * 0.5 = 0.08 for the music,
    // and 0.5 * 0.5 = 0.25 for the steps, whose own volume was left alone.
    EXPECT_FLOAT_EQ(listener * engine::voiceSettings(tune, engine::VoiceLayer::Flat).gain,
                    0.8f * 0.2f * 0.5f);
    EXPECT_FLOAT_EQ(listener * engine::voiceSettings(steps, engine::VoiceLayer::Flat).gain, 0.5f * 0.5f);
}

}  // namespace
}  // namespace skraal::test
