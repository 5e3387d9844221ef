#pragma once
// A firearm in the player's hands: its spare ammunition.
#include "platform/Behaviour.h"

class Noct_FireWeapon : public platform::Behaviour {
  public:
    int magazines = 0;

    void AddMagazines(int mags) { magazines += mags; }
};
