#pragma once
// What a full-screen panel of the player's (the pause menu, the inventory) takes over while it is open:
// its class-wide flag, the blurred view, the raycaster, the weapon sway, the head bob, the stamina's busy
// mark, the controller and the HUD. One record, so a test compares them all at once and a failure names
// each part.
#include <ostream>

#include "platform/GameObject.h"
#include "platform/render/BlurEffect.h"
#include "player/FirstPersonController.h"
#include "player/HeadBobController.h"
#include "player/Noct_RaycastManager.h"
#include "player/Noct_Stamina.h"
#include "player/SwayWeapon.h"

namespace skraal::test {

struct TakenOver {
    bool panel, flag, blur, raycaster, sway, headBob, busy, controller, hud;
    bool operator==(const TakenOver&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const TakenOver& t) {
        return out << "panel " << t.panel << ", flag " << t.flag << ", blur " << t.blur << ", raycaster off "
                   << t.raycaster << ", sway off " << t.sway << ", head bob off " << t.headBob << ", busy "
                   << t.busy << ", controller off " << t.controller << ", hud hidden " << t.hud;
    }
    static constexpr TakenOver everything() { return {true, true, true, true, true, true, true, true, true}; }
    static constexpr TakenOver nothing() {
        return {false, false, false, false, false, false, false, false, false};
    }
};

// `panel` and `flag`: whether the panel shows and its class-wide flag is raised.
inline TakenOver takenOver(bool panel, bool flag, platform::GameObject& player,
                           const platform::BlurEffect& blur, const Noct_RaycastManager& raycaster,
                           const platform::GameObject& hud) {
    return {panel,
            flag,
            blur.enabled(),
            !raycaster.enabled(),
            !player.getComponentInChildren<SwayWeapon>()->enabled(),
            !player.getComponentInChildren<HeadBobController>()->enabled(),
            player.getComponent<Noct_Stamina>()->busy,
            !player.getComponent<FirstPersonController>()->enabled(),
            !hud.activeSelf()};
}

}  // namespace skraal::test
