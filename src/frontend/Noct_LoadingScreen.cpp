/*
 * Hides a scene change behind a fade. LoadScene finds or makes the single instance and starts a
 * load whose activation is held back; update then raises the alphas until the screen is opaque,
 * releases the scene, and lowers them again once the load is done. The direction of the fade
 * depends only on whether loadingProcess is done.
 */
#include "frontend/Noct_LoadingScreen.h"

#include "frontend/DecimalText.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Noct_LoadingScreen::LoadScene(const std::string& sceneName, platform::GameObject* loadingPrefab) {
    platform::World* world = platform::World::current();
    if (!world) return;
    if (!instance) {
        Noct_LoadingScreen* templateScreen =
            loadingPrefab ? loadingPrefab->getComponent<Noct_LoadingScreen>() : nullptr;
        if (!templateScreen) {
            // Without a screen to hide it, the scene still loads.
            world->log().error("loading screen: no loading screen template to show while " + sceneName +
                               " loads");
            world->scenes().load(sceneName);
            return;
        }
        platform::GameObject& made = world->instantiate(*loadingPrefab);
        instance = made.getComponent<Noct_LoadingScreen>();
        // The screen must outlive the scene it was made in, since it still has to fade out over
        // the next one.
        world->keepAcrossLoads(made);
    }
    instance->gameObject().setActive(true);
    instance->loadingProcess = world->scenes().loadAsync(sceneName);
    // Holds the loaded scene back until update sees the fade reach 1; otherwise it could appear
    // behind a half-transparent screen.
    instance->loadingProcess->setAllowSceneActivation(false);
}

void Noct_LoadingScreen::awake() {
    for (platform::Graphic* part : parts())
        if (part) part->color.a = 0;
}

// The status line leads the fade; a screen without one follows the last part it has.
float Noct_LoadingScreen::fade(float change) {
    float leading = 0;
    for (platform::Graphic* part : parts())
        if (part) {
            part->color.a += change;
            leading = part->color.a;
        }
    return leading;
}

// Real frame time: a screen opened while the game stands still (time scale 0) must still let its scene in.
void Noct_LoadingScreen::update() {
    if (!loadingProcess) return;
    // At the default speed of 1.25, a frame of 0.02 s moves the alphas by 0.025, so a full fade
    // takes 40 such frames, or 0.8 s.
    const float step = animationSpeed * world().time().unscaledDeltaTime();
    if (status) status->text = generalDecimal(loadingProcess->progress() * 100.0f) + "%";
    if (!loadingProcess->isDone()) {
        if (fade(step) >= 1.0f) loadingProcess->setAllowSceneActivation(true);
    } else if (fade(-step) <= 0.0f) {
        gameObject().setActive(false);
    }
}

SKRAAL_CLASS(Noct_LoadingScreen) {
    c.base<platform::Behaviour>();
    c.field("background", &Noct_LoadingScreen::background);
    c.field("topPanel", &Noct_LoadingScreen::topPanel);
    c.field("downPanel", &Noct_LoadingScreen::downPanel);
    c.field("status", &Noct_LoadingScreen::status);
    c.field("animationSpeed", &Noct_LoadingScreen::animationSpeed);
}
