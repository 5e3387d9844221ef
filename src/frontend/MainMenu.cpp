/*
 * Handles the menu's buttons, most of which play the click sound and then act through a tween, a
 * scene load or the device. Panels are opened and closed by scaling them, and the level panel
 * slides along X instead. Starting a level stores the choice in GameManager and then hands the
 * scene to MainController if there is one, while Play loads its scene directly. Advertising and
 * sound are optional: each is looked up when needed and skipped when it is absent.
 */
#include "frontend/MainMenu.h"

#include <exception>

#include "core/GameEnums.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "frontend/MainController.h"
#include "frontend/SoundManager.h"
#include "level/AdvertisingHook.h"
#include "level/RateUsHook.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "platform/render/MotionBlurEffect.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kPanelSeconds = 0.5f;
constexpr float kResetSeconds = 0.8f;
// The first level number that uses the night scene: 5 still gives kDayScene, 6 gives kNightScene.
constexpr int kFirstNightLevel = 6;
constexpr const char* kDayScene = "GamePlay";
constexpr const char* kNightScene = "GamePlayNight";

void buttonClick() {
    if (auto* sounds = SoundManager::_Instance()) sounds->playButtonSound();
}
}  // namespace

// The level intro is due again once the player comes through the menu; a store that fails is only logged.
void MainMenu::awake() {
    isGarage = false;
    isMainMenu = false;
    try {
        UserData& data = UserData::_Instance();
        // Only a stored 0 becomes 1; any other value is kept. Catching the exception here lets
        // awake finish even when the store cannot be read or written.
        if (data.getData(GameEnums::showOnlyOnce) == 0) data.setData(GameEnums::showOnlyOnce, 1);
    } catch (const std::exception& e) {
        world().log().error(std::string("showOnlyOnce not stored: ") + e.what());
    }
}

void MainMenu::scaleTo(platform::GameObject* pnl, float scale) {
    // Opening passes 1 and closing passes 0, so a closed panel is shrunk to nothing rather than
    // deactivated. A null panel is ignored, which lets callers pass an unset reference.
    if (pnl) world().tween().scale(pnl->transform(), {scale, scale, scale}, kPanelSeconds);
}

void MainMenu::OpenPnlAnimation(platform::GameObject* pnl) {
    buttonClick();
    scaleTo(pnl, 1);
}

void MainMenu::ClosePnlAnimation(platform::GameObject* pnl) {
    buttonClick();
    scaleTo(pnl, 0);
}

void MainMenu::OpenPnl(platform::GameObject* openMe) {
    buttonClick();
    OpenPnlAnimation(openMe);
}

void MainMenu::ClosePnl(platform::GameObject* closeMe) {
    buttonClick();
    ClosePnlAnimation(closeMe);
}

void MainMenu::openUrl(const std::string& url) {
    buttonClick();
    world().device().openUrl(url);
}

void MainMenu::showInterstitial(const std::string& failureText) {
    // The exception stops here because callers still have work to do or a panel on its way: Play,
    // for one, goes on to load its scene after a failed ad.
    try {
        if (auto* ads = world().findObjectOfType<AdvertisingHook>()) ads->ShowAdds();
    } catch (const std::exception& e) {
        world().log().info(failureText + e.what());
    }
}

void MainMenu::Play() {
    buttonClick();
    // The overlay goes up before the ad call and the scene load, so it is already active when
    // either of them takes time.
    if (Loading) Loading->setActive(true);
    showInterstitial(" Error in Ads @ play ");
    world().scenes().load(kDayScene);
}

// Without the scene controller (a run started at the menu) the level's scene is loaded directly.
void MainMenu::levelSelected(int levelNumber) {
    buttonClick();
    // The choice is stored before the scene change is requested, so it is in place by the time the
    // new scene runs.
    GameManager::instance().selectedLevel(levelNumber);
    if (auto* sounds = SoundManager::_Instance()) sounds->PlayGameStartSound();
    const char* scene = levelNumber < kFirstNightLevel ? kDayScene : kNightScene;
    // The controller loads the scene behind its own panel and ignores a request for the scene it
    // already counts as running; the direct load has no such check.
    if (MainController::mainController)
        MainController::Switch(scene);
    else
        world().scenes().load(scene);
}

