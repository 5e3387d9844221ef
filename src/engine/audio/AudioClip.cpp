#include "platform/Audio.h"

#include <algorithm>
#include "platform/Reflection.h"

namespace platform {

AudioClip::AudioClip(int frequency, std::vector<float> samples)
    : frequency_(frequency > 0 ? frequency : 1),
      sampleCount_(static_cast<int>(samples.size())),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(int frequency, int sampleCount, std::function<std::vector<float>()> make)
    : frequency_(frequency > 0 ? frequency : 1),
      sampleCount_(std::max(sampleCount, 0)),
      make_(std::move(make)) {}

float AudioClip::length() const {
    return static_cast<float>(sampleCount_) / static_cast<float>(frequency_);
}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(made_, [this] {
        if (make_) samples_ = make_();
        // Exactly as many as were promised, whatever the maker wrote.
        samples_.resize(static_cast<std::size_t>(sampleCount_), 0.0f);
    });
    return samples_;
}

// Clips are made by the generator, never read from a file, so the class has no fields.
SKRAAL_CLASS_AS(AudioClip, "AudioClip") {}

}  // namespace platform
