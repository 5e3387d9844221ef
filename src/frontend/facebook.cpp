/*
 * Handles the pop-up's two answers: yes picks between two addresses held by AdsManager, no hides
 * the pop-up.
 */
#include "frontend/facebook.h"

#include <algorithm>

#include "frontend/AdsManager.h"
#include "platform/Device.h"
#include "platform/Reflection.h"
#include "platform/World.h"

void facebook::btnYes() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    const auto packages = world().device().installedPackages();
    // The package name must match an installed one exactly; otherwise the web page address is
    // used.
    const bool hasApp = std::find(packages.begin(), packages.end(), ads->socialAppPackage) != packages.end();
    ads->openPage(hasApp ? ads->socialAppAddress : ads->socialPageAddress);
}

void facebook::btnNo() {
    gameObject().setActive(false);
}

SKRAAL_CLASS(facebook) {
    c.base<platform::Behaviour>();
    c.method("btnYes", &facebook::btnYes);
    c.method("btnNo", &facebook::btnNo);
}
