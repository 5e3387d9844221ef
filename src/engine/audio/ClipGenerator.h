#pragma once
// The game's sounds, synthesised at load from a table of recipes (tones, noise and envelopes), the
// same samples on every run. "footstep_grass" is the recipe itself; "footstep_grass_03" a variation
// of it (slightly detuned, other noise) of the same length.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace skraal::engine {

class ClipGenerator {
  public:
    static constexpr int kFrequency = 22050;
    // Null when no recipe has this name.
    static std::unique_ptr<platform::AudioClip> generate(std::string_view name);
    static std::vector<std::string_view> recipeNames();
    // A bed (wind, sea, a hum): made to loop with no seam at its end.
    static bool loopsSeamlessly(std::string_view name);
};

}  // namespace skraal::engine
