/*
 * Holds the playback state of a source: one main clip with a position, and any number of one-shots
 * beside it. Positions are in clip seconds and move only in advance, which the audio service calls
 * each frame; no sound is made here. Enabling registers the source and may start it, disabling
 * stops and removes it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace platform {

namespace {

// Moves a playback position on; false once a clip that does not loop has ended.
bool step(float& time, float seconds, const AudioClip& clip, bool loop) {
    const float length = clip.length();
    time += seconds;
    if (time < length) return true;
    // The length check also keeps an empty looping clip away from fmod, which gives NaN for a
    // divisor of 0.
    if (!loop || length <= 0.0f) return false;
    // Carries the overshoot into the next round: 1.9 s plus 0.3 s in a 2 s clip goes on at 0.2 s.
    time = std::fmod(time, length);
    return true;
}

}  // namespace

float AudioSource::distanceGain(float distance) const {
    const float near = std::max(minDistance, 1e-3f);
    const float far = std::max(maxDistance, near);
    const float d = std::clamp(distance, near, far);
    if (rolloffMode == AudioRolloffMode::Linear) return far > near ? (far - d) / (far - near) : 1.0f;
    return near / d;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        world().log().warning("cannot play the disabled audio source of \"" + name() + "\"", this);
        return;
    }
    if (!clip) {
        world().log().warning("the audio source of \"" + name() + "\" has no clip to play", this);
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    // A fresh number marks each start or jump, so a replay of the same clip can be told from the
    // one before.
    playSerial_ = ++nextSerial_;
}

void AudioSource::playOneShot(AudioClip* oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        world().log().warning("cannot play a one-shot on the disabled audio source of \"" + name() + "\"",
                              this);
        return;
    }
    if (!oneShot) {
        world().log().warning("a one-shot without a clip was asked of \"" + name() + "\"", this);
        return;
    }
    // The main clip's state is left alone, so one-shots overlap it and each other.
    oneShots_.push_back(OneShot{oneShot, volumeScale, 0.0f, ++nextSerial_});
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::pause() {
    // An idle source stays unpaused; playOneShot does not clear the flag, so a one-shot added
    // later would be held.
    if (isPlaying()) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

// Without a clip the position is 0. Since play starts from 0, a jump has to come after it.
void AudioSource::setTime(float seconds) {
    const float length = clip ? clip->length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, std::max(0.0f, length));
    playSerial_ = ++nextSerial_;
}

void AudioSource::advance(float seconds) {
    if (paused_) return;
    // Half a second at pitch 2 moves 1 s through the clip; a negative pitch counts as 0 and holds
    // the position.
    const float played = seconds * std::max(pitch, 0.0f);
    // A main clip taken away during playback ends it just as reaching the end does; one-shots run
    // on regardless.
    if (playing_ && !(clip && step(time_, played, *clip, loop))) {
        playing_ = false;
        time_ = 0.0f;
    }
    std::erase_if(oneShots_, [played](OneShot& s) { return !step(s.time, played, *s.clip, false); });
}

void AudioSource::onEnable() {
    if (Audio* audio = world().services().audio) audio->addSource(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // Stops first, so the source is already silent when the service passes its removal on.
    stop();
    if (Audio* audio = world().services().audio) audio->removeSource(*this);
}

SKRAAL_CLASS_AS(AudioSource, "AudioSource") {
    c.base<Behaviour>();
    c.field("clip", &AudioSource::clip);
    c.field("volume", &AudioSource::volume);
    c.field("pitch", &AudioSource::pitch);
    c.field("loop", &AudioSource::loop);
    c.field("playOnAwake", &AudioSource::playOnAwake);
    c.field("spatialBlend", &AudioSource::spatialBlend);
    c.field("minDistance", &AudioSource::minDistance);
    c.field("maxDistance", &AudioSource::maxDistance);
    c.field("rolloffMode", &AudioSource::rolloffMode);
    c.field("mute", &AudioSource::mute);
    c.method("Play", &AudioSource::play);
    c.method("Stop", &AudioSource::stop);
}

}  // namespace platform
