/*
 * Switches the offer between its three pages: enabling it shows the confirmation, and btnViewAdd
 * replaces that with the reward page or the not-available page, depending on whether the ad
 * started.
 */
#include "frontend/FreeCash.h"

#include <string>

#include "core/Constants.h"
#include "frontend/AdsManager.h"
#include "platform/Reflection.h"
#include "platform/ui/Text.h"

namespace {
void show(const platform::Ref<platform::GameObject>& page, bool shown) {
    if (page) page->setActive(shown);
}
}  // namespace

void FreeCash::onEnable() {
    // Set afresh on each opening, since the previous visit may have left a result page active.
    show(popupViewAddsConfirmation, true);
    show(popupRewardNotAvailble, false);
    show(popupGetReward, false);
}

// The video of this offer reports nothing back, so the cash it promises is credited as it starts.
void FreeCash::btnViewAdd() {
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->ShowRewardedAd("cash", reward)) {
        // The text shows the reward, not the balance: with 250 in hand and a reward of 100 it
        // reads 100, while 350 is stored.
        if (cash) cash->text = std::to_string(reward);
        Constants::Cash(Constants::Cash() + reward);
        show(popupGetReward, true);
    } else {
        show(popupRewardNotAvailble, true);
    }
    show(popupViewAddsConfirmation, false);
}

void FreeCash::btnClosePopup() {
    gameObject().setActive(false);
}

SKRAAL_CLASS(FreeCash) {
    c.base<platform::Behaviour>();
    c.field("reward", &FreeCash::reward);
    c.field("popupGetReward", &FreeCash::popupGetReward);
    c.field("popupRewardNotAvailble", &FreeCash::popupRewardNotAvailble);
    c.field("popupViewAddsConfirmation", &FreeCash::popupViewAddsConfirmation);
    c.field("cash", &FreeCash::cash);
    c.method("btnViewAdd", &FreeCash::btnViewAdd);
    c.method("btnClosePopup", &FreeCash::btnClosePopup);
}
