#pragma once
// A trigger volume that loads a scene behind the loading screen when the player walks in.
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_LoadScene : public platform::Behaviour {
  public:
    std::string SceneName;
    // The loading screen template; the scene manager on the player gives its own when it has one.
    platform::Ref<platform::GameObject> LoadingPrefab;

    void awake() override;
    void onTriggerEnter(platform::Collider& other) override;
};
