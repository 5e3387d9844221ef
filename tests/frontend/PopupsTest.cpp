// The pop-up service, the exit panel, the UI fade and the link button.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontend/GenericPopup.h"
#include "frontend/Noct_OpenLinkOnClick.h"
#include "frontend/Noct_UIFade.h"
#include "frontend/popupExit.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Steps a simulated world frame by frame and checks which panels are active, what they say and
// what reaches the log. service() builds the pop-up service and leaves panel and effect pointing
// at the parts the tests watch, so it has to run before either is read. Game time moves only when
// a test runs frames, either through seconds() or with its own step. The exit panel, the fade and
// the link button need no service, and each test builds its own object for them.
class PopupsTest : public ::testing::Test {
  protected:
    platform::World& world() { return game.world(); }

    // A service with one "complete" pop-up whose panel has a heading, a text, an OK button and an effect.
    GenericPopup& service() {
        platform::GameObject& object = world().createObject("Popups");
        // Held inactive while it is wired, so that the service starts up, and hides its panels,
        // only once all its fields are set.
        object.setActive(false);
        auto& popups = object.addComponent<GenericPopup>();
        popups.startAudioSource = &object.addComponent<platform::AudioSource>();
        panel = &world().createObject("pnlComplete", &object.transform());
        Popup popup;
        popup.popupName = "complete";
        popup.panel = panel;
        popup.heading = &world().createObject("Heading", &panel->transform()).addComponent<platform::Text>();
        popup.description = &world().createObject("Text", &panel->transform()).addComponent<platform::Text>();
        popup.btn_ok = &world().createObject("btnOk", &panel->transform()).addComponent<platform::Button>();
        effect = &world().createObject("Sparkles", &object.transform());
        effect->setActive(false);
        popup.additionalObjs = {effect};
        popup.audio = &clip;
        // The default entry in front has no name and no panel. Start-up and lookup both have to
        // get past it to reach "complete" at index 1.
        popups.popups = {Popup{}, popup};
        object.setActive(true);
        return popups;
    }
    // Runs ten frames of 0.1 s per second asked for; the cast drops any remainder. 2.9f gives 29
    // frames, 0.2f gives 2.
    float seconds(float s) {
        game.frames(static_cast<int>(s * 10), 0.1f);
        return s;
    }

    TestContext game;
    platform::AudioClip clip{1000, std::vector<float>(1000)};
    // Null, like effect, until service() has run.
    platform::GameObject* panel = nullptr;
    platform::GameObject* effect = nullptr;
};

