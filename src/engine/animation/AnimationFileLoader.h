#pragma once
// Reads clips and controllers from content/animations/: the asset id "animations/Zombie" is the file
// content/animations/Zombie.json, {"class": "AnimationClip" or "AnimatorController", fields...}.
#include <memory>
#include <string_view>

#include "engine/runtime/AssetStore.h"

namespace skraal::engine {

class AnimationFileLoader {
  public:
    static constexpr std::string_view kPrefix = "animations/";
    explicit AnimationFileLoader(platform::AssetStore& store) : store_(store) {}
    // A controller whose names do not resolve is refused with the problems listed.
    std::unique_ptr<platform::Asset> load(std::string_view id) const;

  private:
    platform::AssetStore& store_;
};

}  // namespace skraal::engine
