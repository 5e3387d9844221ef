#pragma once
// A trigger volume that flashes a full-screen picture on the HUD ("Jumpscare_sprite") for a moment when
// the player walks in, with an optional sound and camera shake.
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

class Noct_Jumpscare2D : public platform::Behaviour {
  public:
    platform::Sprite* jumpScareSprite = nullptr;
    // Shown once the scare is over.
    platform::Sprite* nullSprite = nullptr;
    // Local position and scale of the picture.
    platform::Vector2 spritePosition{};
    platform::Vector2 spriteScale{1, 1};
    platform::Color spriteColor = platform::Color::white();
    platform::AudioClip* JumpscareSound = nullptr;
    bool deactivateColliderAfterCollision = false;
    // Seconds the picture shows.
    float showFor = 0;
    bool active = false;
    // The HUD picture, found on each entry.
    platform::Ref<platform::GameObject> jumpScareObj;
    platform::Ref<platform::Image> jumpScareSpriteRenderer;
    platform::Ref<platform::GameObject> Player;
    bool ShakeEffect = false;
    float ShakeValue = 0;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
    platform::Routine HideSprite();
};
