#pragma once
// The player's hand-held flashlight: owned or not, out or stowed (the arms object shows while it is out),
// and its battery charge, which battery items from the inventory recharge.
//
// It is a hand item like the weapons: drawing it puts a drawn weapon away first, and putting it away can
// hand over to a weapon. The charge drains while the light is on, shows on a five-segment gauge, greys the
// light down with it and, below a quarter, makes it flicker.
#include <string>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "weapons/Dpad.h"

namespace platform {
class Image;
class Light;
}  // namespace platform

class Noct_WeaponsManager;

class Noct_Flashlight : public platform::Behaviour {
  public:
    // Arms movement state, worked out every frame, and the draw / put-away running.
    bool IsWalk = false;
    bool IsRun = false;
    bool IsIdle = false;
    bool IsDraw = false;
    bool IsPutDown = false;
    // The arms holding the flashlight; active exactly while it is out.
    platform::Ref<platform::GameObject> ArmsAnims;
    // Clips of the arms' animation component.
    std::string WalkName;
    std::string RunName;
    std::string IdleName;
    std::string DrawName;
    std::string PutDownName;
    // Battery charge, kept within [0, MaxHealth]; the gauge bands are for a MaxHealth of 100.
    float health = 0;
    float MaxHealth = 0;
    // Charge lost per second while the light is on.
    float DecreaseSpeed = 0;
    platform::Ref<platform::Light> lightSource;
    platform::AudioClip* DrawSound = nullptr;
    platform::AudioClip* PutDownSound = nullptr;
    platform::AudioClip* ChangeBattery = nullptr;
    platform::AudioClip* NoBattery = nullptr;
    float volumeSound = 0;
    // The behaviour's own audio source, taken when first activated.
    platform::Ref<platform::AudioSource> audio_source;
    // Lengths of the draw and put-away clips, taken when first activated.
    float DrawLenght = 0;
    float UnDrawLenght = 0;
    bool hasFlashlight = false;
    // Recomputed every frame: ArmsAnims is active.
    bool usingFlashlight = false;
    // Period in seconds of the low-battery flicker.
    float duration = 0.2f;
    float baseIntensity = 0;
    // The charge of the previous frame; the light's colour follows it.
    float alpha = 0;
    platform::Ref<platform::GameObject> Player;
    bool WasNotCharge = false;
    // The light's flicker behaviour is used.
    bool Enabled = false;
    // The battery panel "BatteryCounter" and its icon.
    platform::Ref<platform::GameObject> FlashlightUI;
    platform::Ref<platform::GameObject> BatteryIcon;
    // Gauge segments.
    platform::Ref<platform::Image> _20percent;
    platform::Ref<platform::Image> _40percent;
    platform::Ref<platform::Image> _60percent;
    platform::Ref<platform::Image> _80percent;
    platform::Ref<platform::Image> _100percent;
    // D-pad armed.
    bool flag = true;

    void HasFlashlight();
    // Puts the flashlight away when it is out, else takes it out.
    void DrawFlashlight();
    // What the hand draws once the light is put away: kDrawMelee the melee weapon, kDrawGun the firearm,
    // anything else nothing.
    static constexpr int kDrawMelee = 1;
    static constexpr int kDrawGun = 2;
    void PutdownFlashlight(int pickup);
    // One battery: +20 (the charge is capped on the next frame).
    void Recharge();

    platform::Routine Draw();
    platform::Routine DrawAfterWeapon(int weapon);
    platform::Routine Putdown(int pickup);
    platform::Routine CompletePutDown();

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    platform::Routine DpadControl(Dpad value);
    Noct_WeaponsManager* holster() const;
    void toggle();
    void drawRequest();
    void showGauge();
    void setFlicker(bool on);
    void lightUp();
    void lightOff();
    void lowBatteryFlicker();
    void movementState();
    void playArms(bool busy);
    void playOnce(platform::AudioClip* clip);
};
