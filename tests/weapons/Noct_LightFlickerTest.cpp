// The light flicker: each wave at chosen times, the modulated property and the ones held at base, paced
// and smoothed noise, the pause, and the missing-light reports.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/Light.h"
#include "tests/support/TestContext.h"
#include "weapons/Noct_LightFlicker.h"

namespace skraal::test {
namespace {

// Frame times that add up exactly, so the wave is read at exact times.
constexpr float kStep = 0.125f;

// One bulb with a light and a flicker on the same object. Tests choose the wave and the property,
// run frames of a known length and compare the light with its base values.
class LightFlickerTest : public ::testing::Test {
  protected:
    LightFlickerTest() {
        bulb = &game.world().createObject("Bulb");
        light = &bulb->addComponent<platform::Light>();
        // The channels differ, so a mix-up between them would show. Green is 1, so the green read
        // back later is the multiplier itself. These values must be set before the first frame,
        // since the flicker takes them as its base.
        light->color = {0.5f, 1.0f, 0.25f, 1.0f};
        light->intensity = 2;
        light->range = 8;
        flicker = &bulb->addComponent<Noct_LightFlicker>();
    }
    // Frames of kStep until the game time reads `time` in the last one.
    void runTo(float time) {
        // Counts the frames still to go from the present game time: from 0.25 to 0.5 it runs two.
        // Calls within one test therefore have to ask for ever later times.
        const int frames = static_cast<int>(std::lround((time - game.world().time().timeAsDouble()) / kStep));
        game.frames(frames, kStep);
    }

