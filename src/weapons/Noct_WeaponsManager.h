#pragma once
// The weapon holster on the weapon holder, the ancestor of every weapon object: which firearm and which
// melee weapon are equipped, and which hand item is out (firearm, melee weapon or flashlight, never two).
// The two switch buttons put the item in hand away and draw the other through timed sequences; the
// holster alone keeps the in-use state of the two weapons. It also plays the holder's walk, run and idle
// cycles and draws the hit marker when a weapon reports a hit. The inventory writes the equipped weapons
// and puts them away when they leave their slots.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/render/Texture.h"

class Noct_FireWeapon;
class Noct_Flashlight;
class Noct_MeleeWeapon;

class Noct_WeaponsManager : public platform::Behaviour {
  public:
    // Copied every frame from the flashlight on "Player".
    bool usingFlashlight = false;
    bool hasFlashlight = false;
    bool usingMelee = false;
    bool hasMelee = false;
    platform::Ref<platform::GameObject> currentMelee;
    bool usingGun = false;
    bool hasGun = false;
    platform::Ref<platform::GameObject> currentGun;
    // Clips of the holder's own animation component, which also holds one named "static".
    std::string WalkName;
    std::string RunName;
    std::string IdleName;
    bool IsWalk = false;
    bool IsIdle = false;
    bool IsRun = false;
    bool enableHitmarker = false;
    platform::Texture* hitmarker = nullptr;
    // 1 right after a hit, then falls by the frame time.
    float alphaHit = 0;
    platform::AudioClip* hitSound = nullptr;
    platform::Ref<platform::GameObject> Player;
    platform::Ref<platform::AudioSource> audioSource;
    bool animatingMelee = false;
    bool animatingGun = false;
    bool animatingFlashlight = false;

    // Equip: the weapon becomes the current one, and a put-away still running from before leaves it so.
    void SetWeapon(platform::GameObject* gun);
    void SetMelee(platform::GameObject* melee);
    void DrawGun();
    void DrawMelee();
    // Puts the firearm away when it is out (drawing the melee weapon afterwards when asked), then
    // forgets it when asked.
    platform::Routine PutdownGun(bool drawmelee, bool removegun);
    platform::Routine PutdownMelee(bool drawgun, bool removemelee);
    // Start the put-away sequences, for callers that do not hold sequences themselves.
    void gun_Putdown(bool drawmelee, bool removegun);
    void melee_Putdown(bool drawgun, bool removemelee);
    // Gives the equipped firearm more ammunition.
    void AddAmmos(int ammo);
    void HitMarker();
    platform::Routine DrawCrosshair();

    void awake() override;
    void update() override;
    void onGui() override;
    void onDisable() override;

  private:
    Noct_FireWeapon* firearm() const;
    Noct_MeleeWeapon* meleeWeapon() const;
    Noct_Flashlight* flashlight() const;
    void updateAnimatingFlags();
    void readSwitchButtons();
    void pressMeleeSwitch();
    void pressFiregunSwitch();
    void updateMovementState(bool forcedIdle);
    void animateHolder();
    void message(const std::string& text);
    void playSound(platform::AudioClip* clip, float volume);

    // A put-away of the firearm or the melee weapon: the weapon in hand when it started, whether it is
    // forgotten afterwards, and the equips so far, so that it can tell the weapon was equipped again
    // meanwhile.
    struct PutAway {
        std::uint64_t id = 0;
        bool gun = false;
        platform::Ref<platform::GameObject> weapon;
        bool remove = false;
        int equipsBefore = 0;
    };
    PutAway putAwayOf(bool gun, bool remove);
    void hide(const PutAway& putAway);
    void stopPutAwayClip(const PutAway& putAway);
    void forget(const PutAway& putAway);

    int gunEquips_ = 0;
    int meleeEquips_ = 0;
    // The put-aways waiting for their weapon's put-away time, ended at once should that wait be stopped.
    std::vector<PutAway> underWay_;
    std::uint64_t putAways_ = 0;
};
