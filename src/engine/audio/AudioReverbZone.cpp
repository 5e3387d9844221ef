/*
 * Tells whether a point lies in a box-shaped reverb zone, and keeps the zone registered with the
 * audio service while it is enabled.
 */
#include <cmath>

#include "platform/Audio.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace platform {

// The point is taken into the zone's local space, where the box is axis-aligned. Borders count as
// inside: center.x 1 and size.x 4 cover local x from -1 to 3.
bool AudioReverbZone::contains(Vector3 worldPoint) const {
    const Vector3 local = transform().inverseTransformPoint(worldPoint) - center;
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2 &&
           std::abs(local.z) <= size.z / 2;
}

void AudioReverbZone::onEnable() {
    if (Audio* audio = world().services().audio) audio->addReverbZone(*this);
}

void AudioReverbZone::onDisable() {
    if (Audio* audio = world().services().audio) audio->removeReverbZone(*this);
}

SKRAAL_CLASS_AS(AudioReverbZone, "AudioReverbZone") {
    c.base<Behaviour>();
    c.field("center", &AudioReverbZone::center);
    c.field("size", &AudioReverbZone::size);
    c.field("preset", &AudioReverbZone::preset);
    c.field("mix", &AudioReverbZone::mix);
}

}  // namespace platform
