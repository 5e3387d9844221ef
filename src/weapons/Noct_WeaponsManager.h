#pragma once
// The weapon holster on the weapon holder: which firearm and which melee weapon are equipped, and which
// hand item is out. The inventory writes the equipped weapons and puts them away when they leave their
// slots.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Noct_WeaponsManager : public platform::Behaviour {
  public:
    bool usingFlashlight = false;
    bool usingMelee = false;
    platform::Ref<platform::GameObject> currentMelee;
    bool usingGun = false;
    platform::Ref<platform::GameObject> currentGun;

    void DrawGun();
    void DrawMelee();
    // Gives the equipped firearm more ammunition.
    void AddAmmos(int ammo);
    // Puts the firearm away when it is out (drawing the melee weapon afterwards when asked), then
    // forgets it when asked.
    platform::Routine PutdownGun(bool drawmelee, bool removegun);
    platform::Routine PutdownMelee(bool drawgun, bool removemelee);
};
