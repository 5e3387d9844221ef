/*
 * Translates a source or listener into device settings, clamping what the game declares to ranges
 * a device can use. layersOf decides how many voices a source needs, and voiceSettings is then
 * called once for each layer.
 */
#include "engine/audio/VoiceSettings.h"

#include <algorithm>
#include <array>

#include "platform/Transform.h"

namespace skraal::engine {

namespace {
constexpr std::array kFlat{VoiceLayer::Flat};
constexpr std::array kPositioned{VoiceLayer::Positioned};
constexpr std::array kBoth{VoiceLayer::Flat, VoiceLayer::Positioned};
}  // namespace

std::span<const VoiceLayer> layersOf(float spatialBlend) {
    if (!(spatialBlend > 0.0f)) return kFlat;
    if (spatialBlend >= 1.0f) return kPositioned;
    return kBoth;
}

VoiceSettings voiceSettings(const platform::AudioSource& source, VoiceLayer layer, float volumeScale) {
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    const bool positioned = layer == VoiceLayer::Positioned;
    VoiceSettings v;
    // With volume 0.8, player volume 0.5, scale 1 and blend 0.25, the flat layer gets 0.3 and the
    // positioned one 0.1, together the full 0.4.
    v.gain = source.mute
                 ? 0.0f
                 : std::clamp(source.volume, 0.0f, 1.0f) * std::clamp(source.playerVolume, 0.0f, 1.0f) *
                       std::max(volumeScale, 0.0f) * (positioned ? blend : 1.0f - blend);
    // Written as a negation so that a NaN pitch is held too. A held voice still carries pitch 1, a
    // value the device accepts.
    v.held = !(source.pitch >= kLowestPitch);
    v.pitch = v.held ? 1.0f : source.pitch;
    v.looping = source.loop;
    v.positioned = positioned;
    v.referenceDistance = std::max(source.minDistance, kShortestDistance);
    // Keeps the maximum from falling below the reference distance.
    v.maxDistance = std::max(source.maxDistance, v.referenceDistance);
    if (positioned) {
        v.position = toDevice(source.transform().position());
        v.rolloff = 1.0f;
        v.linear = source.rolloffMode == platform::AudioRolloffMode::Linear;
    }
    return v;
}

ListenerSettings listenerSettings(const platform::Transform* ear, float volume, bool muted) {
    ListenerSettings l;
    // The defaults have gain 0, so without a listener everything is silent.
    if (!ear) return l;
    l.gain = muted ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    l.position = toDevice(ear->position());
    l.forward = toDevice(ear->forward());
    l.up = toDevice(ear->up());
    return l;
}

platform::Vector3 toDevice(platform::Vector3 v) {
    return {v.x, v.y, -v.z};
}

}  // namespace skraal::engine
