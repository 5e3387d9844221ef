#include "platform/animation/ClipAnimation.h"

#include "engine/animation/ClipPlayback.h"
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
ClipAnimation::~ClipAnimation() = default;

// Built when first used, so the clips of the scene fields are in place by then.
skraal::engine::ClipPlayback& ClipAnimation::playback() const {
    if (!playback_)
        playback_ = std::make_unique<skraal::engine::ClipPlayback>(const_cast<ClipAnimation&>(*this));
    return *playback_;
}

bool ClipAnimation::play() {
    return clip && play(clip->clipName());
}

bool ClipAnimation::play(std::string_view name) {
    ClipState* s = playback().find(name, true);
    if (s) playback().play(*s);
    return s != nullptr;
}

void ClipAnimation::crossFade(std::string_view name, float fadeLength) {
    if (ClipState* s = playback().find(name, true)) playback().crossFade(*s, fadeLength);
}

void ClipAnimation::stop() {
    for (ClipState* s : playback().states()) playback().stop(*s);
}

void ClipAnimation::stop(std::string_view name) {
    if (ClipState* s = playback().find(name, true)) playback().stop(*s);
}

bool ClipAnimation::isPlaying() const {
    for (ClipState* s : playback().states())
        if (s->enabled) return true;
    return false;
}

bool ClipAnimation::isPlaying(std::string_view name) const {
    const ClipState* s = state(name);
    return s && s->enabled;
}

void ClipAnimation::rewind() {
    for (ClipState* s : playback().states()) playback().rewind(*s);
}

void ClipAnimation::rewind(std::string_view name) {
    if (ClipState* s = playback().find(name, true)) playback().rewind(*s);
}

ClipState* ClipAnimation::state(std::string_view name) {
    return playback().find(name, false);
}
const ClipState* ClipAnimation::state(std::string_view name) const {
    return playback().find(name, false);
}

void ClipAnimation::addClip(AnimationClip& added) {
    playback().add(added);
}

void ClipAnimation::advance(float deltaSeconds) {
    playback().advance(deltaSeconds);
}

void ClipAnimation::onEnable() {
    if (Animation* service = world().services().animation) service->attach(*this);
    if (playAutomatically && clip && !isPlaying()) play();
}

void ClipAnimation::onDisable() {
    if (Animation* service = world().services().animation) service->detach(*this);
}

}  // namespace platform
