/*
 * Switches a lamp's light, sounds and shade material together. SwitchOn and SwitchOff both go
 * through turn, which acts at once on the light and sounds and records the state in isOn. The
 * shade follows separately: update picks its material from isOn every frame.
 */
#include "inventory/Noct_SwitchableLamp.h"

#include "platform/Reflection.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "weapons/Noct_LightFlicker.h"

void Noct_SwitchableLamp::SwitchOn() {
    turn(true);
}

void Noct_SwitchableLamp::SwitchOff() {
    turn(false);
}

// The new state is not compared with isOn, so switching on a lamp that is already on plays the
// click again.
void Noct_SwitchableLamp::turn(bool on) {
    platform::AudioClip* click = on ? LampSwitchOn : LampSwitchOff;
    if (audioSource_switch && click) audioSource_switch->playOneShot(click, volumeSwitch);
    if (lampLight) lampLight->setEnabled(on);
    isOn = on;
    // Plain lamps end here; the flicker and the noise source are touched only when FlickLight is
    // set.
    if (!FlickLight) return;
    if (auto* flicker = getComponentInChildren<Noct_LightFlicker>(true)) flicker->setEnabled(on);
    if (audioSource_noise) audioSource_noise->setEnabled(on);
}

void Noct_SwitchableLamp::update() {
    // Reading isOn each frame gives a lamp that begins with isOn set its lit shade before any
    // switch is used.
    if (LampMesh) LampMesh->material = isOn ? ActivedLampMaterial : DisabledLampMaterial;
}

SKRAAL_CLASS(Noct_SwitchableLamp) {
    c.base<platform::Behaviour>();
    c.field("isOn", &Noct_SwitchableLamp::isOn);
    c.field("FlickLight", &Noct_SwitchableLamp::FlickLight);
    c.field("LampSwitchOn", &Noct_SwitchableLamp::LampSwitchOn);
    c.field("LampSwitchOff", &Noct_SwitchableLamp::LampSwitchOff);
    c.field("volumeSwitch", &Noct_SwitchableLamp::volumeSwitch);
    c.field("LampMesh", &Noct_SwitchableLamp::LampMesh);
    c.field("ActivedLampMaterial", &Noct_SwitchableLamp::ActivedLampMaterial);
    c.field("DisabledLampMaterial", &Noct_SwitchableLamp::DisabledLampMaterial);
    c.field("lampLight", &Noct_SwitchableLamp::lampLight);
    c.field("audioSource_switch", &Noct_SwitchableLamp::audioSource_switch);
    c.field("audioSource_noise", &Noct_SwitchableLamp::audioSource_noise);
    c.method("SwitchOn", &Noct_SwitchableLamp::SwitchOn);
    c.method("SwitchOff", &Noct_SwitchableLamp::SwitchOff);
}
