#pragma once
// The clip states of one clip player with their fades, posing the object's transforms each frame.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/PoseBlender.h"
#include "platform/animation/Animation.h"
#include "platform/animation/ClipAnimation.h"

namespace skraal::engine {

class ClipPlayback final : public platform::ClipDriver {
  public:
    explicit ClipPlayback(platform::ClipAnimation& owner);

    // Null, with one warning per name, for a clip the player does not have.
    platform::ClipState* find(std::string_view name, bool warn) override;
    void add(platform::AnimationClip& clip) override;
    std::vector<platform::ClipState*> states() override;

    void play(platform::ClipState& state) override;
    void crossFade(platform::ClipState& state, float fadeLength) override;
    void stop(platform::ClipState& state) override;
    void rewind(platform::ClipState& state) override;

    void advance(float deltaSeconds) override;

  private:
    struct Entry {
        platform::ClipState state;
        float targetWeight = 0;
        // Weight change per second while fading.
        float fadeRate = 0;
        bool fresh = true;
    };
    Entry& entryOf(platform::ClipState& state);
    platform::WrapMode wrapOf(const platform::ClipState& state) const;

    platform::ClipAnimation& owner_;
    std::vector<std::unique_ptr<Entry>> entries_;
    PoseBlender pose_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace skraal::engine
