#pragma once
// The panel that asks whether to quit the game, with a text chosen at random each time it shows.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace platform {
class Text;
}

class popupExit : public platform::Behaviour {
  public:
    std::vector<std::string> descritions;
    bool showRandomDescriptions = false;
    platform::Ref<platform::Text> descriptionText;

    void btnYes();
    void btnNo();

    void onEnable() override;
};
