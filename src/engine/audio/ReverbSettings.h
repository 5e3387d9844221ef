#pragma once
// The echo a sound device adds while the listener is inside a reverb zone, in the terms of a standard
// reverb (times in seconds, gains as amplitude factors).
#include "platform/Audio.h"

namespace skraal::engine {

struct ReverbSettings {
    float decayTime = 1.0f;
    float density = 1.0f;
    float diffusion = 1.0f;
    // The reverb's own level and its high-frequency part (soft furnishings swallow the highs).
    float gain = 0.32f;
    float gainHF = 0.89f;
    float reflectionsGain = 0.05f;
    float reflectionsDelay = 0.007f;
    float lateReverbGain = 1.26f;
    float lateReverbDelay = 0.011f;
    // What share of it is heard: the zone's mix.
    float mix = 0.5f;

    bool operator==(const ReverbSettings&) const = default;
};

// The settings of a zone: its preset's numbers and its mix.
ReverbSettings reverbSettings(const platform::AudioReverbZone& zone);

}  // namespace skraal::engine
