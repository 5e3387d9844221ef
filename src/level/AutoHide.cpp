/*
 * Fills an image step by step in a routine, then hides one target and runs the callback. init has
 * to come before startCo, since it empties the image and sets the index that the routine reads at
 * its end; the callback may be set at any moment before the fill completes.
 */
#include "level/AutoHide.h"

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/ui/Image.h"

namespace {
// Repeated float additions need not land exactly on 1, so the loop stops here: from empty, about
// 198 steps of 0.005.
constexpr float kFull = 0.99f;
constexpr float kStep = 0.005f;
constexpr float kStepWait = 0.005f;
}  // namespace

void AutoHide::init(int index) {
    if (filler) filler->setFillAmount(0);
    indexNumber = index;
    // Replaces any wait the scene had set.
    forSeconds = kStepWait;
}

void AutoHide::setFuction(std::function<void()> action) {
    callBack = std::move(action);
}

void AutoHide::startCo() {
    startRoutine("startFill");
}

// A panel without a filler image has nothing to wait for and completes at once.
platform::Routine AutoHide::startFill() {
    while (filler && filler->fillAmount() < kFull) {
        co_await platform::waitSeconds(forSeconds);
        // Tested again because the image may have gone during the wait.
        if (filler) filler->setFillAmount(filler->fillAmount() + kStep);
    }
    world().log().info("Filling Completed ");
    // With a single target nothing is hidden.
    if (target.size() >= 2)
        if (auto* hidden = target.at(static_cast<std::size_t>(indexNumber)).get()) hidden->setActive(false);
    if (callBack) callBack();
}

SKRAAL_CLASS(AutoHide) {
    c.base<platform::Behaviour>();
    c.field("filler", &AutoHide::filler);
    c.field("target", &AutoHide::target);
    c.field("forSeconds", &AutoHide::forSeconds);
    c.field("indexNumber", &AutoHide::indexNumber);
    c.routine("startFill", &AutoHide::startFill);
}
