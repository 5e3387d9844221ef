/*
 * Runs the player's flashlight: its charge, its light, the battery gauge and the arms that hold
 * it. awake() must come first, since it looks up the HUD objects and measures the clips that time
 * the sequences. update() then drains the charge while the light is on, derives gauge, colour and
 * flicker from it, and picks the arm clips from the movement. Button and d-pad lead through
 * toggle() to Draw() or Putdown(), which first put away or afterwards bring back a weapon of the
 * holster. IsDraw and IsPutDown tie these together: the routines set them, the input checks wait
 * for them and playArms() plays their clips.
 */
#include "weapons/Noct_Flashlight.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "player/FirstPersonController.h"
#include "weapons/BusyFlags.h"
#include "weapons/Noct_LightFlicker.h"
#include "weapons/Noct_WeaponsManager.h"

namespace {
// As much as one band of the gauge in showGauge().
constexpr float kBatteryCharge = 20;
// The draw hands the light over this long before its clip ends.
constexpr float kDrawLead = 0.35f;
constexpr float kPutdownStepSeconds = 1;
constexpr float kDpadSeconds = 0.15f;
// Above this charge the flicker behaviour runs; below a quarter of the full charge the light sputters.
constexpr float kFlickerAbove = 25;
constexpr float kLowBatteryFraction = 0.25f;
constexpr float kRedIconBelow = 20;
constexpr float kFadeSeconds = 0.3f;

// A missing animation or clip counts as zero seconds, and Draw() and CompletePutDown() then skip
// their clip wait.
float clipLength(platform::ClipAnimation* clips, const std::string& name) {
    const platform::ClipState* state = clips ? clips->state(name) : nullptr;
    return state ? state->length() : 0.0f;
}

// Null when the scene has no such object or it carries no image; light() accepts that, so a
// partial gauge still works.
platform::Image* imageOf(platform::World& world, const char* name) {
    platform::GameObject* object = world.find(name);
    return object ? object->getComponent<platform::Image>() : nullptr;
}

void light(platform::Image* segment, bool on) {
    if (segment) segment->setEnabled(on);
}
}  // namespace

void Noct_Flashlight::awake() {
    audio_source = getComponent<platform::AudioSource>();
    auto* clips = ArmsAnims ? ArmsAnims->getComponent<platform::ClipAnimation>() : nullptr;
    DrawLenght = clipLength(clips, DrawName);
    UnDrawLenght = clipLength(clips, PutDownName);
    // Taken before lowBatteryFlicker() starts overwriting the intensity, because that method
    // builds its values on this one.
    if (lightSource) baseIntensity = lightSource->intensity;
    Player = world().find("Player");
    BatteryIcon = world().find("BatteryIcon");
    FlashlightUI = world().find("BatteryCounter");
    _20percent = imageOf(world(), "20%");
    _40percent = imageOf(world(), "40%");
    _60percent = imageOf(world(), "60%");
    _80percent = imageOf(world(), "80%");
    _100percent = imageOf(world(), "100%");
}

void Noct_Flashlight::update() {
    const float dt = world().time().deltaTime();
    if (Dpad pushed = PollDpad(world().input(), flag); pushed != Dpad::None)
        startRoutine(DpadControl(pushed), "DpadControl");
    // One reading serves the whole update, so the button and the arms below judge the same state.
    const BusyFlags busy = BusyFlags::now();

    showGauge();
    // usingFlashlight is still last update's value here, as it is refreshed further down. With a
    // MaxHealth of 100 the flicker behaviour runs above 25 and lowBatteryFlicker() takes over
    // below 25, so the two do not drive the light together.
    if (usingFlashlight && Enabled) setFlicker(health > kFlickerAbove);
    // Sent on every update, not only on a change, so the receiver has to cope with repeats.
    if (FlashlightUI) FlashlightUI->sendMessage(hasFlashlight ? "FadeIn" : "FadeOut");
    // Only a burning light costs charge. With a DecreaseSpeed of 0.5, a charge of 100 lasts 200
    // seconds.
    if (lightSource && lightSource->isActiveAndEnabled() && health > 0) health -= dt * DecreaseSpeed;
    lowBatteryFlicker();
    if (lightSource) {
        // The light dims with its charge: 50 out of 100 gives 0.5 in all four channels. alpha is
        // the charge noted in the previous update, and a MaxHealth of zero gives black instead of
        // a division by zero.
        const float grey = MaxHealth > 0 ? alpha / MaxHealth : 0.0f;
        lightSource->color = {grey, grey, grey, grey};
    }
    alpha = health;
    // Taken from the arms object rather than set by the routines, so it is true from the start of
    // a draw until CompletePutDown() hides the arms.
    usingFlashlight = ArmsAnims && ArmsAnims->activeSelf();
    if (BatteryIcon)
        if (auto* icon = BatteryIcon->getComponent<platform::Image>())
            icon->color = health < kRedIconBelow ? platform::Color::red() : platform::Color::white();
    // Recharge() adds without a limit and the drain may step below zero; both are brought back
    // into range here. A charge of 90 plus a battery of 20 makes 110 and ends at a MaxHealth of
    // 100.
    if (health <= 0)
        health = 0;
    else if (health >= MaxHealth)
        health = MaxHealth;

    // A press during a draw or a put-away is dropped, not queued, which keeps two sequences from
    // working on the same arms and light.
    if (hasFlashlight && !IsDraw && !IsPutDown && !busy.any() && world().input().buttonDown("Flashlight"))
        toggle();
    movementState();
    playArms(busy.examining || busy.reading || busy.securityCam || busy.paused);
}

