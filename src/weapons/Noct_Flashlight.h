#pragma once
// The player's hand-held flashlight: owned or not, out or stowed (the arms object shows while it is out),
// and its battery charge, which battery items from the inventory recharge.
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_Flashlight : public platform::Behaviour {
  public:
    // The arms holding the flashlight; active exactly while it is out.
    platform::Ref<platform::GameObject> ArmsAnims;
    // Battery charge.
    float health = 0;
    platform::AudioClip* ChangeBattery = nullptr;
    float volumeSound = 0;
    // The behaviour's own audio source, taken when first activated.
    platform::Ref<platform::AudioSource> audio_source;
    bool hasFlashlight = false;
    // Recomputed every frame: ArmsAnims is active.
    bool usingFlashlight = false;

    // Puts the flashlight away when it is out, else takes it out.
    void DrawFlashlight();
    // 1 draws the melee weapon afterwards, 2 the firearm, anything else nothing.
    void PutdownFlashlight(int pickup);
    // One battery: +20.
    void Recharge();

    void awake() override;
    void update() override;
};
