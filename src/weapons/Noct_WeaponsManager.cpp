#include "weapons/Noct_WeaponsManager.h"

#include "platform/Reflection.h"
#include "weapons/Noct_FireWeapon.h"

void Noct_WeaponsManager::DrawGun() {
    usingGun = true;
    if (currentGun) currentGun->setActive(true);
}

void Noct_WeaponsManager::DrawMelee() {
    usingMelee = true;
    if (currentMelee) currentMelee->setActive(true);
}

void Noct_WeaponsManager::AddAmmos(int ammo) {
    if (!currentGun) return;
    if (auto* firearm = currentGun->getComponent<Noct_FireWeapon>()) firearm->AddMagazines(ammo);
}

platform::Routine Noct_WeaponsManager::PutdownGun(bool drawmelee, bool removegun) {
    if (usingGun) {
        if (currentGun) currentGun->setActive(false);
        usingGun = false;
        if (drawmelee) DrawMelee();
    }
    if (removegun) currentGun = nullptr;
    co_return;
}

platform::Routine Noct_WeaponsManager::PutdownMelee(bool drawgun, bool removemelee) {
    if (usingMelee) {
        if (currentMelee) currentMelee->setActive(false);
        usingMelee = false;
        if (drawgun) DrawGun();
    }
    if (removemelee) currentMelee = nullptr;
    co_return;
}

SKRAAL_CLASS(Noct_WeaponsManager) {
    c.base<platform::Behaviour>();
    c.field("usingFlashlight", &Noct_WeaponsManager::usingFlashlight);
    c.field("usingMelee", &Noct_WeaponsManager::usingMelee);
    c.field("currentMelee", &Noct_WeaponsManager::currentMelee);
    c.field("usingGun", &Noct_WeaponsManager::usingGun);
    c.field("currentGun", &Noct_WeaponsManager::currentGun);
    c.method("DrawGun", &Noct_WeaponsManager::DrawGun);
    c.method("DrawMelee", &Noct_WeaponsManager::DrawMelee);
    c.method("AddAmmos", &Noct_WeaponsManager::AddAmmos);
}
