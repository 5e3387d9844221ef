// Looking through a security monitor shows the camera's view and stills the player's ears, head bob,
// lean and stamina; leaving it gives back exactly what it took.
#include "inventory/Noct_SecurityMonitor.h"
#include "player/HeadBobController.h"
#include "player/Noct_Leaning.h"
#include "player/Noct_Stamina.h"
#include "tests/inventory/InventoryRig.h"

namespace skraal::test {
namespace {

class SecurityMonitorTest : public InventoryRig {
  protected:
    SecurityMonitorTest() {
        view = &world().createObject("SecurityView");
        // The view starts switched off, so the first test can tell that StartCam is what switched
        // it on.
        view->setActive(false);
        monitor = &world().createObject("Monitor").addComponent<Noct_SecurityMonitor>();
        monitor->CameraObj = view;
        // CameraObj is set before this frame, and the first test reads mainCam without running
        // another, so one frame must be enough for the monitor to find its main camera.
        game.frames(1);
        listener = player->getComponentInChildren<platform::AudioListener>();
        headBob = player->getComponentInChildren<HeadBobController>();
        lean = player->getComponentInChildren<Noct_Leaning>();
        stamina = player->getComponent<Noct_Stamina>();
    }

    platform::GameObject* view = nullptr;
    Noct_SecurityMonitor* monitor = nullptr;
    platform::AudioListener* listener = nullptr;
    HeadBobController* headBob = nullptr;
    Noct_Leaning* lean = nullptr;
    Noct_Stamina* stamina = nullptr;
};

TEST_F(SecurityMonitorTest, WatchingStillsThePlayerAndLeavingRestoresIt) {
    // The lookups in the constructor may come back null; stopping here keeps the lines below from
    // following a null pointer.
    ASSERT_TRUE(listener && headBob && lean && stamina);
    EXPECT_EQ(monitor->mainCam.get(), &listener->gameObject()) << "the object named Camera";
    monitor->StartCam();
    EXPECT_TRUE(view->activeSelf());
    EXPECT_FALSE(listener->enabled());
    EXPECT_FALSE(headBob->enabled());
    EXPECT_FALSE(lean->enabled());
    EXPECT_TRUE(stamina->busy);
    // Each flag records that StartCam met the part in question; hasPeak goes with the leaning, as
    // the next test shows by removing it.
    EXPECT_TRUE(monitor->hasAudioList && monitor->hasHBob && monitor->hasPeak);

    monitor->EndCam();
    EXPECT_FALSE(view->activeSelf());
    EXPECT_TRUE(listener->enabled());
    EXPECT_TRUE(headBob->enabled());
    EXPECT_TRUE(lean->enabled());
    EXPECT_FALSE(stamina->busy);
}

TEST_F(SecurityMonitorTest, WhatThePlayerLacksIsNotRestoredEither) {
    // Destruction takes effect at the end of a frame, so one frame passes before StartCam looks
    // for the parts. From then on lean points at a destroyed component and must not be read.
    world().destroy(*lean);
    game.frames(1);
    monitor->StartCam();
    EXPECT_FALSE(monitor->hasPeak);
    EXPECT_TRUE(monitor->hasHBob);
    // A part that was missing must not keep EndCam from giving back the rest.
    monitor->EndCam();
    EXPECT_TRUE(headBob->enabled());
}

}  // namespace
}  // namespace skraal::test
