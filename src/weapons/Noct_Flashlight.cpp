#include "weapons/Noct_Flashlight.h"

#include "platform/Reflection.h"
#include "weapons/Noct_WeaponsManager.h"

namespace {
constexpr float kBatteryCharge = 20;
constexpr int kDrawMelee = 1;
constexpr int kDrawGun = 2;
}  // namespace

void Noct_Flashlight::awake() {
    audio_source = getComponent<platform::AudioSource>();
}

void Noct_Flashlight::update() {
    usingFlashlight = ArmsAnims && ArmsAnims->activeSelf();
}

void Noct_Flashlight::DrawFlashlight() {
    if (usingFlashlight)
        PutdownFlashlight(0);
    else if (ArmsAnims)
        ArmsAnims->setActive(true);
}

void Noct_Flashlight::PutdownFlashlight(int pickup) {
    if (ArmsAnims) ArmsAnims->setActive(false);
    auto* holster = getComponentInChildren<Noct_WeaponsManager>();
    if (!holster) return;
    if (pickup == kDrawGun) holster->DrawGun();
    if (pickup == kDrawMelee) holster->DrawMelee();
}

void Noct_Flashlight::Recharge() {
    if (audio_source && ChangeBattery) audio_source->playOneShot(ChangeBattery, volumeSound);
    health += kBatteryCharge;
}

SKRAAL_CLASS(Noct_Flashlight) {
    c.base<platform::Behaviour>();
    c.field("ArmsAnims", &Noct_Flashlight::ArmsAnims);
    c.field("health", &Noct_Flashlight::health);
    c.field("ChangeBattery", &Noct_Flashlight::ChangeBattery);
    c.field("volumeSound", &Noct_Flashlight::volumeSound);
    c.field("audio_source", &Noct_Flashlight::audio_source);
    c.field("hasFlashlight", &Noct_Flashlight::hasFlashlight);
    c.field("usingFlashlight", &Noct_Flashlight::usingFlashlight);
    c.method("DrawFlashlight", &Noct_Flashlight::DrawFlashlight);
    c.method("PutdownFlashlight", &Noct_Flashlight::PutdownFlashlight);
    c.method("Recharge", &Noct_Flashlight::Recharge);
}
