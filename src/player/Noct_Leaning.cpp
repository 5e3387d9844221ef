/*
 * Eases the pivot's local roll towards a target picked from the input each frame. With nothing
 * held the target is 0, so the same step also brings the view upright.
 */
#include "player/Noct_Leaning.h"

#include "frontend/Noct_PauseManager.h"
#include "inventory/Noct_InventoryManager.h"
#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/Noct_RaycastManager.h"

void Noct_Leaning::update() {
    canLean = !(Noct_RaycastManager::UsingSecurityCam || Noct_RaycastManager::ExaminingObject ||
                Noct_RaycastManager::ReadingPaper || Noct_PauseManager::GamePaused ||
                Noct_InventoryManager::inventoryOpen);
    // Leaving here keeps both the roll and isLeaning at their last values.
    if (!canLean) return;
    const platform::Input& input = world().input();
    float roll = 0;
    if (input.axis("RightTrigger") != 0 || input.key("X"))
        roll = -angle;
    else if (input.axis("LeftTrigger") != 0 || input.key("Z"))
        roll = angle;
    isLeaning = roll != 0;
    platform::Transform& pivot = transform();
    // The slerp covers a share of the remaining angle: at a delta of 0.02 and a smoothTime of 5
    // that is a tenth, so a roll from 0 towards 10 degrees first moves 1 degree.
    pivot.setLocalRotation(platform::Quaternion::slerp(pivot.localRotation(),
                                                       platform::Quaternion::euler(0, 0, roll),
                                                       world().time().deltaTime() * smoothTime));
}

SKRAAL_CLASS(Noct_Leaning) {
    c.base<platform::Behaviour>();
    c.field("smoothTime", &Noct_Leaning::smoothTime);
    c.field("angle", &Noct_Leaning::angle);
}
