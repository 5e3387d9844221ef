#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/Noct_InteractObject.h"
#include "inventory/Noct_Note.h"
#include "platform/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "player/FirstPersonController.h"
#include "player/Noct_MouseLook.h"
#include "tests/player/HandRig.h"

namespace skraal::test {
namespace {

// Stands in for the fader of a note's panel.
class PanelFade : public platform::Behaviour {
  public:
    // Sets the alpha at once instead of over time, so a test can check the panel right after the
    // press.
    void FadeIn() { getComponent<platform::CanvasGroup>()->setAlpha(1); }
    void FadeOut() { getComponent<platform::CanvasGroup>()->setAlpha(0); }
};

// Stands in for a security monitor and a sound object: records what the hand asks of them.
class WorkedObject : public platform::Behaviour {
  public:
    // Kept in call order, so comparing the whole list also catches a repeated, missing or swapped
    // call.
    std::vector<std::string> calls;
    void StartCam() { calls.push_back("StartCam"); }
    void EndCam() { calls.push_back("EndCam"); }
    void PlaySound() { calls.push_back("PlaySound"); }
};

}  // namespace
}  // namespace skraal::test

// The registration stands at file scope, which is why the namespaces are closed before it and
// opened again after it. The unnamed namespace does not get in the way, since its types can still
// be named through skraal::test within this source.
SKRAAL_CLASS_AS(skraal::test::PanelFade, "PanelFade") {
    c.base<platform::Behaviour>();
    // The string is the name a caller looks up, so it has to stay as it is even if the C++ method
    // is renamed.
    c.method("FadeIn", &skraal::test::PanelFade::FadeIn);
    c.method("FadeOut", &skraal::test::PanelFade::FadeOut);
}

SKRAAL_CLASS_AS(skraal::test::WorkedObject, "WorkedObject") {
    c.base<platform::Behaviour>();
    c.method("StartCam", &skraal::test::WorkedObject::StartCam);
    c.method("EndCam", &skraal::test::WorkedObject::EndCam);
    c.method("PlaySound", &skraal::test::WorkedObject::PlaySound);
}

namespace skraal::test {
namespace {

class HandWorldObjectsTest : public HandRig {
  protected:
    bool walking() { return playerObject->getComponent<FirstPersonController>()->enabled(); }
    // Returns one flag for each look found, so comparing with a list of two also checks that the
    // player has exactly two.
    std::vector<bool> looks() {
        std::vector<bool> on;
        for (auto* look : playerObject->getComponentsInChildren<Noct_MouseLook>(true))
            on.push_back(look->enabled());
        return on;
    }
};

TEST_F(HandWorldObjectsTest, InteractOpensTheAimedNoteAndClosesItAgain) {
    auto& panel = world().createObject("NotePanel");
    auto& alpha = panel.addComponent<platform::CanvasGroup>();
    // Hidden at first, so an alpha of 1 after the press proves that FadeIn was called.
    alpha.setAlpha(0);
    panel.addComponent<PanelFade>();
    thing("Note", "Paper").addComponent<Noct_Note>().UI_Note = &panel;
    game.frames(1);
    press("Interact");
    EXPECT_TRUE(Noct_RaycastManager::ReadingPaper);
    EXPECT_EQ(alpha.alpha(), 1.0f) << "the note fades in";
    EXPECT_FALSE(walking());
    EXPECT_TRUE(input().cursorVisible());
    EXPECT_FALSE(input().cursorLocked());
    // Separates the two presses: the same button opens and closes the note, and the second press
    // must count as a new one.
    game.frames(1);
    press("Interact");
    EXPECT_FALSE(Noct_RaycastManager::ReadingPaper);
    EXPECT_EQ(alpha.alpha(), 0.0f);
    EXPECT_TRUE(walking());
}

TEST_F(HandWorldObjectsTest, InteractLooksThroughTheAimedMonitorUntilPressedAgain) {
    WorkedObject& monitor = thing("Monitor", "SecurityCamera").addComponent<WorkedObject>();
    game.frames(1);
    press("Interact");
    EXPECT_TRUE(Noct_RaycastManager::UsingSecurityCam);
    EXPECT_FALSE(walking());
    EXPECT_EQ(looks(), (std::vector<bool>{false, false})) << "neither look turns the view";
    game.frames(1);
    press("Interact");
    EXPECT_FALSE(Noct_RaycastManager::UsingSecurityCam);
    EXPECT_TRUE(walking());
    EXPECT_EQ(looks(), (std::vector<bool>{true, true}));
    // One press starts the monitor and the next ends it, with no further calls in the frame
    // between.
    EXPECT_EQ(monitor.calls, (std::vector<std::string>{"StartCam", "EndCam"}));
}

TEST_F(HandWorldObjectsTest, InteractPlaysTheAimedSoundObject) {
    platform::GameObject& radio = thing("Radio", "PlayAudio");
    // The name shown under the crosshair comes from this component, as the radio has no inventory
    // record.
    radio.addComponent<Noct_InteractObject>().ItemName = "RADIO";
    WorkedObject& sound = radio.addComponent<WorkedObject>();
    game.frames(1);
    EXPECT_EQ(itemName(), "RADIO");
    press("Interact");
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"PlaySound"}));
}

}  // namespace
}  // namespace skraal::test
