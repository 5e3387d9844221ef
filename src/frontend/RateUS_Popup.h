#pragma once
// The rate-the-game pop-up: shown after every few game overs of a launch until the player went to the
// store page, with a row of star buttons; a high enough star sends the player to the store.
#include <string>
#include <vector>

#include "level/RateUsHook.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform

class RateUS_Popup : public platform::Behaviour, public RateUsHook {
  public:
    static inline platform::Ref<RateUS_Popup> instance;
    int displayPopupAfter = 3;
    platform::Ref<platform::GameObject> popUp;
    int rateUScount = 0;
    std::string isRated = "isRated";
    std::vector<platform::Ref<platform::Button>> stars;
    platform::Sprite* selectedStar = nullptr;
    platform::Sprite* unSelectedStart = nullptr;
    // The game's page in the store: the details address followed by the application identifier.
    std::string storeDetailsAddress = "https://store.example.org/details?id=";
    std::string applicationId = "org.example.skraal";

    void awake() override;
    bool CheckRateUS() override;
    platform::GameObject* popUpPanel() override { return popUp.get(); }
    void SetGameAsRated();
    void btnRateClick();
    void btnNoClick();
    void rateUsStart(int count);
};
