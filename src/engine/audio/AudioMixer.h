#pragma once
// Mixes what the sources play into interleaved stereo float frames, from their current positions.
#include <span>

#include "platform/Audio.h"

namespace skraal::engine {

// A source as the listener hears it: the gain of each ear (volume, distance and direction applied).
struct AudibleSource {
    const platform::AudioSource* source = nullptr;
    float left = 0.0f;
    float right = 0.0f;
};

class AudioMixer {
  public:
    explicit AudioMixer(int frequency) : frequency_(frequency) {}
    int frequency() const { return frequency_; }
    // Overwrites out (left, right, left, right, ...) with out.size() / 2 frames of the sources.
    void mix(std::span<const AudibleSource> sources, std::span<float> out) const;

  private:
    void addClip(const platform::AudioClip& clip, float startTime, float pitch, bool loop, float left,
                 float right, std::span<float> out) const;
    int frequency_;
};

}  // namespace skraal::engine
