// The digital camera: raising and lowering, the two-step zoom with its bar, breaking in a broken-camera
// zone, and night vision on a battery of its own.
#include "inventory/Noct_BrokeCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "tests/support/CaseNames.h"
#include "tests/weapons/HandLightsRig.h"

namespace skraal::test {
namespace {

// A player with a camera whose sounds, zoom and night-vision battery have known settings. Tests
// press buttons, let frames pass and read the flags of the camera, the view effects and the sounds
// played.
class DigitalCameraTest : public HandLightsRig {
  protected:
    // The round numbers make the expected values easy to work out: the view goes between 60 and 25
    // degrees, and the battery of 100 loses 10 a second in use and regains 5 a second at rest.
    DigitalCameraTest() {
        camera->HasCamera = true;
        camera->normal = 60;
        camera->zoom = 25;
        camera->smooth = 4;
        camera->lenght = 1;
        camera->brokenZoom = &brokenClip;
        camera->ZoomIn = &zoomInClip;
        camera->ZoomOut = &zoomOutClip;
        camera->broke_sound = &breakClip;
        camera->sounds_volume = 0.6f;
        camera->nv_canUse = true;
        camera->nv_on = &nvOnClip;
        camera->nv_off = &nvOffClip;
        camera->nv_batterydead = &deadClip;
        camera->nv_MaxLife = 100;
        camera->nv_Life = 100;
        camera->nv_SpeedDecrease = 10;
        camera->nv_SpeedIncrease = 5;
    }
    // The button toggles, so call this only with the camera lowered. The wait outlasts the
    // raising, which ends between 2.4 and 2.6 s. A failed assertion here leaves this helper, not
    // the calling test.
    void raise() {
        press("DigitalCamera");
        seconds(2.7f);
        ASSERT_TRUE(camera->UsingCamera);
    }
    // The switch is taken on release and carried out in the next frame.
    void nightMode() {
        press("NightMode");
        game.frames(1);
    }
    platform::AudioSource& zoomSource() {
        return *part("audio_CameraZoom").getComponent<platform::AudioSource>();
    }
    // Night vision has an audio source apart from the zoom's, so the sounds of one do not enter
    // the counts of the other.
    platform::AudioSource& nvSource() {
        return *part("audio_NightVision").getComponent<platform::AudioSource>();
    }
    float zoomBar() {
        return part("HandLightsHUD/CameraUI/ZoomBar").getComponent<platform::Slider>()->value();
    }

