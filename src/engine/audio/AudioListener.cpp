/*
 * Keeps the listener registered with the world's audio service while it is enabled; in a world
 * without one, nothing happens.
 */
#include "platform/Audio.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace platform {

void AudioListener::onEnable() {
    if (Audio* audio = world().services().audio) audio->addListener(*this);
}

void AudioListener::onDisable() {
    if (Audio* audio = world().services().audio) audio->removeListener(*this);
}

SKRAAL_CLASS_AS(AudioListener, "AudioListener") {
    c.base<Behaviour>();
}

}  // namespace platform
