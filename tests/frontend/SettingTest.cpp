// The settings panel, the sound manager and the panel switch, on small menus built in the test.
#include <gtest/gtest.h>

#include <string>

#include "frontend/Setting.h"
#include "frontend/SoundManager.h"
#include "frontend/SwitchPanels.h"
#include "platform/Audio.h"
#include "platform/render/Light.h"
#include "platform/render/Render.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/frontend/MenuFixture.h"

namespace skraal::test {
namespace {

// Settings in an empty menu scene ("MainMenu") or elsewhere ("Elsewhere"), of this folder's content.
class SettingTest : public MenuFixture {
  protected:
    SettingTest() : MenuFixture({.contentDir = SKRAAL_TEST_DATA "/content"}) {}
    // A settings panel in the scene of that name; its first activation runs when the panel is shown.
    Skraal::Setting& panel(const std::string& sceneName = "MainMenu") {
        // The scene is loaded before the panel exists, because the first-run branch depends on the
        // scene's name when the panel is activated.
        game.context().scenes().loadNow(sceneName);
        auto& object = world().createObject("pnlSetting");
        // The object stays inactive until its fields are filled. Activation makes the panel read
        // the stored settings and set its buttons, so activating it earlier would run that on
        // missing buttons and sprites.
        object.setActive(false);
        auto& s = object.addComponent<Skraal::Setting>();
        // The off sprite comes first and the on sprite second, while the stored SOUND and MUSIC
        // values run the other way: 0 shows the on sprite and 1 the off sprite.
        s.states = {&off, &on};
        s.btnSound = &button("btnSound", &object);
        s.btnMusic = &button("btnMusic", &object);
        s.btnLow = &button("btnLow", &object);
        s.btnMedium = &button("btnMedium", &object);
        s.btnHigh = &button("btnHigh", &object);
        s.bgSound = &world().createObject("Music");
        s.DirectionalLight = &world().createObject("Sun");
        s.DirectionalLight->addComponent<platform::Light>().type = platform::LightType::Directional;
        s.DirectionalLightSlider = &world().createObject("sldBrightness").addComponent<platform::Slider>();
        object.setActive(true);
        return s;
    }
    platform::Sprite* shown(const platform::Ref<platform::Button>& b) {
        return b->getComponent<platform::Image>()->sprite;
    }
    // Which quality button is marked: "L", "M", "H" for each one showing the selected sprite.
    std::string marked(Skraal::Setting& s) {
        // Each button is tested by itself, so two marked at once would give "LM" and fail, and
        // none marked gives an empty string.
        std::string out;
        if (shown(s.btnLow) == &on) out += "L";
        if (shown(s.btnMedium) == &on) out += "M";
        if (shown(s.btnHigh) == &on) out += "H";
        return out;
    }
    int quality() { return world().render().quality().level(); }

