#pragma once
// The menu's button handlers: play, choose a level, open and close panels with a scale animation, slide
// the level panel in and out, back to the menu, open a web page, quit.
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class MotionBlurEffect;
class RectTransform;
class Transform;
}  // namespace platform

class MainMenu : public platform::Behaviour {
  public:
    platform::Ref<platform::MotionBlurEffect> _CameraMotionBlur;
    // The local X the level panel slides back to.
    float Xpos = 0;
    platform::Ref<platform::RectTransform> rectLevel;
    platform::Ref<platform::GameObject> target;
    float movingSpeed = 0;
    bool isGarage = false;
    bool isMainMenu = false;
    platform::Ref<platform::Transform> cameraGragePosition;
    platform::Ref<platform::Transform> cameraDefauilPosition;
    platform::Ref<platform::GameObject> quitPnl;
    platform::Ref<platform::GameObject> _mainCamera;
    // The loading overlay that Play shows.
    platform::Ref<platform::GameObject> Loading;

    void OpenPnlAnimation(platform::GameObject* pnl);
    void ClosePnlAnimation(platform::GameObject* pnl);
    void OpenPnl(platform::GameObject* openMe);
    void ClosePnl(platform::GameObject* closeMe);
    void openUrl(const std::string& url);
    void Play();
    // Levels 0 to 5 play on the day island, 6 and above at night.
    void levelSelected(int levelNumber);
    void levelAnimation(platform::GameObject* pnl);
    void levelPnlBack(platform::GameObject* pnl);
    void btnBacktoMainu();
    void exitGame();
    void OnExitPopUp();
    void openQuitPnl();
    void rateUs();
    // Started by btnBacktoMainu: the motion blur goes off again after 0.8 s.
    platform::Routine resetScript();

    void awake() override;

  private:
    void scaleTo(platform::GameObject* pnl, float scale);
    // An interstitial when the advertising manager is there; a failure is logged with this text.
    void showInterstitial(const std::string& failureText);
};
