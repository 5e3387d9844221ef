#include "level/AutoHide.h"

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace {
constexpr float kFull = 0.99f;
constexpr float kStep = 0.005f;
constexpr float kStepWait = 0.005f;
}  // namespace

void AutoHide::init(int index) {
    fillAmount = 0;
    indexNumber = index;
    forSeconds = kStepWait;
}

void AutoHide::setFuction(std::function<void()> action) {
    callBack = std::move(action);
}

void AutoHide::startCo() {
    startRoutine("startFill");
}

platform::Routine AutoHide::startFill() {
    while (fillAmount < kFull) {
        co_await platform::waitSeconds(forSeconds);
        fillAmount += kStep;
    }
    world().log().info("Filling Completed ");
    // With a single target nothing is hidden.
    if (target.size() >= 2)
        if (auto* hidden = target.at(static_cast<std::size_t>(indexNumber)).get()) hidden->setActive(false);
    if (callBack) callBack();
}

SKRAAL_CLASS(AutoHide) {
    c.base<platform::Behaviour>();
    c.field("target", &AutoHide::target);
    c.field("forSeconds", &AutoHide::forSeconds);
    c.field("indexNumber", &AutoHide::indexNumber);
    c.routine("startFill", &AutoHide::startFill);
}