    platform::Sprite off, on;
};

TEST_F(SettingTest, AFreshInstallShowsSoundAndMusicOnAndQualityLow) {
    world().render().quality().setLevel(2);
    Skraal::Setting& s = panel();
    EXPECT_EQ(shown(s.btnSound), &on);
    EXPECT_EQ(shown(s.btnMusic), &on);
    EXPECT_EQ(marked(s), "L");
    EXPECT_EQ(quality(), 0);
    EXPECT_FALSE(store().hasKey("QualityValue")) << "showing is not choosing";
    EXPECT_TRUE(logged("Quality setting 0"));
    EXPECT_TRUE(logged("Sound value True"));
}

TEST_F(SettingTest, TheStoredQualityIsShownAndAppliedAndAnOddValueChangesNothing) {
    const struct {
        int stored;
        const char* marked;
        // Stored values count from 1 and levels from 0, so 2 gives level 1. A stored 0 counts as
        // Low, while 7 and -1 mark no button and leave the level alone.
        int level;
    } cases[] = {{1, "L", 0}, {2, "M", 1}, {3, "H", 2}, {0, "L", 0}, {7, "", 2}, {-1, "", 2}};
    for (const auto& c : cases) {
        store().setInt("QualityValue", c.stored);
        // The level starts at 2 in every pass, so a value that changes nothing ends at 2. Stored 3
        // also ends at 2, and there the "H" mark tells it from an odd value.
        world().render().quality().setLevel(2);
        Skraal::Setting& s = panel();
        EXPECT_EQ(marked(s), c.marked) << c.stored;
        EXPECT_EQ(quality(), c.level) << c.stored;
    }
}

TEST_F(SettingTest, ChoosingAQualityStoresItAndAppliesItAtOnce) {
    Skraal::Setting& s = panel();
    s.btnQualitySetting(3);
    EXPECT_EQ(store().getInt("QualityValue"), 3);
    EXPECT_EQ(marked(s), "H");
    EXPECT_EQ(quality(), 2);
    s.btnQualitySetting(2);
    EXPECT_EQ(marked(s), "M");
    EXPECT_EQ(quality(), 1);
    // 9 names no quality: it replaces the stored 2, but the mark and the level stay as the choice
    // of 2 left them.
    s.btnQualitySetting(9);
    EXPECT_EQ(store().getInt("QualityValue"), 9) << "stored all the same";
    EXPECT_EQ(marked(s), "M");
    EXPECT_EQ(quality(), 1);
}

TEST_F(SettingTest, TogglingSoundTwiceRestoresTheValueAndTheImage) {
    Skraal::Setting& s = panel();
    s.btnSoundSetting();
    EXPECT_EQ(store().getInt("SOUND"), 1) << "1 is off";
    EXPECT_EQ(shown(s.btnSound), &off);
    s.btnSoundSetting();
    EXPECT_EQ(store().getInt("SOUND"), 0);
    EXPECT_EQ(shown(s.btnSound), &on);
}

TEST_F(SettingTest, TogglingMusicHidesAndShowsTheBackgroundMusic) {
    Skraal::Setting& s = panel();
    s.btnMusicSetting();
    EXPECT_EQ(store().getInt("MUSIC"), 1);
    EXPECT_FALSE(s.bgSound->activeSelf());
    EXPECT_EQ(shown(s.btnMusic), &off);
    s.btnMusicSetting();
    EXPECT_EQ(store().getInt("MUSIC"), 0);
    EXPECT_TRUE(s.bgSound->activeSelf());
    EXPECT_EQ(shown(s.btnMusic), &on);
}

TEST_F(SettingTest, TheBrightnessSliderSetsTheDirectionalLight) {
    Skraal::Setting& s = panel();
    s.DirectionalLightSlider->setValue(0.4f);
    // The handler is called directly, so the check does not rest on the slider notifying the
    // panel. The expected intensity is the slider's value plus one: 0.4 gives 1.4.
    s.OnDirectionalLightChange();
    EXPECT_FLOAT_EQ(s.DirectionalLight->getComponent<platform::Light>()->intensity, 1.4f);
}

// Nothing stores 1 under "IsFirstTime" yet; when something does, only the menu applies the first-run
// choices (music and sound switched, quality Low).
TEST_F(SettingTest, TheFirstRunBranchAppliesOnlyInTheMenuAndOnlyWhenDue) {
    const struct {
        const char* scene;
        int firstTime;
        bool applied;
    } cases[] = {
        {"MainMenu", 1, true}, {"MainMenu", 0, false}, {"MainMenu", 2, false}, {"Elsewhere", 1, false}};
    for (const auto& c : cases) {
        // The first case stores 1 under three keys and logs "Here", so store and log are both
        // cleared or the later cases would find its traces. The store is cleared before
        // IsFirstTime is written, or that value would go too.
        store().deleteAll();
        store().setInt("IsFirstTime", c.firstTime);
        game.log().clear();
        panel(c.scene);
        const std::string where = std::string(c.scene) + " " + std::to_string(c.firstTime);
        EXPECT_EQ(logged("Here"), c.applied) << where;
        EXPECT_EQ(store().getInt("MUSIC"), c.applied ? 1 : 0) << where;
        EXPECT_EQ(store().getInt("SOUND"), c.applied ? 1 : 0) << where;
        EXPECT_EQ(store().getInt("QualityValue"), c.applied ? 1 : 0) << where;
    }
}

class SoundManagerTest : public MenuFixture {
  protected:
    SoundManager& manager(const char* name = "SoundManager") {
        auto& object = world().createObject(name);
        object.setActive(false);
        auto& m = object.addComponent<SoundManager>();
        // The manager is never handed this source, so it has to find it on its own object;
        // playing() then reads it through _audioSource.
        object.addComponent<platform::AudioSource>().playOnAwake = false;
        m.buttonSound = &click;
        m.StartGameSound = &start;
        m.bgSound = &world().createObject("Music");
        object.setActive(true);
        return m;
    }
    // Counts the one-shot sounds on the manager's source. No frame runs between the calls in the
    // test, so the count adds up: 1, still 1, then 2.
    int playing(SoundManager& m) { return static_cast<int>(m._audioSource->oneShots().size()); }

    platform::AudioClip click{1000, std::vector<float>(1000)};
    platform::AudioClip start{1000, std::vector<float>(1000)};
};

TEST_F(SoundManagerTest, TheButtonClickFollowsTheSoundSettingAndTheOtherSoundsDoNot) {
    SoundManager& m = manager();
    m.playButtonSound();
    EXPECT_EQ(playing(m), 1);
    // The setting changes while the manager is already running, so the click must read the store
    // at each call and not keep a copy from activation.
    store().setInt("SOUND", 1);
    m.playButtonSound();
    EXPECT_EQ(playing(m), 1) << "sound effects off";
    m.PlayGameStartSound();
    EXPECT_EQ(playing(m), 2) << "only the click asks the setting";
}

TEST_F(SoundManagerTest, MusicSwitchedOffKeepsTheBackgroundMusicOff) {
    store().setInt("MUSIC", 1);
    EXPECT_FALSE(manager().bgSound->activeSelf());
    store().setInt("MUSIC", 0);
    // Each manager gets a Music object of its own, so the one the first manager switched off has
    // no bearing here.
    EXPECT_TRUE(manager("Other").bgSound->activeSelf());
}

TEST_F(SoundManagerTest, TheFirstManagerStaysTheClassWideOne) {
    SoundManager& first = manager();
    manager("Second");
    EXPECT_EQ(SoundManager::_Instance(), &first);
    // The first manager is destroyed and a frame run before the question is asked again, so that
    // the lookup can no longer return it and has to find the second.
    world().destroy(first.gameObject());
    game.frames(1);
    EXPECT_NE(SoundManager::_Instance(), nullptr) << "searched for again";
    EXPECT_EQ(SoundManager::_Instance()->name(), "Second");
}

TEST(SwitchPanels, TheToggleShowsAndHidesTheMenu) {
    TestContext game;
    auto& object = game.world().createObject("tglMenu");
    object.setActive(false);
    auto& toggle = object.addComponent<platform::Toggle>();
    auto& switcher = object.addComponent<SwitchPanels>();
    switcher.Menu = &game.world().createObject("Menu");
    object.setActive(true);
    // Only the toggle is touched and no frame runs before the check, so the change has to reach
    // the menu within setIsOn itself.
    toggle.setIsOn(false);
    EXPECT_FALSE(switcher.Menu->activeSelf());
    toggle.setIsOn(true);
    EXPECT_TRUE(switcher.Menu->activeSelf());
}

}  // namespace
}  // namespace skraal::test
