/*
 * Runs the pause state from two triggers, the pause button polled in update and the loss of window
 * focus, which both end in DoPause. DoPause and UnPause mirror each other over the player, the
 * menu object and the HUD parts, and keep the static GamePaused in step. The player and audio
 * source they use are looked up in awake, so awake has to run first. The remaining handlers pass a
 * widget's or button's request on to the loading screen, the device, the audio or
 * graphics_options.
 */
#include "frontend/Noct_PauseManager.h"

#include "frontend/GraphicsOptions.h"
#include "frontend/Noct_LoadingScreen.h"
#include "frontend/PlayerPanels.h"
#include "inventory/Noct_InventoryManager.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/render/Render.h"

namespace {
constexpr const char* kPauseButton = "Pause";
}  // namespace

void Noct_PauseManager::awake() {
    // The flag is static and outlives the scene, so a scene left from the pause menu would
    // otherwise hand its paused state to the next one.
    GamePaused = false;
    Player = world().find("Player");
    sourceAudio = getComponent<platform::AudioSource>();
}

void Noct_PauseManager::update() {
    comfortView_.follow(world());
    if (world().input().buttonDown(kPauseButton)) pauseFromButton();
    // Runs each frame while the panel is visible, so the widgets are refreshed from the current
    // quality settings.
    if (OptionsPanel && OptionsPanel->activeInHierarchy())
        graphics_options::show(*OptionsPanel, world().render().quality());
}

// One press takes one of three paths. A hand view is closed and the menu opens; an open inventory
// is closed and the menu opens; with neither, the press toggles between paused and running. The
// inventory is tested before GamePaused, so a press with the inventory open over the pause does
// not resume the game.
void Noct_PauseManager::pauseFromButton() {
    if (!closeHandView(world(), Player.get())) {
        if (Noct_InventoryManager::inventoryOpen) {
            if (auto* inventory = world().findObjectOfType<Noct_InventoryManager>())
                inventory->CloseInventory();
        } else if (GamePaused) {
            // Returning here keeps the resume from falling through to DoPause, which would pause
            // again at once.
            return UnPause();
        }
    }
    DoPause();
}

void Noct_PauseManager::DoPause() {
    freezePlayer(Player.get(), true);
    // The controller goes off before the cursor is shown and unlocked below. UnPause has no cursor
    // calls of its own, because the controller takes the cursor back.
    enablePlayerController(Player.get(), false);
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
    freezePlayer(Player.get(), false);
    GamePaused = false;
    if (PauseMenu) PauseMenu->setActive(false);
    enablePlayerController(Player.get(), true);
    playOpenClose();
    // No earlier state is remembered: each part that is set comes back active, even one that was
    // hidden before the pause.
    for (const auto& part : ToDisableGUI)
        if (part) part->setActive(true);
    world().log().info("Game resumed");
}

void Noct_PauseManager::OnApplicationFocus(bool focused) {
    // The GamePaused test keeps a focus loss during a pause from repeating the sound and the log
    // line.
    if (!focused && !GamePaused) DoPause();
}

void Noct_PauseManager::playOpenClose() {
    if (!sourceAudio || !openCloseSound) return;
    // This replaces the source's own clip, while hover and click go through playOneShot and leave
    // the clip alone.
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

// The int that the handlers below receive is ignored; the widget's name is what selects the
// option. Without an options panel nothing is applied.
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
    // The widget name differs from the method name here, so renaming one does not rename the
    // other.
    applyDropdown("GeometryLevel");
}

void Noct_PauseManager::ShadowsCascades(int) {
    applyDropdown("ShadowsCascades");
}

void Noct_PauseManager::VSync(bool) {
    if (OptionsPanel) graphics_options::applyVSync(*OptionsPanel, world().render().quality());
}

// Player and sourceAudio are not registered, since awake fills them.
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
