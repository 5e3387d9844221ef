#pragma once
// The player's hand lights as content/templates/HandLights.json puts them on a player: the flashlight with
// its arms, beam and battery gauge, the digital camera with its holder, overlay and sounds, and the squint,
// on a player with a view camera, a weapon camera carrying the camera's image effects, and a holster.
// Fade probes stand in for the panels' faders and record which way they were last asked to go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Noct_PauseManager.h"
#include "inventory/Noct_InventoryManager.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorCorrectionEffect.h"
#include "platform/render/FishEyeEffect.h"
#include "platform/render/GlitchEffect.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "player/Noct_RaycastManager.h"
#include "tests/support/TestContext.h"
#include "weapons/Noct_DigitalCamera.h"
#include "weapons/Noct_Flashlight.h"
#include "weapons/Noct_LightFlicker.h"
#include "weapons/Noct_MouseZoom.h"
#include "weapons/Noct_WeaponsManager.h"

namespace skraal::test {

// Answers "FadeIn" and "FadeOut" as a panel's fader does.
class FadeProbe : public platform::Behaviour {
  public:
    bool fadingIn = false;
    bool fadingOut = false;
    void FadeIn() {
        fadingIn = true;
        fadingOut = false;
    }
    void FadeOut() {
        fadingIn = false;
        fadingOut = true;
    }
};

class HandLightsRig : public ::testing::Test {
  protected:
    HandLightsRig();
    ~HandLightsRig() override;

    platform::World& world() { return game.world(); }
    platform::Input& input() { return game.context().input(); }
    platform::GameObject& part(const std::string& path);
    platform::Light& beam() { return *part("FlashlightArms/Beam").getComponent<platform::Light>(); }
    Noct_LightFlicker& beamFlicker() {
        return *part("FlashlightArms/Beam").getComponent<Noct_LightFlicker>();
    }
    platform::GameObject& arms() { return part("FlashlightArms"); }
    platform::Image& segment(const char* name) {
        return *part(std::string("HandLightsHUD/BatteryCounter/") + name).getComponent<platform::Image>();
    }
    int segmentsLit();

    // One frame with the button held down, one with it let go.
    void press(const std::string& button);
    // Frames until the seconds have passed at the frame time.
    void seconds(float s, float dt = 1.0f / 60.0f);
    static int oneShotsOf(const platform::AudioSource& source, const platform::AudioClip& clip);
    static bool oneShotAt(const platform::AudioSource& source, const platform::AudioClip& clip, float volume);

    TestContext game;
    platform::AudioClip drawClip{1000, std::vector<float>(20000)};
    platform::AudioClip putDownClip{1000, std::vector<float>(20000)};
    platform::AudioClip batteryClip{1000, std::vector<float>(20000)};
    platform::GameObject* player = nullptr;
    platform::GameObject* lights = nullptr;
    platform::Camera* view = nullptr;
    platform::Camera* weaponView = nullptr;
    platform::FishEyeEffect* fishEye = nullptr;
    platform::GlitchEffect* glitch = nullptr;
    platform::ColorCorrectionEffect* nightVision = nullptr;
    Noct_WeaponsManager* holster = nullptr;
    Noct_Flashlight* flashlight = nullptr;
    Noct_DigitalCamera* camera = nullptr;
    Noct_MouseZoom* squint = nullptr;
    FadeProbe* batteryPanel = nullptr;
    FadeProbe* zoomIcon = nullptr;
};

}  // namespace skraal::test
