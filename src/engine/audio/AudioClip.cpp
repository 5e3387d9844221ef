#include "platform/Audio.h"
#include "platform/Reflection.h"

namespace platform {

AudioClip::AudioClip(int frequency, std::vector<float> samples)
    : frequency_(frequency > 0 ? frequency : 1), samples_(std::move(samples)) {}

float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(frequency_);
}

// Clips are made by the generator, never read from a file, so the class has no fields.
SKRAAL_CLASS_AS(AudioClip, "AudioClip") {}

}  // namespace platform
