/*
 * Counts calls to CheckRateUS and opens the pop-up when the count passes displayPopupAfter, unless
 * the stored isRated flag is set. The star row reuses that same counter and check to decide
 * whether a choice leads to the store.
 */
#include "frontend/RateUS_Popup.h"

#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void RateUS_Popup::awake() {
    // The first instance survives scene loads; a later copy destroys its own object and returns
    // before it can replace it.
    if (instance && instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().keepAcrossLoads(gameObject());
}

bool RateUS_Popup::CheckRateUS() {
    if (world().prefs().getInt(isRated, 0) != 0) return false;
    rateUScount += 1;
    // With displayPopupAfter at 3, calls one to three return false and the fourth opens the pop-up
    // and restarts the count.
    if (displayPopupAfter >= rateUScount) return false;
    rateUScount = 0;
    if (popUp) popUp->setActive(true);
    return true;
}

void RateUS_Popup::SetGameAsRated() {
    world().prefs().setInt(isRated, 1);
}

void RateUS_Popup::btnRateClick() {
    world().device().openUrl(storeDetailsAddress + applicationId);
    SetGameAsRated();
    if (popUp) popUp->setActive(false);
}

void RateUS_Popup::btnNoClick() {
    if (popUp) popUp->setActive(false);
}

void RateUS_Popup::rateUsStart(int count) {
    // The star index count starts at 0. With displayPopupAfter at 3, index 2 stores 3, the check
    // raises it to 4 and the store opens; index 1 only reaches 3 and does not.
    rateUScount = count + 1;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        if (auto* image = stars[i]->gameObject().getComponent<platform::Image>())
            image->sprite = static_cast<int>(i) <= count ? selectedStar : unSelectedStart;
    }
    if (CheckRateUS()) btnRateClick();
}

SKRAAL_CLASS(RateUS_Popup) {
    c.base<platform::Behaviour>();
    c.field("displayPopupAfter", &RateUS_Popup::displayPopupAfter);
    c.field("popUp", &RateUS_Popup::popUp);
    c.field("stars", &RateUS_Popup::stars);
    c.field("selectedStar", &RateUS_Popup::selectedStar);
    c.field("unSelectedStart", &RateUS_Popup::unSelectedStart);
    c.field("storeDetailsAddress", &RateUS_Popup::storeDetailsAddress);
    c.field("applicationId", &RateUS_Popup::applicationId);
    c.method("SetGameAsRated", &RateUS_Popup::SetGameAsRated);
    c.method("btnRateClick", &RateUS_Popup::btnRateClick);
    c.method("btnNoClick", &RateUS_Popup::btnNoClick);
    c.method("rateUsStart", &RateUS_Popup::rateUsStart);
}
