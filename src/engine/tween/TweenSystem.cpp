/*
 * Runs timed changes of transforms, numbers and text. Each public starter packs its work into a
 * Motion of three closures and hands it to start, which queues it in started_. Once a frame, step
 * moves that queue into running_, advances each tween and erases the finished ones. Cancelling
 * only marks a tween as over, so callbacks may start or cancel tweens while step is walking the
 * list.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace skraal::engine {

using platform::Object;
using platform::Quaternion;
using platform::Space;
using platform::Transform;
using platform::TweenId;
using platform::TweenOptions;
using platform::Vector3;

namespace {

// The first count characters of a UTF-8 text (continuation bytes never start a character).
std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t bytes = 0;
    for (std::size_t seen = 0; bytes < text.size(); ++bytes) {
        // In "aéb" with a count of 2, the é takes two bytes; the loop stops at the b, the third
        // starting byte, and keeps 3 bytes. A text with fewer characters is returned whole.
        bool starts = (static_cast<unsigned char>(text[bytes]) & 0xC0) != 0x80;
        if (starts && seen++ == count) break;
    }
    return text.substr(0, bytes);
}

std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// How the log names a tween's owner: scene objects and components by their object's name.
std::string ownerName(const Object& owner) {
    if (const auto* object = dynamic_cast<const platform::GameObject*>(&owner)) return object->name();
    if (const auto* component = dynamic_cast<const platform::Component*>(&owner)) return component->name();
    return "object " + std::to_string(owner.instanceId());
}

}  // namespace

TweenSystem::TweenSystem(platform::World& world, platform::Time& time) : world_(world), time_(time) {
    // The hook captures this and is not removed here, so the system must stay alive and in place
    // while the world runs frames.
    world.addFrameHook(platform::FrameSlot::AfterUpdate, [this](float dt) { step(dt); });
}

// Nothing of the motion runs here, not even for a zero duration: the first call comes from step.
// Ids count up from 1, so 0 is left for a Running that was never started. Negative durations and
// delays become 0.
TweenId TweenSystem::start(const Object& owner, float duration, TweenOptions options, Motion motion) {
    Running tween;
    tween.id = ++lastId_;
    tween.owner = &owner;
    tween.alive = &owner;
    tween.duration = std::max(duration, 0.0f);
    tween.delayLeft = std::max(options.delay, 0.0f);
    tween.options = std::move(options);
    tween.motion = std::move(motion);
    started_.push_back(std::move(tween));
    return started_.back().id;
}

TweenId TweenSystem::scale(Transform& target, Vector3 to, float duration, TweenOptions options) {
    // Begin and show are separate closures, so the start value lives in shared storage that one
    // writes and the other reads. It is read when the tween begins, after any delay, so changes
    // made to the target while it waits are respected.
    auto from = std::make_shared<Vector3>();
    Transform* t = &target;
    return start(*t, duration, std::move(options),
                 {[t, from] { *from = t->localScale(); },
                  [t, from, to](float e) { t->setLocalScale(Vector3::lerpUnclamped(*from, to, e)); },
                  [t, to] { t->setLocalScale(to); }});
}

TweenId TweenSystem::move(Transform& target, Vector3 to, float duration, Space space, TweenOptions options) {
    auto from = std::make_shared<Vector3>();
    Transform* t = &target;
    // One flag picks both the getter and the setter, so the start value and the target are in the
    // same space.
    bool local = space == Space::Self;
    auto set = [t, local](Vector3 p) { local ? t->setLocalPosition(p) : t->setPosition(p); };
    return start(
        *t, duration, std::move(options),
        {[t, from, local] { *from = local ? t->localPosition() : t->position(); },
         [set, from, to](float e) { set(Vector3::lerpUnclamped(*from, to, e)); }, [set, to] { set(to); }});
}

TweenId TweenSystem::rotate(Transform& target, Quaternion to, float duration, Space space,
                            TweenOptions options) {
    auto from = std::make_shared<Quaternion>();
    Transform* t = &target;
    bool local = space == Space::Self;
    auto set = [t, local](Quaternion r) { local ? t->setLocalRotation(r) : t->setRotation(r); };
    return start(*t, duration, std::move(options),
                 {[t, from, local] { *from = local ? t->localRotation() : t->rotation(); },
                  [set, from, to](float e) { set(Quaternion::slerpUnclamped(*from, to, e)); },
                  [set, to] { set(to); }});
}

TweenId TweenSystem::value(const Object& owner, float from, float to, float duration,
                           std::function<void(float)> setter, TweenOptions options) {
    return start(owner, duration, std::move(options),
                 {[] {}, [setter, from, to](float e) { setter(platform::mathf::lerpUnclamped(from, to, e)); },
                  [setter, to] { setter(to); }});
}

TweenId TweenSystem::typeText(const Object& owner, std::string text, float duration,
                              std::function<void(const std::string&)> setter, TweenOptions options) {
    auto shown = std::make_shared<std::size_t>(0);
    std::size_t count = characterCount(text);
    auto show = [setter, text, shown, count](float e) {
        // Rounds down: 5 characters at 0.5 show 2. The clamp keeps an overshooting ease from
        // making a negative count, which must not be converted to an unsigned type.
        auto n = static_cast<std::size_t>(platform::mathf::clamp01(e) * static_cast<float>(count));
        // The setter runs only when the number of visible characters changes, not every frame.
        if (n == *shown) return;
        *shown = n;
        setter(firstCharacters(text, n));
    };
    return start(owner, duration, std::move(options),
                 {[setter, shown] {
                      *shown = 0;
                      setter(std::string());
                  },
                  show, [setter, text] { setter(text); }});
}

template <class Call>
bool TweenSystem::guarded(const Running& tween, const char* what, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        world_.log().error(std::string(what) + " of \"" + ownerName(*tween.owner) + "\" failed: " + e.what(),
                           tween.owner);
        return false;
    }
}

bool TweenSystem::advance(Running& tween, float delta) {
    // A tween whose owner is gone ends without landing or calling onComplete; its closures hold
    // raw pointers or references into the owner's world, so this comes before any of them runs.
    if (!tween.alive) return false;
    if (tween.delayLeft > 0.0f) {
        tween.delayLeft -= delta;
        if (tween.delayLeft > 0.0f) return true;
        // What is left of this step after the delay counts towards the tween.
        delta = -tween.delayLeft;
    }
    // A setter that threw would most likely throw again: its tween ends there, without completing.
    bool moved = guarded(tween, "tween", [&] {
        if (!tween.begun) {
            tween.begun = true;
            tween.motion.begin();
        }
        tween.elapsed += delta;
        // A zero duration fails this test at once and lands, so the division never sees 0.
        if (tween.elapsed < tween.duration)
            tween.motion.show(platform::ease(tween.options.ease, tween.elapsed / tween.duration));
        else
            tween.motion.land();
    });
    if (!moved) return false;
    if (tween.elapsed < tween.duration) return true;
    // Set before the callback, so isTweening already answers false for this tween inside
    // onComplete.
    tween.over = true;
    if (tween.options.onComplete) guarded(tween, "tween completion", tween.options.onComplete);
    return false;
}

void TweenSystem::step(float scaledDelta) {
    // Merged before the loop, so tweens started earlier in the frame step now, while running_ does
    // not grow during the loop and references into it stay valid.
    for (Running& t : started_) running_.push_back(std::move(t));
    started_.clear();
    // By index: callbacks may start tweens (they wait in started_) or cancel running ones (marked over).
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Running& t = running_[i];
        if (t.over) continue;
        float delta = t.options.unscaledTime ? time_.unscaledDeltaTime() : scaledDelta;
        if (!advance(running_[i], delta)) running_[i].over = true;
    }
    // Erased only after the loop, because removing entries during it would shift the indices.
    std::erase_if(running_, [](const Running& t) { return t.over; });
}

// The target stays as the last step left it: neither land nor onComplete follows. False means the
// id is unknown or its tween already over.
bool TweenSystem::cancel(TweenId id) {
    for (auto* list : {&running_, &started_})
        for (Running& t : *list)
            if (t.id == id && !t.over) {
                t.over = true;
                return true;
            }
    return false;
}

int TweenSystem::cancel(const Object& target) {
    int count = 0;
    for (auto* list : {&running_, &started_})
        for (Running& t : *list)
            if (t.owner == &target && !t.over) {
                t.over = true;
                ++count;
            }
    return count;
}

// Tweens still queued or waiting out their delay count as tweening too.
bool TweenSystem::isTweening(TweenId id) const {
    for (const auto* list : {&running_, &started_})
        for (const Running& t : *list)
            if (t.id == id && !t.over) return true;
    return false;
}

bool TweenSystem::isTweening(const Object& target) const {
    for (const auto* list : {&running_, &started_})
        for (const Running& t : *list)
            if (t.owner == &target && !t.over) return true;
    return false;
}

}  // namespace skraal::engine
