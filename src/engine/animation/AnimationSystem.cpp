/*
 * Owns what the animators and clip players play, and steps them once per frame. Attaching only
 * puts a component on the list to be stepped; its playback is a separate object, made by a create
 * call and reached through a handle. The step calls the component, which in turn comes back here
 * with its handle to reach its playback. Playbacks therefore have to stay at one address until
 * they are destroyed.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

namespace skraal::engine {

using platform::Animator;
using platform::ClipAnimation;
using platform::Ref;

namespace {

template <class T>
void add(std::vector<Ref<T>>& list, T& item) {
    // Attaching twice changes nothing: the component keeps its first place and is stepped once per
    // frame.
    if (std::none_of(list.begin(), list.end(), [&item](const Ref<T>& r) { return r.get() == &item; }))
        list.emplace_back(&item);
}

template <class T>
void remove(std::vector<Ref<T>>& list, T& item) {
    // Also sweeps out references whose object is gone.
    std::erase_if(list, [&item](const Ref<T>& r) { return r.get() == &item || !r; });
}

}  // namespace

AnimationSystem::AnimationSystem(platform::World& world) {
    // The hook keeps this pointer, so the system must stay in place while the world runs its
    // hooks.
    world.addFrameHook(platform::FrameSlot::Animation, [this](float dt) { step(dt); });
}

void AnimationSystem::attach(Animator& animator) {
    add(animators_, animator);
}
void AnimationSystem::detach(Animator& animator) {
    remove(animators_, animator);
}
void AnimationSystem::attach(ClipAnimation& player) {
    add(players_, player);
}
void AnimationSystem::detach(ClipAnimation& player) {
    remove(players_, player);
}

namespace {
template <class Handle, class T>
Handle handleOf(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> made) {
    list.push_back(std::move(made));
    // The address is that of the object, not of the list entry, so it stays good when the vector
    // grows.
    return Handle(reinterpret_cast<std::uintptr_t>(list.back().get()));
}
template <class T, class Handle>
void drop(std::vector<std::unique_ptr<T>>& list, Handle handle) {
    // A handle that matches nothing removes nothing.
    std::erase_if(list, [handle](const std::unique_ptr<T>& p) {
        return reinterpret_cast<std::uintptr_t>(p.get()) == handle.value();
    });
}
}  // namespace

platform::AnimatorHandle AnimationSystem::createAnimator(Animator& animator) {
    return handleOf<platform::AnimatorHandle>(playbacks_,
                                              std::make_unique<AnimatorPlayback>(animator, indexes_));
}
void AnimationSystem::destroyAnimator(platform::AnimatorHandle animator) {
    drop(playbacks_, animator);
}
platform::AnimatorDriver& AnimationSystem::animator(platform::AnimatorHandle animator) {
    // The handle is not checked: it must come from createAnimator and not be destroyed yet. The
    // cast goes to the exact class stored, and the language then converts it to the driver.
    return *reinterpret_cast<AnimatorPlayback*>(animator.value());
}

platform::ClipPlayerHandle AnimationSystem::createClipPlayer(ClipAnimation& player) {
    return handleOf<platform::ClipPlayerHandle>(clipPlaybacks_, std::make_unique<ClipPlayback>(player));
}
void AnimationSystem::destroyClipPlayer(platform::ClipPlayerHandle player) {
    drop(clipPlaybacks_, player);
}
platform::ClipDriver& AnimationSystem::clipPlayer(platform::ClipPlayerHandle player) {
    return *reinterpret_cast<ClipPlayback*>(player.value());
}

void AnimationSystem::step(float deltaSeconds) {
    // Clip players go before animators, so where both move the same object the animator has the
    // last word.
    playerStep_ = players_;
    for (const Ref<ClipAnimation>& p : playerStep_)
        if (p && p->isActiveAndEnabled()) p->advance(deltaSeconds);
    animatorStep_ = animators_;
    // Tested again for each entry, because an earlier callback in this step may have disabled or
    // destroyed it. One attached during the step waits for the next.
    for (const Ref<Animator>& a : animatorStep_)
        if (a && a->isActiveAndEnabled()) a->evaluate(deltaSeconds);
}

}  // namespace skraal::engine
