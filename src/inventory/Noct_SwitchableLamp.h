#pragma once
// A lamp the player switches on and off: its light, the look of its shade and, for a lamp with a
// flickering light below it, the flicker and its electric noise.
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace platform {
class Light;
class Material;
class MeshRenderer;
}  // namespace platform

class Noct_SwitchableLamp : public platform::Behaviour {
  public:
    bool isOn = false;
    // The lamp has a flickering light below it.
    bool FlickLight = false;
    platform::AudioClip* LampSwitchOn = nullptr;
    platform::AudioClip* LampSwitchOff = nullptr;
    float volumeSwitch = 0;
    platform::Ref<platform::MeshRenderer> LampMesh;
    platform::Material* ActivedLampMaterial = nullptr;
    platform::Material* DisabledLampMaterial = nullptr;
    platform::Ref<platform::Light> lampLight;
    platform::Ref<platform::AudioSource> audioSource_switch;
    platform::Ref<platform::AudioSource> audioSource_noise;

    void SwitchOn();
    void SwitchOff();

    void update() override;

  private:
    void turn(bool on);
};