void MainMenu::levelAnimation(platform::GameObject* pnl) {
    buttonClick();
    if (!pnl) return;
    // The target is read in world space and the tween runs in Space::World; the two must agree.
    // Only X changes, to 0, so the panel keeps its height and depth.
    platform::Vector3 to = pnl->transform().position();
    to.x = 0;
    world().tween().move(pnl->transform(), to, kPanelSeconds, platform::Space::World);
}

void MainMenu::levelPnlBack(platform::GameObject* pnl) {
    buttonClick();
    if (auto* sounds = SoundManager::_Instance()) sounds->PlayCameraChangeSound();
    if (!pnl) return;
    // The way back works in local space, because Xpos is a local coordinate, so both the position
    // read here and the tween use the panel's own space.
    platform::Vector3 to = pnl->transform().localPosition();
    to.x = Xpos;
    world().tween().move(pnl->transform(), to, kPanelSeconds, platform::Space::Self);
}

void MainMenu::btnBacktoMainu() {
    buttonClick();
    isGarage = false;
    isMainMenu = true;
    if (_CameraMotionBlur) _CameraMotionBlur->setEnabled(true);
    // Starts the routine by the name registered at the end of this file, so the two strings must
    // stay the same. The flags and the blur set above last only until it has waited.
    startRoutine("resetScript");
}

platform::Routine MainMenu::resetScript() {
    co_await platform::waitSeconds(kResetSeconds);
    world().log().info("disable script");
    if (_CameraMotionBlur) _CameraMotionBlur->setEnabled(false);
    isGarage = false;
    isMainMenu = false;
}

void MainMenu::exitGame() {
    buttonClick();
    world().device().quit();
}

void MainMenu::OnExitPopUp() {
    showInterstitial("Error @ exit popup ads ==>");
}

void MainMenu::openQuitPnl() {
    // The tween is started before the ad is requested, so the quit panel opens whatever the ad
    // call does.
    scaleTo(quitPnl.get(), 1);
    showInterstitial("Error @ quit pnl ads ==>");
}

void MainMenu::rateUs() {
    // Both steps can come back empty: without a RateUsHook, or with one that has no panel, the
    // button does nothing.
    if (auto* rateUs = world().findObjectOfType<RateUsHook>(true))
        if (platform::GameObject* panel = rateUs->popUpPanel()) panel->setActive(true);
}

SKRAAL_CLASS(MainMenu) {
    c.base<platform::Behaviour>();
    c.field("_CameraMotionBlur", &MainMenu::_CameraMotionBlur);
    c.field("Xpos", &MainMenu::Xpos);
    c.field("rectLevel", &MainMenu::rectLevel);
    c.field("target", &MainMenu::target);
    c.field("movingSpeed", &MainMenu::movingSpeed);
    c.field("isGarage", &MainMenu::isGarage);
    c.field("isMainMenu", &MainMenu::isMainMenu);
    c.field("cameraGragePosition", &MainMenu::cameraGragePosition);
    c.field("cameraDefauilPosition", &MainMenu::cameraDefauilPosition);
    c.field("quitPnl", &MainMenu::quitPnl);
    c.field("_mainCamera", &MainMenu::_mainCamera);
    c.field("Loading", &MainMenu::Loading);
    c.method("OpenPnlAnimation", &MainMenu::OpenPnlAnimation);
    c.method("ClosePnlAnimation", &MainMenu::ClosePnlAnimation);
    c.method("OpenPnl", &MainMenu::OpenPnl);
    c.method("ClosePnl", &MainMenu::ClosePnl);
    c.method("openUrl", &MainMenu::openUrl);
    c.method("Play", &MainMenu::Play);
    c.method("levelSelected", &MainMenu::levelSelected);
    c.method("levelAnimation", &MainMenu::levelAnimation);
    c.method("levelPnlBack", &MainMenu::levelPnlBack);
    c.method("btnBacktoMainu", &MainMenu::btnBacktoMainu);
    c.method("exitGame", &MainMenu::exitGame);
    c.method("OnExitPopUp", &MainMenu::OnExitPopUp);
    c.method("openQuitPnl", &MainMenu::openQuitPnl);
    c.method("rateUs", &MainMenu::rateUs);
    c.routine("resetScript", &MainMenu::resetScript);
}
