#pragma once
// A trigger volume that sets an animated object off when the player walks in (a figure lunging, a door
// slamming), plays its own animation and sound, and blurs the camera for a while.
#include <string>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class MotionBlurEffect;
}

class Noct_AnimatedJumpscare : public platform::Behaviour {
  public:
    // Carries a clip animation that plays ObjectAnimation.
    platform::Ref<platform::GameObject> AnimatedObject;
    std::string ObjectAnimation;
    // Played on the volume's own clip animation.
    std::string MainAnimation;
    platform::AudioClip* JumpscareSound = nullptr;
    // May be none.
    platform::Ref<platform::MotionBlurEffect> CameraEffect;
    // Seconds the effect stays.
    float Time = 0;
    bool deactivateColliderAfterCollision = false;
    bool active = false;
    platform::Ref<platform::GameObject> Player;
    bool ShakeEffect = false;
    float ShakeValue = 0;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
    platform::Routine ScaredWait();
};
