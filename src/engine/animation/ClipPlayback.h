#pragma once
// The clip states of one clip player with their fades, posing the object's transforms each frame.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/PoseBlender.h"
#include "platform/animation/ClipAnimation.h"

namespace platform {

class ClipPlayback {
  public:
    explicit ClipPlayback(ClipAnimation& owner);

    // Null, with one warning per name, for a clip the player does not have.
    ClipState* find(std::string_view name, bool warn);
    void add(AnimationClip& clip);
    std::vector<ClipState*> states();

    void play(ClipState& state);
    void crossFade(ClipState& state, float fadeLength);
    void stop(ClipState& state);
    void rewind(ClipState& state);

    void advance(float deltaSeconds);

  private:
    struct Entry {
        ClipState state;
        float targetWeight = 0;
        // Weight change per second while fading.
        float fadeRate = 0;
        bool fresh = true;
    };
    Entry& entryOf(ClipState& state);
    WrapMode wrapOf(const ClipState& state) const;

    ClipAnimation& owner_;
    std::vector<std::unique_ptr<Entry>> entries_;
    PoseBlender pose_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
