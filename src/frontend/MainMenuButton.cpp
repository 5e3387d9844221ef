/*
 * Turns each side button into the activation of one pop-up object, with an interstitial after the
 * exit and more-games ones. The pop-ups are references set on the component, apart from the rating
 * panel, which is fetched from the RateUsHook found in the world. Nothing here closes a pop-up
 * again.
 */
#include "frontend/MainMenuButton.h"

#include "level/AdvertisingHook.h"
#include "level/RateUsHook.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace {
void show(const platform::Ref<platform::GameObject>& popup) {
    // An unset reference is skipped, so a menu may leave out any of the pop-ups.
    if (popup) popup->setActive(true);
}
}  // namespace

void MainMenuButton::showInterstitial() {
    // The ad is requested after the pop-up is activated, so the pop-up is open whether or not an
    // AdvertisingHook exists.
    if (auto* ads = world().findObjectOfType<AdvertisingHook>()) ads->ShowAdds();
}

void MainMenuButton::OnClickExit() {
    show(popupExit);
    showInterstitial();
}

void MainMenuButton::OnClickRateus() {
    if (auto* rateUs = world().findObjectOfType<RateUsHook>(true))
        if (platform::GameObject* panel = rateUs->popUpPanel()) panel->setActive(true);
}

void MainMenuButton::OnClickMoreGames() {
    show(popupMoreGame);
    showInterstitial();
}

void MainMenuButton::OnClickPrivcyPolicy() {
    show(popupPrivcyPolicy);
}

void MainMenuButton::OnclickFacebook() {
    show(popupFacebook);
}

void MainMenuButton::OnClickbtnFreeCash() {
    show(popupFreeCash);
}

SKRAAL_CLASS(MainMenuButton) {
    c.base<platform::Behaviour>();
    c.field("popupMoreGame", &MainMenuButton::popupMoreGame);
    c.field("popupPrivcyPolicy", &MainMenuButton::popupPrivcyPolicy);
    c.field("popupFacebook", &MainMenuButton::popupFacebook);
    c.field("popupFreeCash", &MainMenuButton::popupFreeCash);
    c.field("popupExit", &MainMenuButton::popupExit);
    c.method("OnClickExit", &MainMenuButton::OnClickExit);
    c.method("OnClickRateus", &MainMenuButton::OnClickRateus);
    c.method("OnClickMoreGames", &MainMenuButton::OnClickMoreGames);
    c.method("OnClickPrivcyPolicy", &MainMenuButton::OnClickPrivcyPolicy);
    c.method("OnclickFacebook", &MainMenuButton::OnclickFacebook);
    c.method("OnClickbtnFreeCash", &MainMenuButton::OnClickbtnFreeCash);
}
