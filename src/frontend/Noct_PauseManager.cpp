#include "frontend/Noct_PauseManager.h"

#include "frontend/GraphicsOptions.h"
#include "frontend/Noct_LoadingScreen.h"
#include "inventory/Noct_InventoryManager.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Render.h"
#include "player/FirstPersonController.h"
#include "player/HeadBobController.h"
#include "player/Noct_RaycastManager.h"
#include "player/Noct_Stamina.h"
#include "player/SwayWeapon.h"
#include "weapons/Noct_Flashlight.h"
#include "weapons/Noct_MouseZoom.h"
#include "weapons/Noct_WeaponsManager.h"

namespace {
constexpr const char* kPauseButton = "Pause";

void enableIf(platform::Behaviour* behaviour, bool enabled) {
    if (behaviour) behaviour->setEnabled(enabled);
}
}  // namespace

void Noct_PauseManager::awake() {
    GamePaused = false;
    Player = world().find("Player");
    sourceAudio = getComponent<platform::AudioSource>();
}

void Noct_PauseManager::update() {
    comfortView_.follow(world());
    if (world().input().buttonDown(kPauseButton)) pauseFromButton();
    if (OptionsPanel && OptionsPanel->activeInHierarchy())
        graphics_options::show(*OptionsPanel, world().render().quality());
}

void Noct_PauseManager::pauseFromButton() {
    auto* raycaster = Player ? Player->getComponentInChildren<Noct_RaycastManager>(true) : nullptr;
    if (Noct_RaycastManager::ExaminingObject) {
        bringBackHandItem();
        if (raycaster) raycaster->PutDownObject();
    } else if (Noct_RaycastManager::ReadingPaper) {
        if (raycaster) raycaster->ClosePaper();
    } else if (Noct_RaycastManager::UsingSecurityCam) {
        if (raycaster) raycaster->CloseCam();
    } else if (Noct_InventoryManager::inventoryOpen) {
        if (auto* inventory = world().findObjectOfType<Noct_InventoryManager>()) inventory->CloseInventory();
    } else if (GamePaused) {
        return UnPause();
    }
    DoPause();
}

// What was in hand was put away for the examination.
void Noct_PauseManager::bringBackHandItem() {
    auto* holster = world().findObjectOfType<Noct_WeaponsManager>();
    if (!holster) return;
    auto* flashlight = Player ? Player->getComponent<Noct_Flashlight>() : nullptr;
    if (holster->usingGun && holster->currentGun)
        holster->currentGun->setActive(true);
    else if (holster->usingMelee && holster->currentMelee)
        holster->currentMelee->setActive(true);
    else if (holster->usingFlashlight && flashlight && flashlight->ArmsAnims)
        flashlight->ArmsAnims->setActive(true);
}

void Noct_PauseManager::DoPause() {
    freezePlayer(true);
    enableController(false);
    GamePaused = true;
    if (PauseMenu) PauseMenu->setActive(true);
    world().input().setCursorVisible(true);
    world().input().setCursorLocked(false);
    playOpenClose();
    for (const auto& part : ToDisableGUI)
        if (part) part->setActive(false);
    world().log().info("Game paused");
}

// The menu is closed before the first-person controller comes back and takes the cursor.
void Noct_PauseManager::UnPause() {
    freezePlayer(false);
    GamePaused = false;
    if (PauseMenu) PauseMenu->setActive(false);
    enableController(true);
    playOpenClose();
    for (const auto& part : ToDisableGUI)
        if (part) part->setActive(true);
    world().log().info("Game resumed");
}

void Noct_PauseManager::OnApplicationFocus(bool focused) {
    if (!focused && !GamePaused) DoPause();
}

void Noct_PauseManager::freezePlayer(bool frozen) {
    if (!Player) return;
    enableIf(Player->getComponentInChildren<platform::BlurEffect>(), frozen);
    enableIf(Player->getComponentInChildren<Noct_RaycastManager>(), !frozen);
    if (auto* zoom = Player->getComponent<Noct_MouseZoom>()) {
        if (frozen) zoom->isZoomed = false;
        zoom->canZoom = !frozen;
    }
    enableIf(Player->getComponentInChildren<SwayWeapon>(), !frozen);
    enableIf(Player->getComponentInChildren<HeadBobController>(), !frozen);
    if (auto* stamina = Player->getComponent<Noct_Stamina>()) stamina->Busy(frozen);
}

