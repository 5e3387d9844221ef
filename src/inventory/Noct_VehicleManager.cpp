#include "inventory/Noct_VehicleManager.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"

void Noct_VehicleManager::start() {
    Player = world().find("Player");
    Canvas = world().find("Canvas");
    for (const auto& object : UsedObjects)
        if (object) object->setActive(false);
}

void Noct_VehicleManager::onTriggerEnter(platform::Collider& other) {
    if (other.compareTag("Player")) OnTrigger = true;
}

void Noct_VehicleManager::onTriggerExit(platform::Collider& other) {
    if (other.compareTag("Player")) OnTrigger = false;
}

// One release of E does one thing: getting in must not count as getting out in the same frame.
void Noct_VehicleManager::update() {
    if (!world().input().keyUp("E")) return;
    if (OnTrigger && !onCar)
        getIn();
    else if (onCar && !OnTrigger)
        getOut();
}

void Noct_VehicleManager::setDriven(bool driven) {
    for (const auto& object : UsedObjects)
        if (object) object->setActive(driven);
    for (const auto& script : UsedScripts)
        if (script) script->setEnabled(driven);
    if (Player) Player->setActive(!driven);
    if (Canvas) Canvas->setActive(!driven);
    if (auto* volume = getComponent<platform::BoxCollider>()) volume->setEnabled(!driven);
}

void Noct_VehicleManager::getIn() {
    // Hiding the player reports it leaving the volume; on foot again it must walk in anew.
    setDriven(true);
    OnTrigger = false;
    onCar = true;
    world().log().info("Player in " + gameObject().name(), this);
}

void Noct_VehicleManager::getOut() {
    // Placed before it shows, so it never reappears where it got in.
    if (Player && spawnPlayer) Player->transform().setPosition(spawnPlayer->position());
    setDriven(false);
    onCar = false;
    world().log().info("Player out of " + gameObject().name(), this);
}

SKRAAL_CLASS(Noct_VehicleManager) {
    c.base<platform::Behaviour>();
    c.field("UsedObjects", &Noct_VehicleManager::UsedObjects);
    c.field("UsedScripts", &Noct_VehicleManager::UsedScripts);
    c.field("spawnPlayer", &Noct_VehicleManager::spawnPlayer);
    c.field("onCar", &Noct_VehicleManager::onCar);
    c.field("OnTrigger", &Noct_VehicleManager::OnTrigger);
    c.field("Player", &Noct_VehicleManager::Player);
    c.field("Canvas", &Noct_VehicleManager::Canvas);
}
