// The flashlight: the battery gauge and icon, drain and recharge, the flicker thresholds, the low-battery
// sputter and greying, and the draw and put-away with the holster.
#include <cmath>

#include "engine/runtime/ScriptedInput.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/Time.h"
#include "tests/support/CaseNames.h"
#include "tests/weapons/HandLightsRig.h"

namespace skraal::test {
namespace {

// A player with a flashlight in the hand lights rig. Tests set the charge directly or let it
// drain, then read the beam, the gauge segments, the arms and the sounds played.
class FlashlightTest : public HandLightsRig {
  protected:
    // Out, with the light on and the draw over.
    void drawn() {
        // Grants the flashlight without a pickup. The second that follows outlasts the draw clip
        // of 0.9 s. Set the charge and the drain speed after this call if the time spent drawing
        // must not count.
        flashlight->hasFlashlight = true;
        flashlight->DrawFlashlight();
        seconds(1);
        ASSERT_TRUE(beam().enabled());
        ASSERT_FALSE(flashlight->IsDraw);
    }
};

// A charge with the number of segments it lights and whether the icon is red. The values sit on
// and just beside the limits, where a wrong comparison would show.
struct GaugeCase {
    float charge;
    int segments;
    bool redIcon;
};
// Names the case in test listings.
void PrintTo(const GaugeCase& c, std::ostream* os) {
    *os << "charge " << c.charge;
}

class GaugeTest : public FlashlightTest, public ::testing::WithParamInterface<GaugeCase> {};

// The segments are the charge over 20, rounded up: 0 lights none, 0.5 lights one, 20 still one and
// 20.1 two. The icon's limit is strict, so 19.9 is red and 20 is white.
TEST_P(GaugeTest, TheGaugeLightsOneSegmentPerTwentyAndTheIconIsRedBelowTwenty) {
    flashlight->health = GetParam().charge;
    game.frames(1);
    EXPECT_EQ(segmentsLit(), GetParam().segments);
    const platform::Color icon =
        part("HandLightsHUD/BatteryCounter/BatteryIcon").getComponent<platform::Image>()->color;
    EXPECT_EQ(icon, GetParam().redIcon ? platform::Color::red() : platform::Color::white());
}

INSTANTIATE_TEST_SUITE_P(Flashlight, GaugeTest,
                         ::testing::Values(GaugeCase{0, 0, true}, GaugeCase{0.5f, 1, true},
                                           GaugeCase{19.9f, 1, true}, GaugeCase{20, 1, false},
                                           GaugeCase{20.1f, 2, false}, GaugeCase{40, 2, false},
                                           GaugeCase{41, 3, false}, GaugeCase{60, 3, false},
                                           GaugeCase{80, 4, false}, GaugeCase{80.5f, 5, false},
                                           GaugeCase{100, 5, false}),
                         PrintedCaseName{});

TEST_F(FlashlightTest, AboveAFullChargeTheGaugeStaysAsItWasUntilTheChargeIsCapped) {
    flashlight->health = 50;
    game.frames(1);
    ASSERT_EQ(segmentsLit(), 3);
    // A charge of 120 fits no band of the gauge, which keeps the three segments of 50. The cap
    // comes later in the same frame, so the gauge first sees 100, and lights all five, in the next
    // one.
    flashlight->health = 120;
    game.frames(1);
    EXPECT_EQ(segmentsLit(), 3);
    EXPECT_FLOAT_EQ(flashlight->health, 100) << "capped at the end of the frame";
    game.frames(1);
    EXPECT_EQ(segmentsLit(), 5);
}

// The charge before a battery is used and the charge one frame later, after the cap.
struct ChargeCase {
    float before;
    float after;
};
// Names the case in test listings.
void PrintTo(const ChargeCase& c, std::ostream* os) {
    *os << "charge " << c.before;
}

class RechargeTest : public FlashlightTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(RechargeTest, ABatteryAddsTwentyAndTheChargeIsCappedOnTheNextFrame) {
    flashlight->health = GetParam().before;
    game.frames(1);
    // The battery adds its 20 at once and without a limit: 90 reads 110 right after the call and
    // 100 one frame later. From 80 the sum lands exactly on 100 and the cap changes nothing.
    flashlight->Recharge();
    EXPECT_FLOAT_EQ(flashlight->health, GetParam().before + 20);
    EXPECT_EQ(oneShotsOf(*flashlight->audio_source, batteryClip), 1);
    EXPECT_TRUE(oneShotAt(*flashlight->audio_source, batteryClip, 0.7f));
    game.frames(1);
    EXPECT_FLOAT_EQ(flashlight->health, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Flashlight, RechargeTest,
                         ::testing::Values(ChargeCase{10, 30}, ChargeCase{80, 100}, ChargeCase{90, 100}),
                         PrintedCaseName{});

class DrainTest : public FlashlightTest, public ::testing::WithParamInterface<float> {};

TEST_P(DrainTest, TheLitBatteryDrainsByTheSecondWhateverTheFrameRate) {
    drawn();
    // Set once the light is already on, so the measured time starts at a known charge of 90.
    flashlight->DecreaseSpeed = 2;
    flashlight->health = 90;
    const float fps = GetParam();
    // Three seconds at each rate, 90, 180 or 432 frames. At 2 a second that costs 6, which leaves
    // 84 whatever the length of a frame.
    game.frames(static_cast<int>(fps * 3), 1.0f / fps);
    EXPECT_NEAR(flashlight->health, 84, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Flashlight, DrainTest, ::testing::Values(30.0f, 60.0f, 144.0f), PrintedCaseName{});

TEST_F(FlashlightTest, TheBatteryDrainsOnlyWhileTheLightIsOn) {
    flashlight->DecreaseSpeed = 5;
    flashlight->health = 60;
    seconds(2);
    EXPECT_FLOAT_EQ(flashlight->health, 60) << "stowed";
    drawn();
    const float lit = flashlight->health;
    EXPECT_LT(lit, 60);
    // With the flashlight out the same call puts it away. The light goes off one second into that,
    // hence the wait of 1.1 s before the charge is read again.
    flashlight->DrawFlashlight();
    seconds(1.1f);
    ASSERT_FALSE(beam().enabled());
    const float off = flashlight->health;
    seconds(2);
    EXPECT_FLOAT_EQ(flashlight->health, off);
}

TEST_F(FlashlightTest, AnEmptyBatteryKeepsTheLightOnButBlackAndNoLongerDrains) {
    drawn();
    // At 50 a second three seconds would take 150, more than a full battery holds, so the charge
    // reaches zero with time to spare and must stop there.
    flashlight->DecreaseSpeed = 50;
    seconds(3);
    EXPECT_FLOAT_EQ(flashlight->health, 0);
    EXPECT_TRUE(beam().enabled());
    // The colour follows the charge one frame late, so it gets time to catch up before it is read.
    game.frames(2);
    EXPECT_EQ(beam().color, (platform::Color{0, 0, 0, 0}));
    EXPECT_EQ(segmentsLit(), 0);
}

TEST_F(FlashlightTest, TheLightGreysWithTheChargeOneFrameLate) {
    drawn();
    game.frames(2);
    EXPECT_EQ(beam().color, (platform::Color{1, 1, 1, 1}));
    // The colour is the charge over 100 in all four channels, so 50 should give 0.5 in each, alpha
    // included.
    flashlight->health = 50;
    game.frames(1);
    EXPECT_EQ(beam().color, (platform::Color{1, 1, 1, 1})) << "last frame's charge";
    game.frames(1);
    EXPECT_EQ(beam().color, (platform::Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

// A charge and whether the beam's flicker runs at it. The limit is strict: 25.01 keeps it running,
// 25 switches it off.
struct FlickerCase {
    float charge;
    bool flickerOn;
};
// Names the case in test listings.
void PrintTo(const FlickerCase& c, std::ostream* os) {
    *os << "charge " << c.charge;
}

class FlickerThresholdTest : public FlashlightTest, public ::testing::WithParamInterface<FlickerCase> {};

TEST_P(FlickerThresholdTest, WithTheFlickerInUseItRunsOnlyAboveTwentyFive) {
    // Enabled is the flashlight's choice to use the beam's flicker at all. It has to be set before
    // the draw, which is what switches the flicker on.
    flashlight->Enabled = true;
    drawn();
    EXPECT_TRUE(beamFlicker().enabled()) << "switched on by the draw";
    flashlight->health = GetParam().charge;
    game.frames(2);
    EXPECT_EQ(beamFlicker().enabled(), GetParam().flickerOn);
}

INSTANTIATE_TEST_SUITE_P(Flashlight, FlickerThresholdTest,
                         ::testing::Values(FlickerCase{100, true}, FlickerCase{26, true},
                                           FlickerCase{25.01f, true}, FlickerCase{25, false},
                                           FlickerCase{10, false}, FlickerCase{0, false}),
                         PrintedCaseName{});

TEST_F(FlashlightTest, WithoutTheFlickerInUseItIsNeverSwitchedOn) {
    drawn();
    // The charge is not lowered here, so it is the missing choice and not a weak battery that
    // keeps the flicker off.
    game.frames(5);
    EXPECT_FALSE(beamFlicker().enabled());
}

TEST_F(FlashlightTest, BelowAQuarterTheLightSputtersAroundItsBaseAndAboveItKeepsItsLastValue) {
    drawn();
    // The sputter is added to this value, so it is pinned first; the sums below depend on it.
    const float base = flashlight->baseIntensity;
    ASSERT_FLOAT_EQ(base, 2.5f);
    flashlight->health = 24;
    std::vector<float> noise;
    for (int frame = 0; frame < 20; ++frame) {
        game.frames(1);
        // The intensity is the base, plus a cosine of height 0.5 and period 0.2 s, plus noise from
        // 0.1 to 1. At the top of the wave that is 2.5 + 0.5 + noise, from 3.1 to 4.0. Taking off
        // the wave and the base leaves the noise alone, provided the wave is worked out from the
        // same frame's game time.
        const double wave = std::cos(2 * 3.14159265358979 * game.world().time().timeAsDouble() / 0.2) * 0.5;
        noise.push_back(beam().intensity - static_cast<float>(wave) - base);
    }
    for (float r : noise) {
        EXPECT_GE(r, 0.1f - 1e-4f);
        EXPECT_LE(r, 1.0f + 1e-4f);
    }
    EXPECT_NE(noise.front(), noise.back()) << "a new draw every frame";

    // Over the limit the sputter stops but the base is not put back: the beam keeps whatever the
    // last low frame left.
    flashlight->health = 26;
    game.frames(1);
    const float last = beam().intensity;
    game.frames(10);
    EXPECT_EQ(beam().intensity, last);
}

TEST_F(FlashlightTest, TheButtonDrawsTheFlashlightAndTheLightComesOnBeforeTheDrawClipEnds) {
    flashlight->hasFlashlight = true;
    press("Flashlight");
    EXPECT_TRUE(arms().activeSelf());
    EXPECT_TRUE(flashlight->IsDraw);
    EXPECT_FALSE(beam().enabled());
    EXPECT_EQ(oneShotsOf(*flashlight->audio_source, drawClip), 1);
    ASSERT_FLOAT_EQ(flashlight->DrawLenght, 0.9f);
    // The light is due 0.35 s before the end of the 0.9 s clip, at 0.55 s. The checks at 0.5 s and
    // 0.6 s lie on either side of it.
    seconds(0.5f);
    EXPECT_FALSE(beam().enabled()) << "0.35 s before the clip's end";
    seconds(0.1f);
    EXPECT_TRUE(beam().enabled());
    EXPECT_FALSE(flashlight->IsDraw);
    EXPECT_TRUE(flashlight->usingFlashlight);
}

TEST_F(FlashlightTest, ThePutAwayHidesTheArmsTurnsTheLightOffAtOneSecondAndHandsOverAtTwo) {
    drawn();
    // The holster needs a melee weapon to hand over to. It starts hidden, so its becoming active
    // at the end shows that it was drawn.
    holster->currentMelee = &world().createObject("Knife", &holster->transform());
    holster->currentMelee->setActive(false);
    flashlight->PutdownFlashlight(1);
    EXPECT_TRUE(flashlight->IsPutDown);
    ASSERT_FLOAT_EQ(flashlight->UnDrawLenght, 0.8f);
    // The waits add up to 0.85, 1.05 and 2.05 s, each just past one stage: the arms hidden at 0.8
    // s, the light off at 1 s, the melee weapon out at 2 s.
    seconds(0.85f);
    EXPECT_FALSE(arms().activeSelf()) << "hidden after the put-away clip";
    EXPECT_FALSE(flashlight->IsPutDown);
    EXPECT_TRUE(beam().enabled()) << "the light itself goes off at 1 s";
    seconds(0.2f);
    EXPECT_FALSE(beam().enabled());
    EXPECT_EQ(oneShotsOf(*flashlight->audio_source, putDownClip), 1);
    EXPECT_FALSE(holster->usingMelee);
    seconds(1);
    EXPECT_TRUE(holster->usingMelee) << "the melee weapon is drawn at 2 s";
    EXPECT_TRUE(holster->currentMelee->activeSelf());
    EXPECT_FALSE(flashlight->usingFlashlight);
}

// The switch buttons wait for the arms' draw and put-away clips only; any other clip of the arms that
// plays once (a look at the lamp, a shake) leaves the hand free to switch.
TEST_F(FlashlightTest, OnlyTheArmsDrawAndPutAwayClipsHoldTheSwitchButtonsBack) {
    // Outlives the clip player, which keeps pointing at it.
    static platform::AnimationClip inspect;
    // It plays once, just like the draw and put-away clips, so the name is what sets it apart from
    // them.
    inspect.name = "FlashlightInspect";
    inspect.length = 2;
    inspect.wrapMode = platform::WrapMode::Once;
    drawn();
    // Listed with the arms' clips, as a template would list it.
    auto& clips = *arms().getComponent<platform::ClipAnimation>();
    clips.clips.push_back(&inspect);
    clips.addClip(inspect);
    holster->currentMelee = &world().createObject("Knife", &holster->transform());
    holster->currentMelee->setActive(false);

    // Restarts the clip on the arms alone, without going through a draw, so nothing but the
    // playing clip can make the hand count as busy.
    clips.rewind(flashlight->DrawName);
    clips.play(flashlight->DrawName);
    press("MeleeSwitch");
    EXPECT_TRUE(holster->animatingFlashlight);
    EXPECT_FALSE(flashlight->IsPutDown) << "ignored while the draw clip plays";

    // Starting this clip takes the place of the draw clip, which frees the hand. The press that
    // was just ignored is then taken.
    ASSERT_TRUE(clips.play("FlashlightInspect"));
    press("MeleeSwitch");
    EXPECT_TRUE(flashlight->IsPutDown) << "the flashlight goes away for the melee weapon";
}

TEST_F(FlashlightTest, DrawingWithTheFirearmOutPutsItAwayFirstAndDrawsOnce) {
    flashlight->hasFlashlight = true;
    holster->currentGun = &world().createObject("Pistol", &holster->transform());
    holster->DrawGun();
    // One press has to do both: the firearm goes away first and the flashlight follows without a
    // second press. The single draw sound shows that the postponed draw ran once.
    press("Flashlight");
    seconds(1);
    EXPECT_FALSE(holster->usingGun);
    EXPECT_FALSE(holster->currentGun->activeSelf());
    EXPECT_TRUE(flashlight->usingFlashlight);
    EXPECT_TRUE(beam().enabled());
    EXPECT_EQ(oneShotsOf(*flashlight->audio_source, drawClip), 1);
}

struct BusyCase {
    const char* name;
    // Points at a static flag of one of the managers, so the case list can name it without an
    // instance. Setting it is seen by the whole program.
    bool* flag;
};

class BusyButtonTest : public FlashlightTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyButtonTest, TheButtonAndTheDpadAreIgnoredWhileThePlayerIsBusy) {
    flashlight->hasFlashlight = true;
    *GetParam().flag = true;
    press("Flashlight");
    // The pad is pushed for 0.3 s, twice the 0.15 s it needs, so a push that does nothing was
    // refused and not just too short.
    input().setAxis("DpadX", 1);
    seconds(0.3f);
    input().setAxis("DpadX", 0);
    seconds(0.3f);
    EXPECT_FALSE(arms().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Flashlight, BusyButtonTest,
                         ::testing::Values(BusyCase{"Examining", &Noct_RaycastManager::ExaminingObject},
                                           BusyCase{"Reading", &Noct_RaycastManager::ReadingPaper},
                                           BusyCase{"SecurityCam", &Noct_RaycastManager::UsingSecurityCam},
                                           BusyCase{"Paused", &Noct_PauseManager::GamePaused},
                                           BusyCase{"Inventory", &Noct_InventoryManager::inventoryOpen}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(FlashlightTest, DpadRightTogglesTheFlashlightAfterAMomentAndOncePerPush) {
    flashlight->hasFlashlight = true;
    input().setAxis("DpadX", 1);
    // Three frames come to about 0.05 s, short of the 0.15 s a push needs. The next wait takes the
    // total past it.
    game.frames(3);
    EXPECT_FALSE(arms().activeSelf()) << "not before 0.15 s";
    seconds(0.2f);
    EXPECT_TRUE(arms().activeSelf());
    seconds(1);
    EXPECT_TRUE(arms().activeSelf()) << "held, it does not toggle again";
    // The pad has to be seen at rest for a frame before another push counts. Without this the axis
    // would look like one long push.
    input().setAxis("DpadX", 0);
    game.frames(1);
    input().setAxis("DpadX", 1);
    seconds(0.2f);
    input().setAxis("DpadX", 0);
    seconds(1);
    EXPECT_FALSE(arms().activeSelf()) << "a second push puts it away";
}

TEST_F(FlashlightTest, PickingUpTheFlashlightShowsTheBatteryPanel) {
    game.frames(1);
    EXPECT_TRUE(batteryPanel->fadingOut);
    // The pickup reaches the flashlight as a message sent by name to the player, so renaming the
    // handler would break it without a compile error.
    player->sendMessage("HasFlashlight");
    game.frames(1);
    EXPECT_TRUE(flashlight->hasFlashlight);
    EXPECT_TRUE(batteryPanel->fadingIn);
}

// content/demos/basement-batteries.input in the basement: the nearly flat flashlight is drawn, dims below a
// quarter and sputters, and a battery found on the floor recharges it through the inventory.
TEST(FlashlightDemo, TheFlashlightDimsSputtersAndIsRechargedByTheBatteriesFound) {
    TestContext game;
    // The recorded input takes the place of a player, so the frame counts below are tied to that
    // recording and to the scene. SKRAAL_CONTENT_DIR has to be a string literal, because it is
    // joined to the path at compile time.
    game.context().input().addSource(std::make_shared<platform::ScriptedInput>(
        game.world(),
        platform::ScriptedInput::parseFile(SKRAAL_CONTENT_DIR "/demos/basement-batteries.input")));
    game.context().scenes().loadNow("Basement");
    game.frames(80);
    auto* flashlight = game.world().find("Player")->getComponent<Noct_Flashlight>();
    ASSERT_NE(flashlight, nullptr);
    platform::Light& beam = *flashlight->lightSource;
    auto& flicker = *beam.getComponent<Noct_LightFlicker>();
    EXPECT_TRUE(flashlight->usingFlashlight);
    EXPECT_TRUE(beam.isActiveAndEnabled());
    EXPECT_TRUE(flicker.enabled()) << "the beam's own flicker while the charge is above 25";

    // About 8.5 s of play. At 2 a second that drains some 17 units, which brings the charge below
    // the limit of 25.
    game.frames(510);
    const float low = flashlight->health;
    EXPECT_LT(low, 25);
    EXPECT_FALSE(flicker.enabled());
    EXPECT_LT(beam.color.r, 0.25f) << "greyed down with the charge";
    const float sputter = beam.intensity;
    game.frames(1);
    EXPECT_NE(beam.intensity, sputter) << "sputtering every frame";

    game.frames(70);
    // From the reading of low, 1 + 70 frames have passed. At 2 a second they cost 2 * 71 / 60,
    // about 2.4, so one battery of 20 leaves a gain of about 17.6.
    EXPECT_NEAR(flashlight->health, low + 20 - 2 * 71 / 60.0f, 0.1f) << "one battery used";
    game.frames(60);
    EXPECT_TRUE(flicker.enabled()) << "above 25 again";
}

}  // namespace
}  // namespace skraal::test
