#include "engine/animation/AnimationSystem.h"

#include <algorithm>

namespace skraal::engine {

using platform::Animator;
using platform::ClipAnimation;
using platform::Ref;

namespace {

template <class T>
void add(std::vector<Ref<T>>& list, T& item) {
    if (std::none_of(list.begin(), list.end(), [&item](const Ref<T>& r) { return r.get() == &item; }))
        list.emplace_back(&item);
}

template <class T>
void remove(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&item](const Ref<T>& r) { return r.get() == &item || !r; });
}

}  // namespace

AnimationSystem::AnimationSystem(platform::World& world) {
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

void AnimationSystem::step(float deltaSeconds) {
    playerStep_ = players_;
    for (const Ref<ClipAnimation>& p : playerStep_)
        if (p && p->isActiveAndEnabled()) p->advance(deltaSeconds);
    animatorStep_ = animators_;
    for (const Ref<Animator>& a : animatorStep_)
        if (a && a->isActiveAndEnabled()) a->evaluate(deltaSeconds);
}

}  // namespace skraal::engine
