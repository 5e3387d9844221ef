#pragma once
// How a source is heard, in the terms of a 3D sound device: the mapping from the fields a source
// declares (volume, player volume, mute, pitch, loop, spatial blend, min and max distance) and the
// listener's state to what the device is told. Distances fall off on the device, by the source's
// distance model clamped between the reference and the maximum distance: inverse (with rolloff 1 that
// is minDistance / distance, as AudioSource promises) or linear (silent from the maximum distance on).
//
// Positions and directions are in the device's frame: the game's x right, y up, z forward is
// right-handed on the device, so z is mirrored.
#include <span>

#include "platform/Audio.h"
#include "platform/Math.h"

namespace platform {
class Transform;
}

namespace skraal::engine {

// A source with a spatial blend between 0 and 1 is heard twice, crossfaded: once flat (at the
// listener, no falloff, weighted 1 - blend) and once positioned (weighted blend).
enum class VoiceLayer { Flat, Positioned };

struct VoiceSettings {
    float gain = 0.0f;
    // Above 0; a source whose pitch is 0 or less holds still instead (`held`).
    float pitch = 1.0f;
    bool held = false;
    bool looping = false;
    bool positioned = false;
    platform::Vector3 position;
    float referenceDistance = 1.0f;
    float maxDistance = 500.0f;
    // 0 for a flat voice: it does not fall off.
    float rolloff = 0.0f;
    // Falls off in a straight line to silence at maxDistance, instead of inversely with distance.
    bool linear = false;
};

struct ListenerSettings {
    // The listener volume; 0 when muted or when no listener is enabled.
    float gain = 0.0f;
    platform::Vector3 position;
    platform::Vector3 forward{0.0f, 0.0f, -1.0f};
    platform::Vector3 up{0.0f, 1.0f, 0.0f};
};

// The lowest pitch told to a device (it refuses 0); below it the voice is held.
inline constexpr float kLowestPitch = 1e-3f;
// Distances under this count as this, so that a source with minDistance 0 stays finite.
inline constexpr float kShortestDistance = 1e-3f;

// The layers a source of this spatial blend is heard in: one, or both when the blend is between.
std::span<const VoiceLayer> layersOf(float spatialBlend);
// One layer of a clip of `source` (the main clip, or a one-shot at volumeScale).
VoiceSettings voiceSettings(const platform::AudioSource& source, VoiceLayer layer, float volumeScale = 1.0f);
// `ear` is the transform of the first enabled listener, or null when there is none.
ListenerSettings listenerSettings(const platform::Transform* ear, float volume, bool muted);
// A point or direction of the game in the device's frame (and back: the mirror is its own inverse).
platform::Vector3 toDevice(platform::Vector3 v);

}  // namespace skraal::engine
