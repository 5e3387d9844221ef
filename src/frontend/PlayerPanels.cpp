/*
 * Switches the player's parts off and on for a panel and closes whatever is held up to the eyes.
 * Parts are looked up on each call, and a missing one is skipped. No state is kept here: the
 * static flags of Noct_RaycastManager and the fields of Noct_WeaponsManager tell what was in use.
 */
#include "frontend/PlayerPanels.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/BlurEffect.h"
#include "player/FirstPersonController.h"
#include "player/HeadBobController.h"
#include "player/Noct_RaycastManager.h"
#include "player/Noct_Stamina.h"
#include "player/SwayWeapon.h"
#include "weapons/Noct_Flashlight.h"
#include "weapons/Noct_MouseZoom.h"
#include "weapons/Noct_WeaponsManager.h"

namespace {
void enableIf(platform::Behaviour* behaviour, bool enabled) {
    if (behaviour) behaviour->setEnabled(enabled);
}

// What was in hand was put away for the examination.
void bringBackHandItem(platform::World& world, platform::GameObject* player) {
    auto* holster = world.findObjectOfType<Noct_WeaponsManager>();
    if (!holster) return;
    auto* flashlight = player ? player->getComponent<Noct_Flashlight>() : nullptr;
    // At most one item returns, tried as gun, melee, flashlight. A using flag whose object is
    // missing falls through to the next test.
    if (holster->usingGun && holster->currentGun)
        holster->currentGun->setActive(true);
    else if (holster->usingMelee && holster->currentMelee)
        holster->currentMelee->setActive(true);
    else if (holster->usingFlashlight && flashlight && flashlight->ArmsAnims)
        flashlight->ArmsAnims->setActive(true);
}
}  // namespace

void freezePlayer(platform::GameObject* player, bool frozen) {
    if (!player) return;
    // The blur is the one part enabled by freezing; the others take the opposite value.
    enableIf(player->getComponentInChildren<platform::BlurEffect>(), frozen);
    enableIf(player->getComponentInChildren<Noct_RaycastManager>(), !frozen);
    if (auto* zoom = player->getComponent<Noct_MouseZoom>()) {
        // Only freezing touches isZoomed, so unfreezing permits zooming again without starting it.
        if (frozen) zoom->isZoomed = false;
        zoom->canZoom = !frozen;
    }
    enableIf(player->getComponentInChildren<SwayWeapon>(), !frozen);
    enableIf(player->getComponentInChildren<HeadBobController>(), !frozen);
    if (auto* stamina = player->getComponent<Noct_Stamina>()) stamina->Busy(frozen);
}

void enablePlayerController(platform::GameObject* player, bool enabled) {
    if (player) enableIf(player->getComponent<FirstPersonController>(), enabled);
}

// The first flag that is set wins, so one call closes one view. The result follows the flags
// alone: with a flag set but no raycaster found it is still true, and the pause button then skips
// its inventory and resume tests.
bool closeHandView(platform::World& world, platform::GameObject* player) {
    auto* raycaster = player ? player->getComponentInChildren<Noct_RaycastManager>(true) : nullptr;
    if (Noct_RaycastManager::ExaminingObject) {
        bringBackHandItem(world, player);
        if (raycaster) raycaster->PutDownObject();
    } else if (Noct_RaycastManager::ReadingPaper) {
        if (raycaster) raycaster->ClosePaper();
    } else if (Noct_RaycastManager::UsingSecurityCam) {
        if (raycaster) raycaster->CloseCam();
    } else {
        return false;
    }
    return true;
}
