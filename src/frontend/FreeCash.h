#pragma once
// The main menu's offer of cash for watching a video: a confirmation page, then the reward page or the
// not-available page.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class Text;
}

class FreeCash : public platform::Behaviour {
  public:
    int reward = 0;
    platform::Ref<platform::GameObject> popupGetReward;
    platform::Ref<platform::GameObject> popupRewardNotAvailble;
    platform::Ref<platform::GameObject> popupViewAddsConfirmation;
    platform::Ref<platform::Text> cash;

    void onEnable() override;
    void btnViewAdd();
    void btnClosePopup();
};
