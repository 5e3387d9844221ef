#pragma once
// Keeps a menu element (the reward chest) out of sight while one of the panels that open over it is
// shown: an element placed after them in the canvas would otherwise be drawn on top of them. Hidden, it
// is scaled to nothing, so it neither shows nor takes a press; it comes back at its placed scale once
// every panel is closed (inactive, or scaled back to nothing by its close animation).
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class HideUnderPanels : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::GameObject>> panels;

    void awake() override;
    void lateUpdate() override;

  private:
    bool anyPanelShown() const;

    platform::Vector3 placedScale_{1, 1, 1};
    bool hidden_ = false;
};
