/*
 * Runs a delayed scene load and mirrors its progress on screen. LoadLevel activates the object and
 * starts a loadLevel routine, which waits and then stores the load in a. Until a is set update
 * does nothing; after that it redraws the bar and counter and destroys the object when the load
 * reports done.
 */
#include "frontend/Loading.h"

#include "frontend/DecimalText.h"
#include "level/AdvertisingHook.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr std::size_t kCounterLength = 4;
}  // namespace

void Loading::onEnable() {
    if (loadingBar) loadingBar->setFillAmount(0);
    if (LoadingCounter) LoadingCounter->text = "0 %";
}

void Loading::LoadLevel(const std::string& level, float delay) {
    gameObject().setActive(true);
    startRoutine(loadLevel(level, delay), "loadLevel");
}

void Loading::LoadLevel(int level, float delay) {
    gameObject().setActive(true);
    startRoutine(loadLevel(level, delay), "loadLevel");
}

// The name is taken by value so that the routine keeps its own copy through the delay, when the
// caller's string may be gone.
platform::Routine Loading::loadLevel(std::string level, float delay) {
    co_await platform::waitSeconds(delay);
    a = world().scenes().loadAsync(level);
    if (auto* ads = world().findObjectOfType<AdvertisingHook>()) ads->ShowAdds();
}

platform::Routine Loading::loadLevel(int level, float delay) {
    co_await platform::waitSeconds(delay);
    if (auto* ads = world().findObjectOfType<AdvertisingHook>()) ads->ShowAdds();
    a = world().scenes().loadAsync(level);
}

// The percentage is cut to four characters only when the progress itself reads longer than that.
std::string Loading::counterText(float progress) {
    std::string percent = generalDecimal(progress * 100.0f);
    // A progress that reads "0.3333" is longer than four characters, so "33.33" is cut to "33.3";
    // one that reads "0.5" leaves its percentage whole.
    if (generalDecimal(progress).size() > kCounterLength) percent = percent.substr(0, kCounterLength);
    return percent + " %";
}

void Loading::update() {
    if (!a) return;
    if (loadingBar) loadingBar->setFillAmount(a->progress());
    if (LoadingCounter) LoadingCounter->text = counterText(a->progress());
    if (a->isDone()) world().destroy(gameObject());
}

SKRAAL_CLASS(Loading) {
    c.base<platform::Behaviour>();
    c.field("loadingBar", &Loading::loadingBar);
    c.field("LoadingCounter", &Loading::LoadingCounter);
}
