/*
 * Runs a bar that taps raise and time lowers. A tap adds to the fill and, once past the threshold,
 * latches isFull; the next update with the fill above idle completes the task, hides the tool and
 * closes the panel. Between taps the update drains the fill and, in tool-motion mode, lifts the
 * tool through the shared position field.
 */
#include "level/ProgressBar.h"

#include "core/EventRelay.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

namespace Skraal {

namespace {
// The fill must exceed this: a tap from 0.95 to 0.99 leaves the bar open, one to 1.0 completes it.
constexpr float kFull = 0.99f;
// Below this the bar is idle: it neither drains nor completes.
constexpr float kIdle = 0.01f;
constexpr float kToolStepPerTap = 0.01f;
constexpr float kToolRiseShare = 1.0f / 3.0f;
constexpr const char* kPlayParameter = "play";

// The freed part (a cut chain, an opened door) drops under gravity.
void release(platform::GameObject& target) {
    if (auto* collider = target.getComponent<platform::Collider>()) collider->setEnabled(true);
    if (auto* body = target.getComponent<platform::Rigidbody>()) body->setIsKinematic(false);
}
}  // namespace

// Each enable puts the bar back in tool-motion mode, so a caller that wants the animation must set
// useAnimation after activating the bar.
void ProgressBar::onEnable() {
    useAnimation = false;
    resetFiller();
}

void ProgressBar::start() {
    resetFiller();
}

void ProgressBar::resetFiller() {
    if (chainObject) position = chainObject->transform().position();
    if (!filler) {
        world().log().info("Filler is Null");
        return;
    }
    // Left set from an earlier task, this would let the first tap that lifts the fill above idle
    // complete the new one.
    isFull = false;
    filler->setFillAmount(0);
}

// Without a filler the bar stays idle.
void ProgressBar::setProgressbarValue(float f) {
    if (!filler) return;
    filler->setFillAmount(filler->fillAmount() + f);
    if (filler->fillAmount() > kFull) {
        // Only a tap short of full in tool-motion mode moves the tool; the filling tap and taps in
        // animation mode go on to the animator.
        isFull = true;
    } else if (!isFull && !useAnimation) {
        position.y -= kToolStepPerTap;
        placeTool();
        return;
    }
    world().log().info("Play animation");
    playAnimation(true);
}

void ProgressBar::stopAnimation() {
    if (!useAnimation) return;
    world().log().info("Stop animation");
    playAnimation(false);
}

// Completion closes the panel, which stops the bar; the rest of this frame's step still runs.
void ProgressBar::update() {
    if (!filler || !(filler->fillAmount() > kIdle)) return;
    if (isFull) completeTask();
    const float dt = world().time().deltaTime();
    filler->setFillAmount(filler->fillAmount() - dt * offset);
    if (!useAnimation) {
        // With offset 0.3 the fill loses 0.3 a second while the tool rises 0.1 units a second.
        position.y += dt * offset * kToolRiseShare;
        placeTool();
    }
}

void ProgressBar::completeTask() {
    if (chainObject) chainObject->setActive(false);
    if (targetObject) release(*targetObject);
    if (actObject && actObject->property) {
        // A box is merely hidden and raises no event; other task objects are marked complete and
        // announce LevelComplete, on which UIController advances the stage.
        if (actObject->property->objectName == ObjectNames::BOX) {
            actObject->gameObject().setActive(false);
        } else {
            actObject->changeMaterial();
            if (chainObject) chainObject->setActive(false);
            actObject->property->state = StateEnum::COMPLETE;
            EventRelay::eventRelay(EventRelay::GameState::LevelComplete, *this);
        }
    }
    if (rootObj) rootObj->setActive(false);
}

void ProgressBar::placeTool() {
    if (chainObject) chainObject->transform().setPosition(position);
}

void ProgressBar::playAnimation(bool play) {
    if (ac) ac->setBool(kPlayParameter, play);
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::ProgressBar, "ProgressBar") {
    using Skraal::ProgressBar;
    c.base<platform::Behaviour>();
    c.field("filler", &ProgressBar::filler);
    c.field("offset", &ProgressBar::offset);
    c.field("chainObject", &ProgressBar::chainObject);
    c.field("targetObject", &ProgressBar::targetObject);
    c.field("rootObj", &ProgressBar::rootObj);
    c.field("useAnimation", &ProgressBar::useAnimation);
    c.field("ac", &ProgressBar::ac);
    c.field("actObject", &ProgressBar::actObject);
    c.field("time", &ProgressBar::time);
    c.field("picked", &ProgressBar::picked);
    c.field("position", &ProgressBar::position);
    c.field("isFull", &ProgressBar::isFull);
    c.method("setProgressbarValue", &ProgressBar::setProgressbarValue);
    c.method("stopAnimation", &ProgressBar::stopAnimation);
}