// Fixed bands of 20; above 100 the segments stay as they were.
void Noct_Flashlight::showGauge() {
    if (health > 100) return;
    // A charge of 45 lights the first three segments: it is above 0, 20 and 40, but not above 60.
    light(_20percent, health > 0);
    light(_40percent, health > 20);
    light(_60percent, health > 40);
    light(_80percent, health > 60);
    light(_100percent, health > 80);
}

void Noct_Flashlight::setFlicker(bool on) {
    if (!lightSource) return;
    if (auto* flicker = lightSource->getComponent<Noct_LightFlicker>()) flicker->setEnabled(on);
}

void Noct_Flashlight::lowBatteryFlicker() {
    // Needs a light that is switched on, so a stowed flashlight keeps its intensity.
    if (!lightSource || !lightSource->enabled() || !(health < MaxHealth * kLowBatteryFraction)) return;
    const double now = world().time().timeAsDouble();
    const double cycles = duration > 0 ? now / duration : 0.0;
    // One cosine cycle takes duration seconds, and a random part is added on each update. With a
    // baseIntensity of 1 the result lies between 0.6 and 2.5. baseIntensity itself is not written,
    // so the values cannot creep.
    lightSource->intensity = static_cast<float>(std::cos(2.0 * platform::mathf::kPi * cycles)) * 0.5f +
                             baseIntensity + world().random().range(0.1f, 1.0f);
}

// Turns the controller's state into the flags playArms() reads. Without a player or character
// controller the flags stay as they were.
void Noct_Flashlight::movementState() {
    auto* body = Player ? Player->getComponent<FirstPersonController>() : nullptr;
    if (!body || !body->m_CharacterController) return;
    const bool moving = body->m_CharacterController->velocity().sqrMagnitude() > 0;
    IsWalk = moving;
    IsIdle = !moving;
    IsRun = body->isRunning;
    if (IsRun) IsWalk = false;
    // Wanting to run without being able to counts as walking, so the arms do not play the run
    // clip.
    if (IsRun && !body->m_CanRun) {
        IsWalk = true;
        IsRun = false;
        IsIdle = false;
    }
}

void Noct_Flashlight::playArms(bool busy) {
    auto* clips = ArmsAnims ? ArmsAnims->getComponent<platform::ClipAnimation>() : nullptr;
    if (!clips) return;
    auto loop = [clips](const std::string& name) {
        clips->crossFade(name, kFadeSeconds);
        if (platform::ClipState* state = clips->state(name)) state->wrapMode = platform::WrapMode::Loop;
    };
    // Overrides what movementState() has just set, and the next update works the flags out anew.
    // Draw and put-away are left alone, so their clips still play while the player is busy.
    if (busy) {
        IsIdle = true;
        IsWalk = false;
        IsRun = false;
    }
    if (IsWalk) loop(WalkName);
    if (IsRun) loop(RunName);
    if (IsIdle) loop(IdleName);
    // Started after the movement loops, so that a draw or put-away has the last word in this
    // update.
    if (IsDraw) clips->play(DrawName);
    if (IsPutDown) clips->play(PutDownName);
}

void Noct_Flashlight::playOnce(platform::AudioClip* clip) {
    if (audio_source && clip) audio_source->playOneShot(clip, volumeSound);
}

// Looked up on each use and null if there is none: the flashlight is then drawn at once, and a
// put-away ends without a weapon.
Noct_WeaponsManager* Noct_Flashlight::holster() const {
    return getComponentInChildren<Noct_WeaponsManager>();
}

void Noct_Flashlight::HasFlashlight() {
    hasFlashlight = true;
}

// With the arms already out this puts the flashlight away, since it goes through toggle().
void Noct_Flashlight::DrawFlashlight() {
    toggle();
}

