#pragma once
// The clip player of held items (arms, weapons, the camera holder): named clips that play, cross-fade
// and stop, each with its own time, speed and wrap mode. It advances in the animation slot while enabled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ServiceHandle.h"
#include "platform/animation/AnimationClip.h"

namespace platform {

class Animation;
class ClipDriver;

// A clip player as its animation service knows it (see ServiceHandle.h).
using ClipPlayerHandle = ServiceHandle<struct ClipPlayerKind>;

struct ClipState {
    std::string name;
    AnimationClip* clip = nullptr;
    // Seconds into the clip; speed scales the frame time (negative plays backwards).
    float time = 0;
    float speed = 1;
    // Default: the clip player's wrap mode, and when that is Default too, the clip's own.
    WrapMode wrapMode = WrapMode::Default;
    float weight = 0;
    bool enabled = false;
    float length() const { return clip ? clip->duration() : 0.0f; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
};

class ClipAnimation final : public Behaviour {
  public:
    ClipAnimation();
    ~ClipAnimation() override;

    // Scene fields: the clips (known by their clip names), the one played when enabled, the wrap mode.
    std::vector<AnimationClip*> clips;
    AnimationClip* clip = nullptr;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // Plays the clip at full weight and stops all others; a clip already playing keeps its time.
    // False (with one warning per name) when there is no such clip.
    bool play();
    bool play(std::string_view name);
    // Fades the clip in over the seconds and the others out, stopping them once faded.
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    // Back to the start, playing or not.
    void rewind();
    void rewind(std::string_view name);
    // Null for an unknown name.
    ClipState* state(std::string_view name);
    const ClipState* state(std::string_view name) const;
    void addClip(AnimationClip& clip);

    // One step of the animation slot; called by the animation service.
    void advance(float deltaSeconds);

    void onEnable() override;
    void onDisable() override;

  private:
    // Made by the world's animation service at first use; null in a world without one.
    ClipDriver* driver() const;
    mutable ClipPlayerHandle handle_;
    mutable Animation* service_ = nullptr;
};

}  // namespace platform
