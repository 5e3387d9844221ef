/*
 * Handles the pop-up's two answers; both close it, and yes opens the store page first.
 */
#include "frontend/_MoreGames.h"

#include "frontend/AdsManager.h"
#include "platform/Reflection.h"

void MoreGames::btnYes() {
    AdsManager* ads = AdsManager::Instance();
    // Without an ads manager there is no address, so the pop-up stays up.
    if (!ads) return;
    ads->openPage(ads->publisherStoreAddress);
    gameObject().setActive(false);
}

void MoreGames::btnNo() {
    gameObject().setActive(false);
}

SKRAAL_CLASS_AS(MoreGames, "_MoreGames") {
    c.base<platform::Behaviour>();
    c.method("btnYes", &MoreGames::btnYes);
    c.method("btnNo", &MoreGames::btnNo);
}
