#pragma once
// The game's message line on the HUD: each text shows for 2 seconds. Texts may overlap: a newer one
// replaces the shown one, and the older one still clears the line when its own 2 seconds are up.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class Text;
}

class Noct_UITextManager : public platform::Behaviour {
  public:
    // The text of the scene object named "itemInteraction", found at start.
    platform::Ref<platform::Text> mainText;

    void ShowTextInfo(const std::string& text);
    platform::Routine ShowText(std::string text);

    void start() override;
};