// Does not look at IsDraw or IsPutDown itself; update() and DpadControl() check them before they
// call.
void Noct_Flashlight::toggle() {
    if (usingFlashlight)
        startRoutine(Putdown(0), "Putdown");
    else
        drawRequest();
}

// A weapon in hand has to be put away first, so the draw then goes through DrawAfterWeapon().
void Noct_Flashlight::drawRequest() {
    Noct_WeaponsManager* weapons = holster();
    if (weapons && weapons->usingMelee)
        startRoutine(DrawAfterWeapon(kDrawMelee), "DrawAfterWeapon");
    else if (weapons && weapons->usingGun)
        startRoutine(DrawAfterWeapon(kDrawGun), "DrawAfterWeapon");
    else
        startRoutine(Draw(), "Draw");
}

// pickup tells Putdown() which weapon to draw afterwards, kDrawGun or kDrawMelee.
void Noct_Flashlight::PutdownFlashlight(int pickup) {
    startRoutine(Putdown(pickup), "Putdown");
}

void Noct_Flashlight::Recharge() {
    playOnce(ChangeBattery);
    health += kBatteryCharge;
}

// The arms must be active before their clip can play. A clip of 1.2 seconds is waited on for 0.85;
// then the light comes on and, with IsDraw cleared, playArms() fades to the movement clip.
platform::Routine Noct_Flashlight::Draw() {
    IsDraw = true;
    if (ArmsAnims) ArmsAnims->setActive(true);
    playOnce(DrawSound);
    if (DrawLenght - kDrawLead > 0) co_await platform::waitSeconds(DrawLenght - kDrawLead);
    IsDraw = false;
    lightUp();
}

// Shared by Draw() and onDisable(), so a draw that is cut short ends in the same state. The
// flicker starts here whatever the charge; update() then decides by the charge.
void Noct_Flashlight::lightUp() {
    if (lightSource) lightSource->setEnabled(true);
    setFlicker(Enabled);
}

// The weapon's own put-away runs its length and ends with the holster no longer holding it.
platform::Routine Noct_Flashlight::DrawAfterWeapon(int weapon) {
    Noct_WeaponsManager* weapons = holster();
    if (!weapons || (weapon != kDrawGun && weapon != kDrawMelee)) co_return;
    const bool gun = weapon == kDrawGun;
    weapons->startRoutine(gun ? weapons->PutdownGun(false, false) : weapons->PutdownMelee(false, false),
                          gun ? "PutdownGun" : "PutdownMelee");
    // The holster can be destroyed while this waits, so the condition tests the reference each
    // time. A holster that is no longer active also ends the wait, because its flag might then
    // stay set.
    platform::Ref<Noct_WeaponsManager> watched = weapons;
    co_await platform::waitWhile([&watched, gun] {
        return watched && watched->isActiveAndEnabled() && (gun ? watched->usingGun : watched->usingMelee);
    });
    // Given up meanwhile (its item destroyed in the inventory), it is no longer the player's to draw.
    if (hasFlashlight) co_await Draw();
}

// Two sequences run side by side. With a put-away clip of 1.5 seconds the light goes out at 1
// second, CompletePutDown() hides the arms at 1.5 and the weapon is drawn at 2.
platform::Routine Noct_Flashlight::Putdown(int pickup) {
    IsPutDown = true;
    startRoutine(CompletePutDown(), "CompletePutDown");
    co_await platform::waitSeconds(kPutdownStepSeconds);
    lightOff();
    playOnce(PutDownSound);
    co_await platform::waitSeconds(kPutdownStepSeconds);
    Noct_WeaponsManager* weapons = holster();
    if (!weapons) co_return;
    if (pickup == kDrawGun)
        weapons->DrawGun();
    else if (pickup == kDrawMelee)
        weapons->DrawMelee();
}

void Noct_Flashlight::lightOff() {
    if (lightSource) lightSource->setEnabled(false);
    if (Enabled) setFlicker(false);
}

// Hiding the arms is what makes usingFlashlight false in the next update, and so lets the next
// toggle() draw again.
platform::Routine Noct_Flashlight::CompletePutDown() {
    if (UnDrawLenght > 0) co_await platform::waitSeconds(UnDrawLenght);
    IsPutDown = false;
    if (ArmsAnims) ArmsAnims->setActive(false);
}

