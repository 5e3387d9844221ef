#pragma once
// The animation service: advances the attached animators and clip players in the animation slot, in the
// order they were attached.
#include <vector>

#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"

namespace platform {

class AnimationSystem final : public Animation {
  public:
    explicit AnimationSystem(World& world);

    void attach(Animator& animator) override;
    void detach(Animator& animator) override;
    void attach(ClipAnimation& player) override;
    void detach(ClipAnimation& player) override;

  private:
    void step(float deltaSeconds);

    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ClipAnimation>> players_;
    // Copies for one step, so callbacks may attach and detach while it runs.
    std::vector<Ref<Animator>> animatorStep_;
    std::vector<Ref<ClipAnimation>> playerStep_;
};

}  // namespace platform
