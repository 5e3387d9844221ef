#pragma once
// The animation service: advances the attached animators and clip players in the animation slot, in the
// order they were attached.
#include <memory>
#include <vector>

#include "engine/animation/AnimatorPlayback.h"
#include "engine/animation/ClipPlayback.h"

#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"

namespace skraal::engine {

class AnimationSystem final : public platform::Animation {
  public:
    explicit AnimationSystem(platform::World& world);

    void attach(platform::Animator& animator) override;
    void detach(platform::Animator& animator) override;
    void attach(platform::ClipAnimation& player) override;
    void detach(platform::ClipAnimation& player) override;
    platform::AnimatorHandle createAnimator(platform::Animator& animator) override;
    void destroyAnimator(platform::AnimatorHandle animator) override;
    platform::AnimatorDriver& animator(platform::AnimatorHandle animator) override;
    platform::ClipPlayerHandle createClipPlayer(platform::ClipAnimation& player) override;
    void destroyClipPlayer(platform::ClipPlayerHandle player) override;
    platform::ClipDriver& clipPlayer(platform::ClipPlayerHandle player) override;

  private:
    void step(float deltaSeconds);

    // Declared before the playbacks, which hold on to the indexes they share.
    ControllerIndexes indexes_;
    // What each animator and clip player plays; handles are their addresses.
    std::vector<std::unique_ptr<AnimatorPlayback>> playbacks_;
    std::vector<std::unique_ptr<ClipPlayback>> clipPlaybacks_;
    std::vector<platform::Ref<platform::Animator>> animators_;
    std::vector<platform::Ref<platform::ClipAnimation>> players_;
    // Copies for one step, so callbacks may attach and detach while it runs.
    std::vector<platform::Ref<platform::Animator>> animatorStep_;
    std::vector<platform::Ref<platform::ClipAnimation>> playerStep_;
};

}  // namespace skraal::engine
