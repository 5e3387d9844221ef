// A switchable lamp: its light, its shade's look and, for a flickering lamp, the flicker and its noise.
#include <gtest/gtest.h>

#include "inventory/Noct_SwitchableLamp.h"
#include "platform/Audio.h"
#include "platform/World.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"
#include "weapons/Noct_LightFlicker.h"

namespace skraal::test {
namespace {

// Runs each test with a steady lamp (false) and a flickering one (true). The lamp object carries
// the shade and the switch's audio source; a child bulb carries the light, the flicker and the
// noise.
class LampTest : public ::testing::TestWithParam<bool> {
  protected:
    LampTest() {
        platform::GameObject& object = game.world().createObject("Lamp");
        shade = &object.addComponent<platform::MeshRenderer>();
        switchSource = &object.addComponent<platform::AudioSource>();
        switchSource->playOnAwake = false;
        platform::GameObject& bulb = game.world().createObject("Bulb", &object.transform());
        light = &bulb.addComponent<platform::Light>();
        flicker = &bulb.addComponent<Noct_LightFlicker>();
        // The flicker and the noise start disabled, so finding them enabled later shows that the
        // lamp did it.
        flicker->setEnabled(false);
        noise = &bulb.addComponent<platform::AudioSource>();
        noise->setEnabled(false);
        lamp = &object.addComponent<Noct_SwitchableLamp>();
        lamp->FlickLight = GetParam();
        lamp->LampSwitchOn = &onClip;
        lamp->LampSwitchOff = &offClip;
        lamp->volumeSwitch = 0.4f;
        lamp->LampMesh = shade;
        lamp->ActivedLampMaterial = &lit;
        lamp->DisabledLampMaterial = &dark;
        // The lamp is given its light but not the flicker, which sits on the same bulb; the tests
        // expect the flicker to follow the switch all the same.
        lamp->lampLight = light;
        lamp->audioSource_switch = switchSource;
        lamp->audioSource_noise = noise;
        light->setEnabled(false);
        // Runs after all fields are set, so the lamp's first frame already has its materials and
        // sources.
        game.frames(1);
    }
    // Looks for a one-shot of exactly this clip at exactly this volume. The clips are compared by
    // address, as the on and off clips have the same content.
    bool clicked(const platform::AudioClip& clip, float volume) const {
        for (const auto& shot : switchSource->oneShots())
            if (shot.clip == &clip && shot.volumeScale == volume) return true;
        return false;
    }

    TestContext game;
    platform::AudioClip onClip{1000, std::vector<float>(10000)};
    platform::AudioClip offClip{1000, std::vector<float>(10000)};
    platform::Material lit;
    platform::Material dark;
    platform::MeshRenderer* shade = nullptr;
    platform::AudioSource* switchSource = nullptr;
    platform::AudioSource* noise = nullptr;
    platform::Light* light = nullptr;
    Noct_LightFlicker* flicker = nullptr;
    Noct_SwitchableLamp* lamp = nullptr;
};

TEST_P(LampTest, SwitchingTurnsTheLightTheShadeAndForAFlickeringLampItsFlickerAndNoise) {
    const bool flickering = GetParam();
    EXPECT_EQ(shade->material, &dark) << "off, the shade is dark every frame";

    lamp->gameObject().sendMessage("SwitchOn");
    EXPECT_TRUE(lamp->isOn);
    EXPECT_TRUE(light->enabled());
    EXPECT_TRUE(clicked(onClip, 0.4f));
    EXPECT_EQ(flicker->enabled(), flickering);
    EXPECT_EQ(noise->enabled(), flickering);
    // The light and the click are checked straight after the message, but the shade needs a frame,
    // because the lamp sets its material in the frame update.
    game.frames(1);
    EXPECT_EQ(shade->material, &lit);

    lamp->gameObject().sendMessage("SwitchOff");
    EXPECT_FALSE(lamp->isOn);
    EXPECT_FALSE(light->enabled());
    EXPECT_TRUE(clicked(offClip, 0.4f));
    // For a steady lamp these two were never enabled, so here they only have to stay off.
    EXPECT_FALSE(flicker->enabled());
    EXPECT_FALSE(noise->enabled());
    game.frames(1);
    EXPECT_EQ(shade->material, &dark);
}

INSTANTIATE_TEST_SUITE_P(FlickLight, LampTest, ::testing::Bool(), PrintedCaseName{});

}  // namespace
}  // namespace skraal::test
