#pragma once
// The game's one seeded generator: the same seed gives the same draws on every machine.
#include <cstdint>

#include "platform/Math.h"

namespace platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float value();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();
    Quaternion rotation();

  private:
    std::uint64_t next();
    std::uint64_t state_[4]{};
};

}  // namespace platform
