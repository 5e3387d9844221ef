/*
 * Builds a player with two cameras, image effects and a holster, hangs the HandLights template
 * under the weapon camera, and connects the flashlight and digital camera to the template's parts
 * by path. The player stays inactive until everything is connected. The helpers then drive input
 * and time through the test context and read back what was lit or played. Static game flags
 * outlive a fixture, so the destructor clears them for the next test.
 */
#include "tests/weapons/HandLightsRig.h"

#include <stdexcept>

#include "platform/Reflection.h"
#include "platform/Transform.h"

namespace skraal::test {

HandLightsRig::HandLightsRig() {
    player = &world().createObject("Player");
    player->setTag("Player");
    // Components are added and filled in while the player is inactive, and the last line of the
    // constructor activates it, so they first run with their references set.
    player->setActive(false);
    platform::GameObject& viewObject = world().createObject("Camera", &player->transform());
    view = &viewObject.addComponent<platform::Camera>();
    view->fieldOfView = 60;
    platform::GameObject& weaponObject = world().createObject("WeaponsCamera", &viewObject.transform());
    weaponView = &weaponObject.addComponent<platform::Camera>();
    weaponView->fieldOfView = 60;
    fishEye = &weaponObject.addComponent<platform::FishEyeEffect>();
    glitch = &weaponObject.addComponent<platform::GlitchEffect>();
    nightVision = &weaponObject.addComponent<platform::ColorCorrectionEffect>();
    // With every effect off at the start, one found enabled later was switched on by the code
    // under test.
    for (platform::ImageEffect* effect : std::vector<platform::ImageEffect*>{fishEye, glitch, nightVision})
        effect->setEnabled(false);
    holster =
        &world().createObject("WeaponHolder", &weaponObject.transform()).addComponent<Noct_WeaponsManager>();

    platform::GameObject* prototype = game.context().assets().prototype("HandLights");
    // Throwing here names the missing template instead of letting the instantiate call below
    // dereference null.
    if (!prototype) throw std::runtime_error("no template HandLights");
    lights = &world().instantiate(*prototype, &weaponObject.transform());
    // The probes are in place before the player is activated, so even a fade asked for in the
    // first frame is recorded.
    batteryPanel = &part("HandLightsHUD/BatteryCounter").addComponent<FadeProbe>();
    zoomIcon = &part("HandLightsHUD/icon_zooming").addComponent<FadeProbe>();

    player->addComponent<platform::AudioSource>().playOnAwake = false;
    flashlight = &player->addComponent<Noct_Flashlight>();
    flashlight->ArmsAnims = &arms();
    flashlight->lightSource = &beam();
    flashlight->WalkName = "FlashlightWalk";
    flashlight->RunName = "FlashlightRun";
    flashlight->IdleName = "FlashlightIdle";
    flashlight->DrawName = "FlashlightDraw";
    flashlight->PutDownName = "FlashlightPutDown";
    // Health equals its maximum, so tests begin with a full battery.
    flashlight->MaxHealth = 100;
    flashlight->health = 100;
    flashlight->DrawSound = &drawClip;
    flashlight->PutDownSound = &putDownClip;
    flashlight->ChangeBattery = &batteryClip;
    flashlight->volumeSound = 0.7f;

    camera = &player->addComponent<Noct_DigitalCamera>();
    camera->CameraUI = &part("HandLightsHUD/CameraUI");
    camera->brokenGUI = &part("HandLightsHUD/BrokenCameraUI");
    camera->BrokenNoise = part("CameraStatic").getComponent<platform::AudioSource>();
    camera->camera_effect = glitch;
    camera->lineIndicator = part("HandLightsHUD/CameraUI/ZoomBar").getComponent<platform::Slider>();
    camera->nv_LifeGUI = part("HandLightsHUD/CameraUI/NightVisionBattery").getComponent<platform::Image>();
    camera->nv_audiosource = part("audio_NightVision").getComponent<platform::AudioSource>();

    squint = &player->addComponent<Noct_MouseZoom>();
    player->setActive(true);
}

// These flags are static members shared by every test in the process. One left set would keep the
// player busy in a later test.
HandLightsRig::~HandLightsRig() {
    Noct_InventoryManager::inventoryOpen = false;
    Noct_RaycastManager::ExaminingObject = false;
    Noct_RaycastManager::ReadingPaper = false;
    Noct_RaycastManager::UsingSecurityCam = false;
    Noct_PauseManager::GamePaused = false;
}

// Paths are relative to the root of the template instance. A wrong path throws with its text, so
// callers get a reference and need no null check on the object.
platform::GameObject& HandLightsRig::part(const std::string& path) {
    platform::Transform* found = lights->transform().find(path);
    if (!found) throw std::runtime_error("no hand-lights part " + path);
    return found->gameObject();
}

// Counts enabled segments without regard to their order: with only 20% and 40% enabled the result
// is 2. The names must match the children of BatteryCounter.
int HandLightsRig::segmentsLit() {
    int lit = 0;
    for (const char* name : {"20%", "40%", "60%", "80%", "100%"}) lit += segment(name).enabled() ? 1 : 0;
    return lit;
}

void HandLightsRig::press(const std::string& button) {
    input().setButton(button, true);
    game.frames(1);
    input().setButton(button, false);
    game.frames(1);
}

// Adding 0.5 before the cast rounds to the nearest frame, where a bare cast could lose one to
// float error. At 60 frames a second, 0.5 seconds gives 30 frames, 0.01 gives one and 0.005 gives
// none.
void HandLightsRig::seconds(float s, float dt) {
    game.frames(static_cast<int>(s / dt + 0.5f), dt);
}

// Clips are matched by address, so the rig's three clips stay distinct although their samples are
// identical.
int HandLightsRig::oneShotsOf(const platform::AudioSource& source, const platform::AudioClip& clip) {
    int n = 0;
    for (const auto& shot : source.oneShots()) n += shot.clip == &clip ? 1 : 0;
    return n;
}

// The volume is compared exactly, so pass the same float that the played sound was scaled by.
bool HandLightsRig::oneShotAt(const platform::AudioSource& source, const platform::AudioClip& clip,
                              float volume) {
    for (const auto& shot : source.oneShots())
        if (shot.clip == &clip && shot.volumeScale == volume) return true;
    return false;
}

}  // namespace skraal::test

// Registers the probe's methods under their names, so that a fade requested by name can reach
// them.
SKRAAL_CLASS_AS(skraal::test::FadeProbe, "FadeProbe") {
    c.base<platform::Behaviour>();
    c.method("FadeIn", &skraal::test::FadeProbe::FadeIn);
    c.method("FadeOut", &skraal::test::FadeProbe::FadeOut);
}
