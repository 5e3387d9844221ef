/*
 * Checks that a raised digital camera gives way while the player examines an item, reads a note or
 * watches a monitor, and returns afterwards. One test body runs for all pairs of a BusySpell and a
 * whole or broken camera, 4 x 2 = 8 cases. It raises the camera first, then runs the spell's
 * place, begin and end in that order, looking at the overlay after begin and after end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "inventory/Noct_Note.h"
#include "platform/render/GlitchEffect.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/player/HandRig.h"
#include "weapons/Noct_DigitalCamera.h"

namespace skraal::test {
namespace {

// A way of keeping the player busy: what is placed before the eyes, how the player starts and how the
// player stops.
struct BusySpell {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // Writing class here also declares the fixture, which cannot be defined earlier because its
    // base list needs BusySpell.
    std::function<void(class HandCameraOverlayTest&)> place;
    std::function<void(class HandCameraOverlayTest&)> begin;
    std::function<void(class HandCameraOverlayTest&)> end;
};
// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const BusySpell& spell, std::ostream* out) {
    *out << spell.name;
}

class HandCameraOverlayTest : public HandRig,
                              public ::testing::WithParamInterface<std::tuple<BusySpell, bool>> {
  public:
    // These helpers are public because the lambdas in kSpells call them from outside the class.
    void placeItem() { item("KNIFE", "Weapon", ItemType::Melee).Distance = 1.2f; }
    void placeNote() {
        auto& panel = world().createObject("NotePanel");
        panel.addComponent<platform::CanvasGroup>().setAlpha(0);
        thing("Note", "Paper").addComponent<Noct_Note>().UI_Note = &panel;
    }
    void placeMonitor() { thing("Monitor", "SecurityCamera"); }
    void pressButton(const std::string& button) { press(button); }
    void putDown() { hand->PutDownObject(); }

  protected:
    Noct_DigitalCamera& camera() { return *playerObject->getComponent<Noct_DigitalCamera>(); }
    float alphaOf(const platform::Ref<platform::GameObject>& panel) {
        return panel->getComponent<platform::CanvasGroup>()->alpha();
    }
    bool glitching() { return camera().camera_effect->enabled(); }

    // The camera is taken and raised (and broken when asked) the way the player does it.
    void raiseCamera(bool broken) {
        Noct_DigitalCamera& cam = camera();
        cam.HasCamera = true;
        // The break is asked for before the camera is raised, and the last check confirms that it
        // has taken effect once the camera is up.
        if (broken) cam.BrokeIt = true;
        cam.CameraUse(true);
        ASSERT_TRUE(framesUntil([&] { return cam.UsingCamera; }, 300)) << "the camera comes up";
        ASSERT_EQ(cam.broken, broken);
    }
};

TEST_P(HandCameraOverlayTest, TheRaisedCameraStepsAsideWhileThePlayerIsBusyAndComesBackAfter) {
    const auto& [spell, broken] = GetParam();
    raiseCamera(broken);
    Noct_DigitalCamera& cam = camera();
    // Establishes the starting state, so that the zero alpha and the lost zoom seen later are real
    // changes.
    ASSERT_EQ(alphaOf(cam.CameraUI), 1.0f);
    ASSERT_EQ(cam.canZoom, !broken);

    spell.place(*this);
    // A frame passes so that the hand can aim at the placed thing before the button is pressed.
    game.frames(1);
    spell.begin(*this);
    EXPECT_EQ(alphaOf(cam.CameraUI), 0.0f) << "the camera's overlay is hidden";
    EXPECT_FALSE(cam.canZoom) << "and its zoom is off";
    if (broken) {
        EXPECT_EQ(alphaOf(cam.brokenGUI), 0.0f) << "so is the static of a broken camera";
        EXPECT_FALSE(glitching()) << "and its glitch";
    }

    // Keeps the two presses apart, since the note and the monitor are begun and ended with the
    // same button.
    game.frames(1);
    spell.end(*this);
    EXPECT_EQ(alphaOf(cam.CameraUI), 1.0f) << "the overlay comes back";
    EXPECT_EQ(cam.canZoom, !broken) << "a whole camera zooms again, a broken one does not";
    if (broken) {
        EXPECT_EQ(alphaOf(cam.brokenGUI), 1.0f);
        EXPECT_TRUE(glitching());
    }
}

// Examining appears twice because it can end in two ways, by taking the item or by putting it
// down, and the camera has to come back after both.
const BusySpell kSpells[] = {
    {"ExamineThenTake", [](auto& t) { t.placeItem(); }, [](auto& t) { t.pressButton("Interact"); },
     [](auto& t) { t.pressButton("Submit"); }},
    {"ExamineThenPutDown", [](auto& t) { t.placeItem(); }, [](auto& t) { t.pressButton("Interact"); },
     [](auto& t) { t.putDown(); }},
    {"ReadANote", [](auto& t) { t.placeNote(); }, [](auto& t) { t.pressButton("Interact"); },
     [](auto& t) { t.pressButton("Interact"); }},
    {"WatchAMonitor", [](auto& t) { t.placeMonitor(); }, [](auto& t) { t.pressButton("Interact"); },
     [](auto& t) { t.pressButton("Interact"); }},
};

INSTANTIATE_TEST_SUITE_P(Hand, HandCameraOverlayTest,
                         ::testing::Combine(::testing::ValuesIn(kSpells), ::testing::Bool()),
                         [](const auto& testCase) {
                             // The flag in the tuple is true for a broken camera, so one case is
                             // called ReadANoteBroken. Without the suffix two cases would share a
                             // name, which GoogleTest rejects.
                             return std::string(std::get<0>(testCase.param).name) +
                                    (std::get<1>(testCase.param) ? "Broken" : "Whole");
                         });

}  // namespace
}  // namespace skraal::test
