#pragma once
// The highlight of an item the player aims at: its mesh takes the highlighted material while the hand
// points at it, and its normal one otherwise.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class Material;
}
class Noct_RaycastManager;

class Noct_WithEmission : public platform::Behaviour {
  public:
    // Set by the player's hand while it aims at the item.
    bool rayed = false;
    // The item's own object, whose renderer shows the highlight.
    platform::Ref<platform::GameObject> mesh;
    platform::Material* normal_mat = nullptr;
    platform::Material* raycasted_mat = nullptr;
    platform::Ref<platform::GameObject> rayedObj;
    // The hand below the object named "Player", found at start.
    platform::Ref<Noct_RaycastManager> rayScript;

    void start() override;
    void update() override;
};
