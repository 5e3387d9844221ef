#pragma once
// Shows or hides a menu panel with the UI toggle on its own object.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class SwitchPanels : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> Menu;
    platform::Ref<platform::GameObject> Panel;

    void awake() override;
};
