/*
 * Turns a reverb zone into the numbers a sound device takes: the preset picks the acoustics, then
 * the zone supplies its own mix.
 */
#include "engine/audio/ReverbSettings.h"

namespace skraal::engine {

namespace {

// Fields a case does not set keep the header's defaults, such as diffusion 1.0 in both presets. A
// preset without a case gets the defaults throughout, with a decay of 1 second.
ReverbSettings presetSettings(platform::ReverbPreset preset) {
    ReverbSettings r;
    switch (preset) {
        case platform::ReverbPreset::Room:
            r.decayTime = 0.4f;
            r.density = 0.45f;
            r.gain = 0.32f;
            r.gainHF = 0.59f;
            r.reflectionsGain = 0.15f;
            r.reflectionsDelay = 0.002f;
            r.lateReverbGain = 1.06f;
            r.lateReverbDelay = 0.003f;
            break;
        case platform::ReverbPreset::Storeroom:
            r.decayTime = 1.1f;
            r.density = 1.0f;
            r.gain = 0.32f;
            r.gainHF = 0.79f;
            r.reflectionsGain = 0.35f;
            r.reflectionsDelay = 0.005f;
            r.lateReverbGain = 1.2f;
            r.lateReverbDelay = 0.008f;
            break;
    }
    return r;
}

}  // namespace

ReverbSettings reverbSettings(const platform::AudioReverbZone& zone) {
    ReverbSettings r = presetSettings(zone.preset);
    r.mix = zone.mix;
    return r;
}

}  // namespace skraal::engine