// Hiding the player (getting into a vehicle) stops the draw and the put-away where they are, and their
// flags would hold the button back for good: the one under way is ended here as its sequence ends it. A
// put-away ends stowed, without handing over to a weapon, whose holster stopped with it, and its clip is
// stopped: hidden half-played, it would count as playing for good and hold the holster's buttons back.
// Disabled alone, the behaviour keeps its sequences running, and so does one being destroyed until it is
// gone.
void Noct_Flashlight::onDisable() {
    if (gameObject().activeInHierarchy()) return;
    if (IsDraw) {
        // The arms stay active, so after the interruption the flashlight counts as drawn and the
        // next press puts it away.
        IsDraw = false;
        lightUp();
    }
    if (IsPutDown) {
        IsPutDown = false;
        if (ArmsAnims) {
            if (auto* clips = ArmsAnims->getComponent<platform::ClipAnimation>()) clips->stop(PutDownName);
            ArmsAnims->setActive(false);
        }
        lightOff();
    }
}

platform::Routine Noct_Flashlight::DpadControl(Dpad value) {
    // Busy states count as they were at the press, while the draw and put-away flags are read
    // after the wait, so a sequence begun in between still blocks the toggle.
    const BusyFlags noted = BusyFlags::now();
    flag = false;
    co_await platform::waitSeconds(kDpadSeconds);
    if (value == Dpad::Right && hasFlashlight && !IsDraw && !IsPutDown && !noted.any()) toggle();
    stopRoutine("DpadControl");
}

// Ties each member to a name given as text, so renaming a member does not change its text. Draw()
// and CompletePutDown() are registered as routines; the routines that take an argument are not
// registered.
SKRAAL_CLASS(Noct_Flashlight) {
    c.base<platform::Behaviour>();
    c.field("IsWalk", &Noct_Flashlight::IsWalk);
    c.field("IsRun", &Noct_Flashlight::IsRun);
    c.field("IsIdle", &Noct_Flashlight::IsIdle);
    c.field("IsDraw", &Noct_Flashlight::IsDraw);
    c.field("IsPutDown", &Noct_Flashlight::IsPutDown);
    c.field("ArmsAnims", &Noct_Flashlight::ArmsAnims);
    c.field("WalkName", &Noct_Flashlight::WalkName);
    c.field("RunName", &Noct_Flashlight::RunName);
    c.field("IdleName", &Noct_Flashlight::IdleName);
    c.field("DrawName", &Noct_Flashlight::DrawName);
    c.field("PutDownName", &Noct_Flashlight::PutDownName);
    c.field("health", &Noct_Flashlight::health);
    c.field("MaxHealth", &Noct_Flashlight::MaxHealth);
    c.field("DecreaseSpeed", &Noct_Flashlight::DecreaseSpeed);
    c.field("lightSource", &Noct_Flashlight::lightSource);
    c.field("DrawSound", &Noct_Flashlight::DrawSound);
    c.field("PutDownSound", &Noct_Flashlight::PutDownSound);
    c.field("ChangeBattery", &Noct_Flashlight::ChangeBattery);
    c.field("NoBattery", &Noct_Flashlight::NoBattery);
    c.field("volumeSound", &Noct_Flashlight::volumeSound);
    c.field("audio_source", &Noct_Flashlight::audio_source);
    c.field("DrawLenght", &Noct_Flashlight::DrawLenght);
    c.field("UnDrawLenght", &Noct_Flashlight::UnDrawLenght);
    c.field("hasFlashlight", &Noct_Flashlight::hasFlashlight);
    c.field("usingFlashlight", &Noct_Flashlight::usingFlashlight);
    c.field("duration", &Noct_Flashlight::duration);
    c.field("baseIntensity", &Noct_Flashlight::baseIntensity);
    c.field("alpha", &Noct_Flashlight::alpha);
    c.field("Player", &Noct_Flashlight::Player);
    c.field("WasNotCharge", &Noct_Flashlight::WasNotCharge);
    c.field("Enabled", &Noct_Flashlight::Enabled);
    c.field("FlashlightUI", &Noct_Flashlight::FlashlightUI);
    c.field("BatteryIcon", &Noct_Flashlight::BatteryIcon);
    c.field("_20percent", &Noct_Flashlight::_20percent);
    c.field("_40percent", &Noct_Flashlight::_40percent);
    c.field("_60percent", &Noct_Flashlight::_60percent);
    c.field("_80percent", &Noct_Flashlight::_80percent);
    c.field("_100percent", &Noct_Flashlight::_100percent);
    c.field("flag", &Noct_Flashlight::flag);
    c.method("HasFlashlight", &Noct_Flashlight::HasFlashlight);
    c.method("DrawFlashlight", &Noct_Flashlight::DrawFlashlight);
    c.method("PutdownFlashlight", &Noct_Flashlight::PutdownFlashlight);
    c.method("Recharge", &Noct_Flashlight::Recharge);
    c.routine("Draw", &Noct_Flashlight::Draw);
    c.routine("CompletePutDown", &Noct_Flashlight::CompletePutDown);
}
