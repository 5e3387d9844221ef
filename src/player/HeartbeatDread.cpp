/*
 * Turns two inputs into one dread value from 0 to 1 in lateUpdate: how near the closest
 * frightening creature is, and what share of health is missing. The larger of the two sets the
 * pitch of the heart's loop, while nearness alone can raise its volume.
 */
#include "player/HeartbeatDread.h"

#include <algorithm>
#include <limits>

#include "level/CreatureSounds.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/Noct_PlayerHealth.h"

void HeartbeatDread::start() {
    health_ = getComponent<Noct_PlayerHealth>();
}

float HeartbeatDread::nearness() const {
    // Stays infinite when no frightening creature shares this world, and the clamp at the end then
    // gives 0.
    float nearest = std::numeric_limits<float>::infinity();
    for (const CreatureSounds* creature : CreatureSounds::enabled())
        if (creature->frightening && &creature->world() == &world())
            nearest = std::min(nearest, platform::Vector3::distance(creature->transform().position(),
                                                                    transform().position()));
    // The floor keeps the division defined when panicDistance reaches calmDistance. With 30 and 4
    // the span is 26, so a creature at 17 gives 13 / 26 = 0.5.
    const float span = std::max(calmDistance - panicDistance, 0.01f);
    return platform::mathf::clamp01((calmDistance - nearest) / span);
}

void HeartbeatDread::lateUpdate() {
    const Noct_PlayerHealth* h = health_.get();
    // Missing health, or a maximum of zero, counts as unhurt rather than dividing by zero.
    const float wounds =
        h && h->maxHealth > 0 ? platform::mathf::clamp01(1.0f - h->Health / h->maxHealth) : 0.0f;
    const float fear = nearness();
    dread_ = std::max(fear, wounds);
    platform::AudioSource* beat = heart.get();
    if (!beat) return;
    // With panicRate 2, a dread of 0.5 gives a pitch of 1.5.
    beat->pitch = 1.0f + (panicRate - 1.0f) * dread_;
    beat->volume = std::max(beat->volume, fear);
}

SKRAAL_CLASS(HeartbeatDread) {
    c.base<platform::Behaviour>();
    c.field("heart", &HeartbeatDread::heart);
    c.field("calmDistance", &HeartbeatDread::calmDistance);
    c.field("panicDistance", &HeartbeatDread::panicDistance);
    c.field("panicRate", &HeartbeatDread::panicRate);
}
