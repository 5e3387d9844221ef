#pragma once
// Opens the menu's side pop-ups: exit, rate us, more games, privacy policy, social page, free cash.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class MainMenuButton : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> popupMoreGame;
    platform::Ref<platform::GameObject> popupPrivcyPolicy;
    platform::Ref<platform::GameObject> popupFacebook;
    platform::Ref<platform::GameObject> popupFreeCash;
    platform::Ref<platform::GameObject> popupExit;

    void OnClickExit();
    void OnClickRateus();
    void OnClickMoreGames();
    void OnClickPrivcyPolicy();
    void OnclickFacebook();
    void OnClickbtnFreeCash();

  private:
    void showInterstitial();
};