void Noct_PauseManager::enableController(bool enabled) {
    if (Player) enableIf(Player->getComponent<FirstPersonController>(), enabled);
}

void Noct_PauseManager::playOpenClose() {
    if (!sourceAudio || !openCloseSound) return;
    sourceAudio->clip = openCloseSound;
    sourceAudio->play();
}

void Noct_PauseManager::LoadScene(const std::string& sceneToLoad) {
    Noct_LoadingScreen::LoadScene(sceneToLoad, LoadingPrefab.get());
}

void Noct_PauseManager::ReloadScene() {
    LoadScene(world().scenes().activeScene().name);
}

void Noct_PauseManager::QuitGame() {
    world().device().quit();
}

void Noct_PauseManager::UpdateVolume(float v) {
    world().audio().setListenerVolume(v);
}

void Noct_PauseManager::PlayHover() {
    if (sourceAudio && mouseHover) sourceAudio->playOneShot(mouseHover, mouseVolume);
}

void Noct_PauseManager::PlayClick() {
    if (sourceAudio && mouseClick) sourceAudio->playOneShot(mouseClick, mouseVolume);
}

void Noct_PauseManager::applyDropdown(const char* widget) {
    if (OptionsPanel) graphics_options::applyDropdown(*OptionsPanel, widget, world().render().quality());
}

void Noct_PauseManager::MSAALevel(int) {
    applyDropdown("AA");
}

void Noct_PauseManager::TextureQuality(int) {
    applyDropdown("TextureQuality");
}

void Noct_PauseManager::UpdateAnisotropic(int) {
    applyDropdown("AS");
}

void Noct_PauseManager::BlendWeight(int) {
    applyDropdown("GeometryLevel");
}

void Noct_PauseManager::ShadowsCascades(int) {
    applyDropdown("ShadowsCascades");
}

void Noct_PauseManager::VSync(bool) {
    if (OptionsPanel) graphics_options::applyVSync(*OptionsPanel, world().render().quality());
}

SKRAAL_CLASS(Noct_PauseManager) {
    c.base<platform::Behaviour>();
    c.field("PauseMenu", &Noct_PauseManager::PauseMenu);
    c.field("OptionsPanel", &Noct_PauseManager::OptionsPanel);
    c.field("ToDisableGUI", &Noct_PauseManager::ToDisableGUI);
    c.field("mouseHover", &Noct_PauseManager::mouseHover);
    c.field("mouseClick", &Noct_PauseManager::mouseClick);
    c.field("openCloseSound", &Noct_PauseManager::openCloseSound);
    c.field("mouseVolume", &Noct_PauseManager::mouseVolume);
    c.field("LoadingPrefab", &Noct_PauseManager::LoadingPrefab);
    c.method("DoPause", &Noct_PauseManager::DoPause);
    c.method("UnPause", &Noct_PauseManager::UnPause);
    c.method("OnApplicationFocus", &Noct_PauseManager::OnApplicationFocus);
    c.method("LoadScene", &Noct_PauseManager::LoadScene);
    c.method("ReloadScene", &Noct_PauseManager::ReloadScene);
    c.method("QuitGame", &Noct_PauseManager::QuitGame);
    c.method("UpdateVolume", &Noct_PauseManager::UpdateVolume);
    c.method("PlayHover", &Noct_PauseManager::PlayHover);
    c.method("PlayClick", &Noct_PauseManager::PlayClick);
    c.method("MSAALevel", &Noct_PauseManager::MSAALevel);
    c.method("TextureQuality", &Noct_PauseManager::TextureQuality);
    c.method("UpdateAnisotropic", &Noct_PauseManager::UpdateAnisotropic);
    c.method("BlendWeight", &Noct_PauseManager::BlendWeight);
    c.method("ShadowsCascades", &Noct_PauseManager::ShadowsCascades);
    c.method("VSync", &Noct_PauseManager::VSync);
}