    TestContext game;
    // These point at objects that belong to the world inside game, so they are valid as long as it
    // is and are not freed here.
    platform::GameObject* bulb = nullptr;
    platform::Light* light = nullptr;
    Noct_LightFlicker* flicker = nullptr;
};

// One reading of a wave: its settings, the game time of the reading and the multiplier expected
// then.
struct WaveCase {
    const char* name;
    WaveFunction wave;
    float frequency;
    float phase;
    float time;
    // coreBase + amplitude × wave at that time, with the defaults 0.8 and 0.4.
    float multiplier;
};

class WaveTest : public LightFlickerTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveTest, TheIntensityIsTheBaseTimesTheWaveAtThatTime) {
    const WaveCase& c = GetParam();
    flicker->useType = UseType::Intensity;
    flicker->waveFunction = c.wave;
    flicker->frequency = c.frequency;
    flicker->phase = c.phase;
    runTo(c.time);
    // z holds the multiplier of the last frame. For SinPeak, 0.5 Hz at 0.5 s is a quarter of a
    // cycle, where the sine is 1: 0.8 + 0.4 * 1 = 1.2, and the base intensity of 2 becomes 2.4.
    EXPECT_NEAR(flicker->z, c.multiplier, 1e-4f);
    EXPECT_NEAR(light->intensity, 2 * c.multiplier, 1e-4f);
    EXPECT_EQ(light->range, 8) << "the range is not modulated";
    EXPECT_EQ(light->color, (platform::Color{0.5f, 1.0f, 0.25f, 1.0f})) << "nor the colour";
}

INSTANTIATE_TEST_SUITE_P(
    Flicker, WaveTest,
    ::testing::Values(WaveCase{"SinPeak", WaveFunction::Sin, 0.5f, 0, 0.5f, 1.2f},
                      WaveCase{"SinTrough", WaveFunction::Sin, 0.5f, 0, 1.5f, 0.4f},
                      WaveCase{"SinHalfCycle", WaveFunction::Sin, 0.5f, 0, 1.0f, 0.8f},
                      WaveCase{"SinNextCyclePeak", WaveFunction::Sin, 0.5f, 0, 2.5f, 1.2f},
                      WaveCase{"TriRising", WaveFunction::Tri, 0.5f, 0, 0.25f, 0.6f},
                      WaveCase{"TriMiddle", WaveFunction::Tri, 0.5f, 0, 0.5f, 0.8f},
                      WaveCase{"TriTop", WaveFunction::Tri, 0.5f, 0, 1.0f, 1.2f},
                      WaveCase{"TriFalling", WaveFunction::Tri, 0.5f, 0, 1.25f, 1.0f},
                      WaveCase{"SqrFirstSecond", WaveFunction::Sqr, 0.5f, 0, 0.5f, 1.2f},
                      WaveCase{"SqrSecondSecond", WaveFunction::Sqr, 0.5f, 0, 1.5f, 0.4f},
                      WaveCase{"SqrThirdSecond", WaveFunction::Sqr, 0.5f, 0, 2.5f, 1.2f},
                      WaveCase{"Saw", WaveFunction::Saw, 0.5f, 0, 0.5f, 0.9f},
                      WaveCase{"SawInv", WaveFunction::SawInv, 0.5f, 0, 0.5f, 1.1f},
                      WaveCase{"FasterSaw", WaveFunction::Saw, 2, 0, 0.125f, 0.9f},
                      // The phase is added to the time before the frequency scales it.
                      WaveCase{"PhaseShiftsTheSine", WaveFunction::Sin, 0.5f, 0.5f, 0.5f, 0.8f},
                      WaveCase{"PhaseAboveOneCountsAsOne", WaveFunction::Sin, 0.5f, 3, 0.5f, 0.4f}),
    [](const auto& each) { return std::string(each.param.name); });

// The property to modulate and what the whole light should read afterwards, the properties left
// alone included.
struct PropertyCase {
    const char* name;
    UseType use;
    platform::Color color;
    float intensity;
    float range;
};

class PropertyTest : public LightFlickerTest, public ::testing::WithParamInterface<PropertyCase> {};

// The square wave at 0.5 Hz is at its top (1.2) in the first second; what is not modulated is held at
// base even when something else changed it.
TEST_P(PropertyTest, OnlyTheChosenPropertyIsModulatedTheOthersAreHeldAtBase) {
    const PropertyCase& c = GetParam();
    flicker->useType = c.use;
    flicker->waveFunction = WaveFunction::Sqr;
    // The base is captured in these first frames. The changes below must come after them, or they
    // would be taken for the base themselves.
    runTo(0.25f);
    light->color = {0.1f, 0.1f, 0.1f, 0.1f};
    light->intensity = 7;
    light->range = 30;
    runTo(0.5f);
    // The chosen property is worked out from the base, not from the altered light: red gives 0.5 *
    // 1.2 = 0.6, intensity 2 * 1.2 = 2.4 and range 8 * 1.2 = 9.6. Alpha is scaled along with the
    // colour.
    EXPECT_NEAR(light->color.r, c.color.r, 1e-5f);
    EXPECT_NEAR(light->color.g, c.color.g, 1e-5f);
    EXPECT_NEAR(light->color.b, c.color.b, 1e-5f);
    EXPECT_NEAR(light->color.a, c.color.a, 1e-5f);
    EXPECT_NEAR(light->intensity, c.intensity, 1e-5f);
    EXPECT_NEAR(light->range, c.range, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Flicker, PropertyTest,
    ::testing::Values(PropertyCase{"Color", UseType::Color, {0.6f, 1.2f, 0.3f, 1.2f}, 2, 8},
                      PropertyCase{"Intensity", UseType::Intensity, {0.5f, 1.0f, 0.25f, 1.0f}, 2.4f, 8},
                      PropertyCase{"Range", UseType::Range, {0.5f, 1.0f, 0.25f, 1.0f}, 2, 9.6f},
                      PropertyCase{"OffHoldsAllThreeAtBase", UseType::Off, {0.5f, 1.0f, 0.25f, 1.0f}, 2, 8}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(LightFlickerTest, DefaultNoiseMultipliesTheColourByANewFactorInRangeEveryFrame) {
    std::set<float> factors;
    for (int frame = 0; frame < 30; ++frame) {
        game.frames(1);
        const float factor = light->color.g;
        // The limits are the base of 0.8 less and plus the amplitude of 0.4, with a little room
        // for rounding.
        EXPECT_GE(factor, 0.4f - 1e-5f);
        EXPECT_LE(factor, 1.2f + 1e-5f);
        EXPECT_NEAR(light->color.r, 0.5f * factor, 1e-5f) << "the whole colour scales together";
        factors.insert(factor);
    }
    // The set drops values that are exactly equal, so noise that was held over several frames
    // would leave far fewer than 30. A few chance repeats are allowed.
    EXPECT_GT(factors.size(), 25u) << "a new value nearly every frame";
}

// At 0.125 s a frame, "more than 0.5 s gathered" first holds in the sixth frame after the last value.
TEST_F(LightFlickerTest, PacedNoiseTakesANewValueOnTheFirstFrameAfterMoreThanTheIntervalHasGathered) {
    flicker->useType = UseType::Intensity;
    // Turns off the new value per frame, so that the interval decides when the noise changes.
    flicker->noiseUpdatePF = false;
    std::vector<int> changes;
    float last = -1;
    for (int frame = 1; frame <= 18; ++frame) {
        game.frames(1, kStep);
        // An exact comparison works here because the light is worked out from the same noise value
        // until the next draw. The first frame is left out, since it differs from the starting -1
        // without being a change.
        if (light->intensity != last && frame > 1) changes.push_back(frame);
        last = light->intensity;
    }
    EXPECT_EQ(changes, (std::vector<int>{6, 12, 18}));
}

TEST_F(LightFlickerTest, SmoothNoiseGlidesTowardEachNewValue) {
    flicker->useType = UseType::Intensity;
    flicker->noiseSmoothFade = true;
    flicker->noiseSmoothSpeed = 4;
    game.frames(1);
    // From 0, a fifteenth of the way toward a value of at least 0.4: never a jump to it.
    EXPECT_GT(flicker->z, 0.0f);
    // One frame of 1/60 s at speed 4 covers 4 / 60 of the distance. Toward the highest target of
    // 1.2 that is 0.08, while an unsmoothed value would be at least 0.4.
    EXPECT_LE(flicker->z, 1.2f * 4 / 60 + 1e-5f);
}

TEST_F(LightFlickerTest, AtOrBelowTheMinimumTimeScaleTheModulationPausesButTheBaseIsStillHeld) {
    flicker->useType = UseType::Intensity;
    flicker->waveFunction = WaveFunction::Sin;
    // These frames at normal speed let the base be captured before the light is tampered with.
    game.frames(3);
    game.world().time().setTimeScale(0.1f);
    light->intensity = 5;
    // The two changes meet different ends. The range is not the chosen property, so it is put back
    // to 8; the intensity is, and it stays as set until the modulation resumes.
    light->range = 1;
    game.frames(3);
    EXPECT_EQ(light->intensity, 5) << "not modulated while the game is (nearly) paused";
    EXPECT_EQ(light->range, 8) << "the range is still held at base";
    game.world().time().setTimeScale(1);
    game.frames(1);
    EXPECT_NE(light->intensity, 5);
}

TEST_F(LightFlickerTest, DisablingFreezesTheLightAtItsLastValue) {
    flicker->useType = UseType::Intensity;
    flicker->waveFunction = WaveFunction::Saw;
    game.frames(10);
    // Disabling does not restore the base: the light stays at whatever the wave last gave it.
    flicker->setEnabled(false);
    const float frozen = light->intensity;
    game.frames(20);
    EXPECT_EQ(light->intensity, frozen);
}

TEST_F(LightFlickerTest, TheBaseIsTakenOnceUnlessAskedEveryFrame) {
    flicker->useType = UseType::Intensity;
    flicker->waveFunction = WaveFunction::Sqr;
    runTo(0.125f);
    EXPECT_FLOAT_EQ(flicker->mainValueI, 2);
    runTo(0.5f);
    EXPECT_FLOAT_EQ(flicker->mainValueI, 2);
    // From here on the base is read afresh from a light that already carries the multiplier. The
    // square wave is still at 1.2, so the base becomes 2 * 1.2 = 2.4 and the light 2.4 * 1.2 =
    // 2.88, and it would keep growing with further frames.
    flicker->checkAssigned = true;
    runTo(0.625f);
    EXPECT_NEAR(flicker->mainValueI, 2.4f, 1e-5f) << "captured again from the modulated light";
    EXPECT_NEAR(light->intensity, 2.88f, 1e-5f) << "and so it drifts";
}

// Starts with an empty world, so each test decides whether and when the flicker finds a light.
class MissingLightTest : public ::testing::Test {
  protected:
    TestContext game;
};

TEST_F(MissingLightTest, AMissingOwnLightIsReportedOnceAndItsReturnOnceThenItIsModulated) {
    platform::GameObject& lamp = game.world().createObject("Lantern");
    auto& flicker = lamp.addComponent<Noct_LightFlicker>();
    flicker.useType = UseType::Intensity;
    // Several frames with the light missing, so a report repeated per frame would show in the
    // count. error1 remembers that the report has been made.
    game.frames(5);
    const std::string missing =
        "ERROR MISSING COMPONENT: The gameObject 'Lantern' does not have a Light component attached to it. "
        "If you "
        "wish to use a Light from another gameObject, please select the boolean variable 'Use Outside Light' "
        "for "
        "this feature.";
    EXPECT_EQ(game.log().count(missing), 1u);
    EXPECT_TRUE(flicker.error1);
    EXPECT_FALSE(flicker.assigned);

    // Adding the light later is enough: the flicker looks again by itself, reports the return,
    // clears error1 and takes the base from the new light.
    auto& light = lamp.addComponent<platform::Light>();
    light.intensity = 3;
    game.frames(2);
    EXPECT_EQ(
        game.log().count("FIXED MISSING COMPONENT: The missing Light component on the gameObject 'Lantern' "
                         "has been successfully re-established!"),
        1u);
    EXPECT_FALSE(flicker.error1);
    EXPECT_FLOAT_EQ(flicker.mainValueI, 3);
    EXPECT_NE(light.intensity, 3) << "modulated now";
}

TEST_F(MissingLightTest, WithoutReportsAMissingLightIsQuietlySkipped) {
    platform::GameObject& lamp = game.world().createObject("Lantern");
    auto& flicker = lamp.addComponent<Noct_LightFlicker>();
    flicker.displayScriptErrors = false;
    game.frames(5);
    // The word is part of both the error and the report of its repair, so one search covers the
    // two.
    for (const auto& record : game.log().records())
        EXPECT_EQ(record.text.find("MISSING"), std::string::npos) << record.text;
    EXPECT_FALSE(flicker.assigned);
}

TEST_F(MissingLightTest, AnEmptyOutsideEntryIsReportedByIndexAndNoOutsideLightIsModulated) {
    platform::GameObject& lamp = game.world().createObject("Chandelier");
    auto& first = game.world().createObject("First").addComponent<platform::Light>();
    first.intensity = 2;
    auto& flicker = lamp.addComponent<Noct_LightFlicker>();
    flicker.useType = UseType::Intensity;
    flicker.useOutsideLight = true;
    // The index in the report counts from zero, so the empty second entry is number 1. That one
    // gap holds back the whole list, and the valid first light stays at 2 as well.
    flicker.outsideLight = {&first, nullptr};
    game.frames(5);
    EXPECT_EQ(
        game.log().count("ERROR EMPTY VARIABLE: The gameObject 'Chandelier' does not have a Light component "
                         "attached to the variable 'Outside Light' index number [ 1 ], to fix this either, "
                         "assign a gameObject with a Light component in this space or, lower the size "
                         "amount to fit your assigned lights. If you do not wish to use this feature, "
                         "un-tick the boolean variable 'Use Outside Light.'"),
        1u);
    EXPECT_EQ(first.intensity, 2) << "nothing modulated";

    auto& second = game.world().createObject("Second").addComponent<platform::Light>();
    second.intensity = 4;
    second.range = 3;
    flicker.outsideLight[1] = &second;
    // This frame notices and reports the filled entry; the modulation is checked one frame later.
    game.frames(1);
    EXPECT_EQ(
        game.log().count("FIXED EMPTY VARIABLE:  The gameObject 'Chandelier' has re-established an index "
                         "with missing Light component!"),
        1u);
    game.frames(1);
    EXPECT_NE(first.intensity, 2);
    // Dividing each light by its own base, 4 and 2, leaves the multiplier, which has to be the
    // same for both although the noise is random.
    EXPECT_NEAR(second.intensity / 4, first.intensity / 2, 1e-5f) << "one multiplier for every outside light";
    second.range = 9;
    game.frames(1);
    EXPECT_EQ(second.range, 3) << "an outside light's other properties are held at base";
}

}  // namespace
}  // namespace skraal::test
