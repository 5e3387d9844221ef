/*
 * Switches on the listed gameplay objects, skipping empty slots, then deactivates the object that
 * carries this component.
 */
#include "level/cameraAnimator.h"

#include "platform/Reflection.h"

void cameraAnimator::OnAnimationComplete() {
    for (auto& object : gamePlayeObj)
        if (object) object->setActive(true);
    // Comes last, so the gameplay objects are activated before this one goes.
    gameObject().setActive(false);
}

SKRAAL_CLASS(cameraAnimator) {
    c.base<platform::Behaviour>();
    c.field("island_1", &cameraAnimator::island_1);
    c.field("island_2", &cameraAnimator::island_2);
    c.field("gamePlayeObj", &cameraAnimator::gamePlayeObj);
    c.method("OnAnimationComplete", &cameraAnimator::OnAnimationComplete);
}
