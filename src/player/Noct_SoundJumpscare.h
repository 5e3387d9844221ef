#pragma once
// A trigger volume that plays a sudden sound when the player walks in, optionally shaking the camera.
// While the sound plays, new entries do nothing.
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Noct_SoundJumpscare : public platform::Behaviour {
  public:
    // The volume's own audio source, taken at start.
    platform::Ref<platform::AudioSource> audio_source;
    platform::AudioClip* JumpscareSound = nullptr;
    float JumpscareVolume = 0;
    bool deactivateColliderAfterCollision = false;
    // Seconds of the sound, taken at start.
    float audio_lenght = 0;
    // A scare is running.
    bool active = false;
    platform::Ref<platform::GameObject> Player;
    bool ShakeEffect = false;
    float ShakeValue = 0;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
    platform::Routine DisableActived();
};
