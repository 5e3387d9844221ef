#pragma once
// Drives the animators of the player's visible body from the movement input, and hides the body on
// ladders.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/animation/Animator.h"

class FirstPersonController;

class Noct_CharacterAnimations : public platform::Behaviour {
  public:
    // Scale of the vertical input.
    float speed = 10;
    std::vector<platform::Ref<platform::Animator>> BodyAnimators;
    std::vector<platform::Ref<platform::GameObject>> BodyObj;
    platform::Ref<FirstPersonController> controller;
    bool canJump = false;
    // Seconds before the next jump animation may start.
    float jumpReset = 1;

    platform::Routine resetJump();

    void start() override;
    void update() override;

  private:
    bool startsJump();
};
