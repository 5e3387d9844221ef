/*
 * Handles the two answers; both hide the pop-up's own object, and yes first calls the shared ads
 * manager.
 */
#include "frontend/PrivacyPolicy.h"

#include "frontend/AdsManager.h"
#include "platform/Reflection.h"

void PrivacyPolicy::btnYes() {
    AdsManager* ads = AdsManager::Instance();
    // Without a manager the pop-up stays open.
    if (!ads) return;
    ads->privacyPolicy();
    gameObject().setActive(false);
}

void PrivacyPolicy::btnNo() {
    gameObject().setActive(false);
}

SKRAAL_CLASS(PrivacyPolicy) {
    c.base<platform::Behaviour>();
    c.method("btnYes", &PrivacyPolicy::btnYes);
    c.method("btnNo", &PrivacyPolicy::btnNo);
}