TEST_F(PopupsTest, APopupShowsItsTextsAndStaysUpUntilOk) {
    GenericPopup& popups = service();
    EXPECT_EQ(GenericPopup::instance.get(), &popups);
    EXPECT_FALSE(panel->activeSelf()) << "panels start hidden";
    // The last argument decides about closing: false leaves the panel up, true has it hidden after
    // three seconds.
    EXPECT_TRUE(popups.ShowPopup("complete", "Sorry", "Ad not available", false));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform().find("Heading")->gameObject().getComponent<platform::Text>()->text, "Sorry");
    EXPECT_EQ(panel->transform().find("Text")->gameObject().getComponent<platform::Text>()->text,
              "Ad not available");
    // Fifty frames, well past the three seconds after which a self-closing pop-up would be gone.
    seconds(5);
    EXPECT_TRUE(panel->activeSelf()) << "no automatic close";
    // The fixture gives the button no handler, so a press that closes the panel shows that the
    // service wired it.
    ASSERT_TRUE(panel->transform().find("btnOk")->gameObject().getComponent<platform::Button>()->press());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PopupsTest, DisablePopupHidesItAfterThreeSeconds) {
    service().ShowPopup("complete", "Congratulations", "You got 100", true);
    // 29 frames stop just short of the three seconds; the two after them bring the total to 3.1 s.
    seconds(2.9f);
    EXPECT_TRUE(panel->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PopupsTest, TheEffectShowsWithTheFirstShowingOnly) {
    GenericPopup& popups = service();
    popups.ShowPopup("complete", "a", "b", false);
    EXPECT_TRUE(effect->activeSelf());
    // A Ref turns false when its object is destroyed, while the raw pointer in effect would
    // dangle. After the next step only the Ref may be asked.
    platform::Ref<platform::GameObject> shown = effect;
    seconds(1.1f);
    EXPECT_FALSE(shown) << "destroyed a second later";
    // The entry still lists the destroyed effect, so this call has to pass over it and yet report
    // success.
    EXPECT_TRUE(popups.ShowPopup("complete", "a", "b", false)) << "the second showing has no effect to show";
}

TEST_F(PopupsTest, AnUnknownNameOrAnEntryNamedNullShowsNothing) {
    GenericPopup& popups = service();
    // Neither name belongs to one of the two entries the fixture sets up, so both take the refusal
    // path: false returned, a log line, no panel.
    for (const char* name : {"reward", "null"}) {
        EXPECT_FALSE(popups.ShowPopup(name, "a", "b", false)) << name;
        EXPECT_TRUE(game.log().contains(std::string("popup ") + name + " not available.")) << name;
    }
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PopupsTest, TheSoundPlaysOnlyWhenSoundIsStoredAsOne) {
    GenericPopup& popups = service();
    for (auto [stored, heard] : {std::pair{0, false}, std::pair{2, false}, std::pair{1, true}}) {
        world().prefs().setInt("Sound", stored);
        // Silences what an earlier round may have started, so that isPlaying() speaks for this
        // showing alone.
        popups.startAudioSource->stop();
        popups.ShowPopup("complete", "a", "b", false);
        EXPECT_EQ(popups.startAudioSource->isPlaying(), heard) << "Sound = " << stored;
    }
}

TEST_F(PopupsTest, TheServiceSurvivesASceneLoad) {
    service();
    // Loading replaces the running scene, so the service and the panel below it last only if they
    // are kept across loads.
    game.context().scenes().loadNow("GamePlay");
    ASSERT_TRUE(GenericPopup::instance);
    EXPECT_TRUE(GenericPopup::instance->ShowPopup("complete", "a", "b", false));
}

TEST_F(PopupsTest, TheExitPanelShowsOneOfItsTextsAndItsButtonsQuitOrHide) {
    platform::GameObject& object = world().createObject("pnlExit");
    object.setActive(false);
    auto& exit = object.addComponent<popupExit>();
    exit.descritions = {"Leaving so soon?", "The island waits.", "One more night?"};
    exit.showRandomDescriptions = true;
    exit.descriptionText = &object.addComponent<platform::Text>();
    std::set<std::string> seen;
    // A text is chosen at each activation, and btnNo() deactivates the panel so that the next
    // round is a new one. With even, independent picks, the chance that 60 rounds miss one of
    // three texts is about 3 * (2/3)^60, below one in a billion.
    for (int i = 0; i < 60; ++i) {
        object.setActive(true);
        seen.insert(exit.descriptionText->text);
        exit.btnNo();
        EXPECT_FALSE(object.activeSelf());
    }
    // Equality also rules out a round that showed a text from outside the list.
    EXPECT_EQ(seen, std::set<std::string>(exit.descritions.begin(), exit.descritions.end()));
    EXPECT_FALSE(world().device().quitRequested());
    exit.btnYes();
    EXPECT_TRUE(world().device().quitRequested());
}

TEST_F(PopupsTest, AFadeTakesTwoThirdsOfASecondOfGameTime) {
    platform::GameObject& object = world().createObject("FiregunHUD");
    auto& group = object.addComponent<platform::CanvasGroup>();
    group.setAlpha(0);
    auto& fade = object.addComponent<Noct_UIFade>();
    fade.FadeIn();
    // A full fade is 20 frames of 1/30 s, or 0.05 of alpha a frame, so 19 frames give 0.95.
    game.frames(19, 1.0f / 30);
    EXPECT_NEAR(group.alpha(), 0.95f, 1e-4f);
    // The twentieth frame reaches 1. One more takes up rounding and shows that the alpha is held
    // at exactly 1.
    game.frames(2, 1.0f / 30);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(fade.TextIn) << "the direction stays set";
    fade.FadeOut();
    game.context().time().setTimeScale(0);
    game.frames(10, 1.0f / 30);
    EXPECT_EQ(group.alpha(), 1.0f) << "game time stands still";
    game.context().time().setTimeScale(1);
    // Counted from the moment time runs again; the ten frames at scale 0 contributed nothing.
    game.frames(21, 1.0f / 30);
    EXPECT_EQ(group.alpha(), 0.0f);
}

TEST_F(PopupsTest, ALinkOpensAtOnceOrAfterItsDelay) {
    platform::GameObject& object = world().createObject("btnMoreGames");
    auto& link = object.addComponent<Noct_OpenLinkOnClick>();
    link.URL = "https://example.org/skraal";
    // No frame runs before the check, so without a delay the link has to open inside this call.
    link.StartLink();
    EXPECT_TRUE(game.log().contains("opening \"https://example.org/skraal\""));
    // Without this the first opening would still be in the log and would satisfy or spoil the
    // checks below.
    game.log().clear();
    link.Delay = 2;
    link.StartLink();
    seconds(1.9f);
    EXPECT_FALSE(game.log().contains("opening \"https://example.org/skraal\""));
    seconds(0.2f);
    EXPECT_TRUE(game.log().contains("opening \"https://example.org/skraal\""));
}

}  // namespace
}  // namespace skraal::test
