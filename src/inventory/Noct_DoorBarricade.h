#pragma once
// A plank nailed across a door. Weapons wear its health down; when it breaks it stops jamming its door
// (once), falls on its physics body and may vanish a while later. It knocks when it hits something.
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Noct_DoorBarricade : public platform::Behaviour {
  public:
    int health = 0;
    // The hinged or draggable door it jams.
    platform::Ref<platform::GameObject> jammingDoor;
    bool destroyAfterTime = false;
    // Seconds after breaking before the plank is destroyed.
    float destroyTimer = 0;
    platform::AudioClip* destroySound = nullptr;
    std::vector<platform::AudioClip*> impactSounds;
    float impactAudioModifier = 1;
    // The plank's own source, taken at start.
    platform::Ref<platform::AudioSource> aSource;

    // Only a standing plank takes damage, so a broken one counts once.
    void ApplyDamage(int damage);
    platform::Routine DestroyBarricade();

    void start() override;
    void onCollisionEnter(const platform::Collision& collision) override;
};
