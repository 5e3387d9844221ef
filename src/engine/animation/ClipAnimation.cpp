/*
 * Gives a game object a clip player and passes play, stop, fade and query calls on to it by clip
 * name. The player belongs to the world's animation service; the component keeps a handle and
 * fetches the driver through it for each call. Without a service the calls do nothing and the
 * queries answer false or null. Enabling attaches the component to the service and may start the
 * default clip; disabling detaches it.
 */
#include "platform/animation/ClipAnimation.h"

#include "engine/runtime/EntryRefusal.h"
#include "platform/GameObject.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"

SKRAAL_CLASS_AS(platform::ClipAnimation, "ClipAnimation") {
    c.base<platform::Behaviour>();
    c.field("clips", &platform::ClipAnimation::clips);
    c.field("clip", &platform::ClipAnimation::clip);
    c.field("playAutomatically", &platform::ClipAnimation::playAutomatically);
    c.field("wrapMode", &platform::ClipAnimation::wrapMode);
}

namespace platform {

ClipAnimation::ClipAnimation() = default;
ClipAnimation::~ClipAnimation() {
    // A handle is set only after service_ was found non-null, so testing the handle is enough
    // here.
    if (handle_) service_->destroyClipPlayer(handle_);
}

// Built when first used, so the clips of the scene fields are in place by then.
ClipDriver* ClipAnimation::driver() const {
    if (handle_) return &service_->clipPlayer(handle_);
    // A missing service leaves the handle unset, so the next call looks for it again.
    service_ = world().services().animation;
    if (!service_) return nullptr;
    handle_ = service_->createClipPlayer(const_cast<ClipAnimation&>(*this));
    return &service_->clipPlayer(handle_);
}

bool ClipAnimation::play() {
    // Goes by name, so a clip assigned after the player was built plays only if a state has its
    // name.
    return clip && play(clip->clipName());
}

bool ClipAnimation::play(std::string_view name) {
    ClipDriver* d = driver();
    ClipState* s = d ? d->find(name, true) : nullptr;
    if (s) d->play(*s);
    return s != nullptr;
}

void ClipAnimation::crossFade(std::string_view name, float fadeLength) {
    if (ClipDriver* d = driver())
        if (ClipState* s = d->find(name, true)) d->crossFade(*s, fadeLength);
}

void ClipAnimation::stop() {
    if (ClipDriver* d = driver())
        for (ClipState* s : d->states()) d->stop(*s);
}

void ClipAnimation::stop(std::string_view name) {
    if (ClipDriver* d = driver())
        if (ClipState* s = d->find(name, true)) d->stop(*s);
}

// A clip that is fading out is still enabled and counts as playing.
bool ClipAnimation::isPlaying() const {
    if (ClipDriver* d = driver())
        for (ClipState* s : d->states())
            if (s->enabled) return true;
    return false;
}

bool ClipAnimation::isPlaying(std::string_view name) const {
    const ClipState* s = state(name);
    return s && s->enabled;
}

void ClipAnimation::rewind() {
    if (ClipDriver* d = driver())
        for (ClipState* s : d->states()) d->rewind(*s);
}

void ClipAnimation::rewind(std::string_view name) {
    if (ClipDriver* d = driver())
        if (ClipState* s = d->find(name, true)) d->rewind(*s);
}

ClipState* ClipAnimation::state(std::string_view name) {
    ClipDriver* d = driver();
    return d ? d->find(name, false) : nullptr;
}
const ClipState* ClipAnimation::state(std::string_view name) const {
    ClipDriver* d = driver();
    return d ? d->find(name, false) : nullptr;
}

void ClipAnimation::addClip(AnimationClip& added) {
    if (ClipDriver* d = driver()) d->add(added);
}

void ClipAnimation::advance(float deltaSeconds) {
    if (ClipDriver* d = driver()) d->advance(deltaSeconds);
}

void ClipAnimation::onEnable() {
    if (Animation* service = world().services().animation)
        service->attach(*this);
    else
        refuse(world().log(), "ClipAnimation.onEnable", gameObject().path(), "no animation service");
    // Disabling stops no state, so after a re-enable a clip that was running goes on where it was
    // and the default clip does not replace it.
    if (playAutomatically && clip && !isPlaying()) play();
}

void ClipAnimation::onDisable() {
    // Asks the world because service_ stays null until driver() has run.
    if (Animation* service = world().services().animation) service->detach(*this);
}

}  // namespace platform
