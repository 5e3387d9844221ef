/*
 * Switches a set of linked objects on after a delay. A trigger entry and activeNextObject both
 * start the same routine, which waits and then handles each link that is set.
 */
#include "level/ScriptController.h"

#include "inventory/Noct_InventoryItem.h"
#include "platform/Reflection.h"
#include "platform/physics/Collider.h"

namespace Skraal {

namespace {
constexpr float kDelaySeconds = 5;
}

void ScriptController::onTriggerEnter(platform::Collider&) {
    // The routine is started by its registered name, so this string must match the one given to
    // c.routine below.
    startRoutine("activeScript");
}

void ScriptController::activeNextObject() {
    startRoutine("activeScript");
}

platform::Routine ScriptController::activeScript() {
    co_await platform::waitSeconds(kDelaySeconds);
    if (collider) collider->setEnabled(true);
    if (script) script->setEnabled(true);
    if (toActiveObject) toActiveObject->setActive(true);
    if (inventoryItem) inventoryItem->setEnabled(true);
    // Other task objects keep their type; only the fan becomes pickable, and only if it has a
    // property record.
    if (actObj && actObj->property && actObj->property->objectName == ObjectNames::FAN)
        actObj->property->type = TypeEnum::PICKABLE;
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::ScriptController, "ScriptController") {
    c.base<platform::Behaviour>();
    c.field("collider", &Skraal::ScriptController::collider);
    c.field("script", &Skraal::ScriptController::script);
    c.field("toActiveObject", &Skraal::ScriptController::toActiveObject);
    c.field("inventoryItem", &Skraal::ScriptController::inventoryItem);
    c.field("actObj", &Skraal::ScriptController::actObj);
    c.method("activeNextObject", &Skraal::ScriptController::activeNextObject);
    c.routine("activeScript", &Skraal::ScriptController::activeScript);
}
