/*
 * Switches the player between their own view and a security camera's. StartCam shows the camera
 * object, disables the listener, head bob and lean it finds, and notes in three flags which of
 * them existed. EndCam hides the camera object and uses those flags to enable the same behaviours
 * again. Both work on the two objects that start looks up by name, and skip whatever is absent.
 */
#include "inventory/Noct_SecurityMonitor.h"

#include "platform/Audio.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "player/HeadBobController.h"
#include "player/Noct_Leaning.h"
#include "player/Noct_Stamina.h"

namespace {
// Disables the behaviour when there is one; whether there was.
template <class T>
bool disable(T* behaviour) {
    if (behaviour) behaviour->setEnabled(false);
    return behaviour != nullptr;
}
// The pointer is checked as well as the flag, because the component is looked up afresh and may
// have gone since it was disabled.
template <class T>
void enableIf(bool was, T* behaviour) {
    if (was && behaviour) behaviour->setEnabled(true);
}
}  // namespace

void Noct_SecurityMonitor::start() {
    Player = world().find("Player");
    mainCam = world().find("Camera");
}

void Noct_SecurityMonitor::StartCam() {
    if (CameraObj) CameraObj->setActive(true);
    // Only the listener goes off; the main camera object itself stays active.
    hasAudioList = disable(mainCam ? mainCam->getComponent<platform::AudioListener>() : nullptr);
    hasHBob = disable(Player ? Player->getComponentInChildren<HeadBobController>() : nullptr);
    hasPeak = disable(Player ? Player->getComponentInChildren<Noct_Leaning>() : nullptr);
    // Stamina is marked busy rather than disabled, so it needs no flag of its own.
    if (auto* stamina = Player ? Player->getComponent<Noct_Stamina>() : nullptr) stamina->busy = true;
}

void Noct_SecurityMonitor::EndCam() {
    if (CameraObj) CameraObj->setActive(false);
    // Without an earlier StartCam the flags are still false, and nothing is enabled here.
    enableIf(hasAudioList, mainCam ? mainCam->getComponent<platform::AudioListener>() : nullptr);
    // Disabled behaviours are still found below an active player.
    enableIf(hasHBob, Player ? Player->getComponentInChildren<HeadBobController>() : nullptr);
    enableIf(hasPeak, Player ? Player->getComponentInChildren<Noct_Leaning>() : nullptr);
    if (auto* stamina = Player ? Player->getComponent<Noct_Stamina>() : nullptr) stamina->busy = false;
}

SKRAAL_CLASS(Noct_SecurityMonitor) {
    c.base<platform::Behaviour>();
    c.field("CameraObj", &Noct_SecurityMonitor::CameraObj);
    c.field("Player", &Noct_SecurityMonitor::Player);
    c.field("mainCam", &Noct_SecurityMonitor::mainCam);
    c.field("hasHBob", &Noct_SecurityMonitor::hasHBob);
    c.field("hasPeak", &Noct_SecurityMonitor::hasPeak);
    c.field("hasAudioList", &Noct_SecurityMonitor::hasAudioList);
    c.method("StartCam", &Noct_SecurityMonitor::StartCam);
    c.method("EndCam", &Noct_SecurityMonitor::EndCam);
}