    // All the clips hold the same silence, so a check can tell them apart only by which object was
    // played. They are initialised before the constructor's body hands out their addresses,
    // although they are declared below it.
    platform::AudioClip brokenClip{1000, std::vector<float>(20000)};
    platform::AudioClip zoomInClip{1000, std::vector<float>(20000)};
    platform::AudioClip zoomOutClip{1000, std::vector<float>(20000)};
    platform::AudioClip breakClip{1000, std::vector<float>(20000)};
    platform::AudioClip nvOnClip{1000, std::vector<float>(20000)};
    platform::AudioClip nvOffClip{1000, std::vector<float>(20000)};
    platform::AudioClip deadClip{1000, std::vector<float>(20000)};
};

TEST_F(DigitalCameraTest, TheButtonRaisesTheCameraOnReleaseAndTheViewTurnsFishEyeAfterTheFoley) {
    input().setButton("DigitalCamera", true);
    // Holding the button over several frames shows that it is the release that counts, not the
    // press or its length.
    game.frames(3);
    EXPECT_FALSE(camera->foleying) << "nothing on press";
    input().setButton("DigitalCamera", false);
    game.frames(1);
    EXPECT_TRUE(camera->TakeCamera) << "released: a request for the next frame";
    game.frames(1);
    EXPECT_TRUE(camera->foleying);
    EXPECT_TRUE(part("CamHolder").getComponent<platform::ClipAnimation>()->isPlaying("CamFoley"));
    // These two waits bracket the end of the raising: not over after 2.4 s, over after 2.6 s. The
    // view effects and the right to zoom come with that end, not with the button.
    seconds(2.4f);
    EXPECT_FALSE(camera->UsingCamera);
    seconds(0.2f);
    EXPECT_TRUE(camera->UsingCamera);
    EXPECT_FALSE(camera->foleying);
    EXPECT_TRUE(camera->CameraUI->activeSelf());
    EXPECT_TRUE(fishEye->enabled());
    EXPECT_TRUE(camera->canZoom);

    press("DigitalCamera");
    seconds(2.7f);
    EXPECT_FALSE(camera->UsingCamera);
    EXPECT_FALSE(camera->CameraUI->activeSelf());
    EXPECT_FALSE(fishEye->enabled());
}

TEST_F(DigitalCameraTest, TheZoomGoesInAndOutInTwoStepsWithTheBarAndIgnoresPressesWhileMoving) {
    raise();
    const float barBefore = zoomBar();
    press("DigitalCameraZoom");
    EXPECT_TRUE(camera->isZoomed);
    EXPECT_TRUE(camera->zooming);
    EXPECT_TRUE(oneShotAt(zoomSource(), zoomInClip, 1.0f));
    // This second press would zoom out again if it were taken, because the button toggles.
    press("DigitalCameraZoom");
    EXPECT_TRUE(camera->isZoomed) << "a press while the zoom moves is ignored";
    // With lenght at 1 the zoom is over after about a second. The bar has then risen by about 1,
    // and the margin of 0.1 allows for the frames at either end.
    seconds(1.1f);
    EXPECT_FALSE(camera->zooming);
    EXPECT_GT(zoomBar(), barBefore + 0.9f) << "the bar rises at lenght per second while zooming";
    // The view keeps easing toward its target after the zooming flag has dropped, so it gets more
    // time and is compared loosely.
    seconds(2);
    EXPECT_NEAR(view->fieldOfView, 25, 0.5f);

    press("DigitalCameraZoom");
    EXPECT_FALSE(camera->isZoomed);
    EXPECT_TRUE(oneShotAt(zoomSource(), zoomOutClip, 1.0f));
    seconds(3);
    EXPECT_NEAR(view->fieldOfView, 60, 0.5f);
    EXPECT_NEAR(zoomBar(), 0, 1e-3f);
}

TEST_F(DigitalCameraTest, LoweringTakesTheZoomAway) {
    raise();
    press("DigitalCameraZoom");
    seconds(1.2f);
    press("DigitalCamera");
    // One frame after the button is enough: the zoom is dropped at the start of the lowering, not
    // when the camera is down.
    game.frames(1);
    EXPECT_FALSE(camera->isZoomed);
    EXPECT_FALSE(camera->canZoom);
}

// The two ways to meet the zone. The refusal sound that follows is louder, 1.0 against 0.3, when
// the camera was zoomed in as it broke.
struct BreakCase {
    const char* name;
    bool zoomedWhenBroken;
    float brokenZoomVolume;
};

class BrokenZoneTest : public DigitalCameraTest, public ::testing::WithParamInterface<BreakCase> {
  protected:
    // Gives the player a body and a collider for the trigger to notice. The body is kinematic and
    // free of gravity, so the player stays where a test puts it and does not fall out of the zone.
    BrokenZoneTest() {
        body = &player->addComponent<platform::Rigidbody>();
        body->setIsKinematic(true);
        body->setUseGravity(false);
        player->addComponent<platform::SphereCollider>();
        platform::GameObject& zone = world().createObject("Breaker");
        zone.transform().setPosition({0, 0, 10});
        auto& box = zone.addComponent<platform::BoxCollider>();
        box.setSize({4, 4, 4});
        box.setIsTrigger(true);
        zone.addComponent<Noct_BrokeCamera>();
    }
    // Sets the player down at the zone's centre. The frames after it let the physics report the
    // overlap and the camera carry out the request that follows.
    void walkIn() {
        player->transform().setPosition({0, 0, 10});
        game.frames(5);
    }
    platform::Rigidbody* body = nullptr;
};

TEST_P(BrokenZoneTest, AZoneBreaksTheRaisedCameraForGoodAndItRefusesToZoom) {
    const BreakCase& c = GetParam();
    raise();
    if (c.zoomedWhenBroken) {
        press("DigitalCameraZoom");
        seconds(1.2f);
    }
    walkIn();
    EXPECT_TRUE(camera->broken);
    // BrokeIt is the request and broken the lasting state: carrying the request out clears the
    // first and leaves the second set.
    EXPECT_FALSE(camera->BrokeIt) << "carried out";
    EXPECT_TRUE(oneShotAt(*part("audio_Camera").getComponent<platform::AudioSource>(), breakClip, 0.6f));
    EXPECT_TRUE(camera->brokenGUI->activeSelf());
    EXPECT_TRUE(glitch->enabled());
    EXPECT_TRUE(part("CameraStatic").activeSelf()) << "static plays";
    EXPECT_FALSE(camera->isZoomed);
    seconds(3);
    EXPECT_NEAR(view->fieldOfView, 60, 0.5f) << "the view returns to normal";

    // Clears the sounds played so far. In the zoomed case the zoom-in clip went through this same
    // source, and the count of zero at the end would otherwise include it.
    zoomSource().stop();
    press("DigitalCameraZoom");
    EXPECT_FALSE(camera->isZoomed);
    EXPECT_FALSE(camera->zooming);
    EXPECT_TRUE(oneShotAt(zoomSource(), brokenClip, c.brokenZoomVolume));
    EXPECT_EQ(oneShotsOf(zoomSource(), zoomInClip), 0);
}

INSTANTIATE_TEST_SUITE_P(Camera, BrokenZoneTest,
                         ::testing::Values(BreakCase{"WhileZoomed", true, 1.0f},
                                           BreakCase{"NotZoomed", false, 0.3f}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(DigitalCameraTest, ABrokenCameraGlitchesAgainEachTimeItIsRaised) {
    raise();
    // Raises the request that walking into a zone leads to, so this test needs no zone and no
    // physics.
    camera->BrokeIt = true;
    game.frames(1);
    press("DigitalCamera");
    seconds(2.7f);
    EXPECT_FALSE(camera->brokenGUI->activeSelf());
    EXPECT_FALSE(glitch->enabled());
    EXPECT_FALSE(part("CameraStatic").activeSelf());
    // The lowering hid the damage effects but did not mend the camera: they return with the next
    // raise, and zooming stays barred.
    raise();
    EXPECT_TRUE(camera->brokenGUI->activeSelf());
    EXPECT_TRUE(glitch->enabled());
    EXPECT_TRUE(part("CameraStatic").activeSelf());
    EXPECT_FALSE(camera->canZoom);
}

TEST_F(DigitalCameraTest, TheGaugeIsDrawnForABatteryOfAHundred) {
    // A full battery of 50 fills half the gauge, because the fill is the charge over 100 and not
    // over nv_MaxLife: 50 / 100 = 0.5.
    camera->nv_MaxLife = 50;
    camera->nv_Life = 50;
    game.frames(1);
    EXPECT_FLOAT_EQ(camera->nv_LifeGUI->fillAmount(), 0.5f);
}

class NightVisionDrainTest : public DigitalCameraTest, public ::testing::WithParamInterface<float> {};

TEST_P(NightVisionDrainTest, NightVisionRunsOnItsOwnBatteryNotTheFlashlights) {
    raise();
    flashlight->health = 70;
    nightMode();
    ASSERT_TRUE(camera->nv_Enabled);
    EXPECT_TRUE(nightVision->enabled());
    EXPECT_TRUE(oneShotsOf(nvSource(), nvOnClip) == 1);
    const float fps = GetParam();
    // Read after night vision is on, so the frames spent on the switch do not count toward the
    // drain.
    const float before = camera->nv_Life;
    // Two seconds at each rate: 60 frames at 30 fps, 120 at 60 and 288 at 144. At 10 a second each
    // run should lose 20, which holds only if the drain is scaled by frame time.
    game.frames(static_cast<int>(fps * 2), 1.0f / fps);
    EXPECT_NEAR(camera->nv_Life, before - 20, 0.2f);
    EXPECT_FLOAT_EQ(flashlight->health, 70) << "the flashlight's battery is another one";
}

INSTANTIATE_TEST_SUITE_P(Camera, NightVisionDrainTest, ::testing::Values(30.0f, 60.0f, 144.0f),
                         PrintedCaseName{});

TEST_F(DigitalCameraTest, TheFlashlightDrainingLeavesTheCameraBatteryAlone) {
    camera->nv_Life = 40;
    // With recharging at zero the camera's battery has no reason of its own to move, so a change
    // from 40 would have to come from the flashlight.
    camera->nv_SpeedIncrease = 0;
    flashlight->hasFlashlight = true;
    flashlight->DecreaseSpeed = 10;
    flashlight->DrawFlashlight();
    seconds(3);
    EXPECT_LT(flashlight->health, 80);
    EXPECT_FLOAT_EQ(camera->nv_Life, 40);
}

TEST_F(DigitalCameraTest, AnEmptyBatterySwitchesNightVisionOffWithTheBatteryDeadSound) {
    raise();
    // At 10 a second a charge of 5 lasts half a second, so the battery runs out well within the
    // second that follows.
    camera->nv_Life = 5;
    nightMode();
    seconds(1);
    EXPECT_FALSE(camera->nv_Enabled);
    // Running empty withdraws the wish for night vision too, whereas lowering the camera leaves it
    // standing. Without that, night vision would come back by itself as soon as the battery had
    // recharged.
    EXPECT_FALSE(camera->nv_turnOn);
    EXPECT_FALSE(nightVision->enabled());
    EXPECT_EQ(oneShotsOf(nvSource(), deadClip), 1);
    EXPECT_EQ(oneShotsOf(nvSource(), nvOffClip), 0);

    seconds(1);
    EXPECT_GT(camera->nv_Life, 0) << "recharging while off";
    nightMode();
    EXPECT_TRUE(camera->nv_Enabled) << "usable again after a moment";
    // Switched off by hand this time, which plays the ordinary off sound that the empty battery
    // left out.
    nightMode();
    EXPECT_FALSE(camera->nv_Enabled);
    EXPECT_EQ(oneShotsOf(nvSource(), nvOffClip), 1);
}

TEST_F(DigitalCameraTest, NightVisionLeftOnComesBackAfterTheNextRaiseAndTheBatteryRechargesMeanwhile) {
    raise();
    nightMode();
    // The second of use takes the battery below its maximum of 100, so the recharging measured
    // later has room to show.
    seconds(1);
    press("DigitalCamera");
    seconds(2.7f);
    EXPECT_FALSE(camera->nv_Enabled);
    EXPECT_FALSE(nightVision->enabled());
    EXPECT_TRUE(camera->nv_turnOn) << "still wanted";
    const float down = camera->nv_Life;
    seconds(1);
    EXPECT_NEAR(camera->nv_Life, down + 5, 0.1f) << "recharged while down";
    press("DigitalCamera");
    // Brackets the end of the raising again, 2.45 s before it and 2.65 s after it: night vision
    // returns when the camera is up, not when the button is released.
    seconds(2.45f);
    EXPECT_FALSE(nightVision->enabled());
    seconds(0.2f);
    EXPECT_TRUE(camera->nv_Enabled);
    EXPECT_TRUE(nightVision->enabled());
}

TEST_F(DigitalCameraTest, DpadLeftRaisesAndDpadUpSwitchesNightVision) {
    input().setAxis("DpadX", -1);
    // A push on the pad has to be held for a moment before it counts, unlike a button. The raising
    // then needs its usual 2.7 s.
    seconds(0.2f);
    input().setAxis("DpadX", 0);
    seconds(2.7f);
    ASSERT_TRUE(camera->UsingCamera);
    input().setAxis("DpadY", 1);
    seconds(0.3f);
    input().setAxis("DpadY", 0);
    game.frames(1);
    EXPECT_TRUE(camera->nv_Enabled);
}

// Without a camera the battery sits empty: that alone must not sound the battery-dead alarm.
TEST_F(DigitalCameraTest, AnEmptyBatteryWithNightVisionNeverOnMakesNoSound) {
    camera->HasCamera = false;
    camera->nv_Life = 0;
    seconds(2);
    EXPECT_EQ(oneShotsOf(nvSource(), deadClip), 0);
    EXPECT_FALSE(nvSource().isPlaying());
}

TEST_F(DigitalCameraTest, AnEmptiedBatterySoundsTheAlarmOnce) {
    raise();
    // Half a unit is gone after 0.05 s at 10 a second, so most of the following second is spent
    // after the alarm, where a repeat would show.
    camera->nv_Life = 0.5f;
    nightMode();
    seconds(1);
    EXPECT_EQ(oneShotsOf(nvSource(), deadClip), 1);
}

}  // namespace
}  // namespace skraal::test
