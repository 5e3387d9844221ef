/*
 * Passes SceneName and a loading screen template to Noct_LoadingScreen when a collider tagged
 * "Player" enters.
 */
#include "frontend/Noct_LoadScene.h"

#include "ai/GameSceneManager.h"
#include "frontend/Noct_LoadingScreen.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

void Noct_LoadScene::awake() {
    platform::GameObject* player = world().find("Player");
    auto* manager = player ? player->getComponent<GameSceneManager>() : nullptr;
    // The template set on the component stays in use if the player, its GameSceneManager or the
    // manager's own screen is missing.
    if (manager && manager->_loadingScreen) LoadingPrefab = manager->_loadingScreen;
}

void Noct_LoadScene::onTriggerEnter(platform::Collider& other) {
    if (other.compareTag("Player")) Noct_LoadingScreen::LoadScene(SceneName, LoadingPrefab.get());
}

SKRAAL_CLASS(Noct_LoadScene) {
    c.base<platform::Behaviour>();
    c.field("SceneName", &Noct_LoadScene::SceneName);
    c.field("LoadingPrefab", &Noct_LoadScene::LoadingPrefab);
}
