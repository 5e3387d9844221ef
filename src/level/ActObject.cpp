/*
 * Ties a scene object to its act record: start reads the record and sets up the material, the
 * collider and whether the object is active. While the level runs, landing on a receiver freezes
 * the body and enables its item, and disabling the object switches on the collider and objects
 * that depend on it. changeMaterial and resetToDefault write to the shared record, so their effect
 * reaches the other objects bound to it.
 */
#include "level/ActObject.h"

#include "inventory/Noct_InventoryItem.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace Skraal {

namespace {
// This spelling has to match the tag on the scene's receivers; changing it here alone would stop
// landings from being recognised.
constexpr const char* kReceiverTag = "reciever";
}

// The material is applied before an incomplete record falls back to its default look, so a slot shows
// what its record held when the level started.
void ActObject::start() {
    if (!property) return;
    ActProperty& p = *property;
    if (p.type == TypeEnum::FOUNDABLE) {
        applyMaterial(p.mainMaterial);
        if (p.state == StateEnum::COMPLETE) disableCollider();
    }
    if (p.state == StateEnum::COMPLETE) {
        disableCollider();
        if (p.objectName == ObjectNames::FUEL) gameObject().setActive(false);
    }
    if (p.state == StateEnum::INCOMPLETE) p.mainMaterial = p.defaultMaterial;
    // A pickable fan loses its collider whatever its state.
    if (p.type == TypeEnum::PICKABLE && p.objectName == ObjectNames::FAN) disableCollider();
}

void ActObject::onDisable() {
    if (targetBoxCollider) {
        platform::GameObject& holder = targetBoxCollider->gameObject();
        // A collider on an inactive object would stay out of play even when enabled, so its holder
        // is activated first.
        if (!holder.activeSelf()) holder.setActive(true);
        targetBoxCollider->setEnabled(true);
    }
    for (auto& object : targetObj)
        if (object) object->setActive(true);
}

// Needs property to be set. The record's state is left alone, so marking the act complete is up to
// the caller.
void ActObject::changeMaterial() {
    property->mainMaterial = property->objMaterial;
    applyMaterial(property->mainMaterial);
}

void ActObject::applyMaterial(platform::Material* material) {
    if (auto* renderer = getComponent<platform::Renderer>()) renderer->material = material;
}

void ActObject::onTriggerEnter(platform::Collider& other) {
    world().log().info(other.name());
    if (!other.compareTag(kReceiverTag)) return;
    if (auto* body = getComponent<platform::Rigidbody>()) body->setIsKinematic(true);
    if (inventoryItem) inventoryItem->setEnabled(true);
}

void ActObject::disableCollider() {
    if (auto* collider = getComponent<platform::Collider>()) collider->setEnabled(false);
}

// Only the record changes: the renderer keeps its present material until one is applied again, as
// start does for a foundable object.
void ActObject::resetToDefault() {
    if (!defaultProperty || !property) return;
    property->defaultMaterial = defaultProperty->defaultMaterial;
    property->mainMaterial = defaultProperty->mainMaterial;
    property->objectName = defaultProperty->objectName;
    property->objMaterial = defaultProperty->objMaterial;
    property->state = defaultProperty->state;
    property->type = defaultProperty->type;
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::ActObject, "ActObject") {
    c.base<platform::Behaviour>();
    c.field("property", &Skraal::ActObject::property);
    c.field("defaultProperty", &Skraal::ActObject::defaultProperty);
    c.field("inventoryItem", &Skraal::ActObject::inventoryItem);
    c.field("targetBoxCollider", &Skraal::ActObject::targetBoxCollider);
    c.field("targetObj", &Skraal::ActObject::targetObj);
    c.method("disableCollider", &Skraal::ActObject::disableCollider);
}
