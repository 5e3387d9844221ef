#pragma once
// The animation service: animators and clip players advance in the animation slot of the frame while they
// are enabled on an active object. They attach and detach themselves; the game uses the components.
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/animation/StateMachineBehaviour.h"

namespace platform {

// What one animator plays, kept by the animation service (see Animator.h for what each call means).
class AnimatorDriver {
  public:
    virtual ~AnimatorDriver() = default;
    // The value of a parameter of that kind (bools, ints and triggers are stored as numbers); null with a
    // warning, once per hash, when the controller has none.
    virtual float* parameter(int hash, ParameterKind kind) = 0;
    virtual const float* parameter(int hash, ParameterKind kind) const = 0;
    virtual int layerCount() const = 0;
    virtual int layerIndex(std::string_view name) const = 0;
    virtual float layerWeight(int layer) const = 0;
    virtual void setLayerWeight(int layer, float weight) = 0;
    virtual AnimatorStateInfo currentInfo(int layer) const = 0;
    virtual AnimatorStateInfo nextInfo(int layer) const = 0;
    virtual bool inTransition(int layer) const = 0;
    virtual Vector3 deltaPosition() const = 0;
    virtual Quaternion deltaRotation() const = 0;
    virtual Vector3 rootPosition() const = 0;
    virtual Quaternion rootRotation() const = 0;
    virtual void setLookAt(Vector3 position) = 0;
    virtual void setLookAtWeight(float weight) = 0;
    virtual Transform* bone(HumanBodyBones bone) const = 0;
    virtual const std::vector<StateMachineBehaviour*>& behaviours() const = 0;
    virtual void evaluate(float deltaSeconds) = 0;
};

// The clip states of one clip player, kept by the animation service (see ClipAnimation.h).
class ClipDriver {
  public:
    virtual ~ClipDriver() = default;
    // Null, with one warning per name when warn is set, for a clip the player does not have.
    virtual ClipState* find(std::string_view name, bool warn) = 0;
    virtual void add(AnimationClip& clip) = 0;
    virtual std::vector<ClipState*> states() = 0;
    virtual void play(ClipState& state) = 0;
    virtual void crossFade(ClipState& state, float fadeLength) = 0;
    virtual void stop(ClipState& state) = 0;
    virtual void rewind(ClipState& state) = 0;
    virtual void advance(float deltaSeconds) = 0;
};

class Animation {
  public:
    virtual ~Animation() = default;
    // Advanced in the animation slot while attached.
    virtual void attach(Animator& animator) = 0;
    virtual void detach(Animator& animator) = 0;
    virtual void attach(ClipAnimation& player) = 0;
    virtual void detach(ClipAnimation& player) = 0;

    // ---- The components' side: what an animator or clip player plays is made by create at its first
    // use, reached by its handle, and goes with destroy when the component goes.
    virtual AnimatorHandle createAnimator(Animator& animator) = 0;
    virtual void destroyAnimator(AnimatorHandle animator) = 0;
    virtual AnimatorDriver& animator(AnimatorHandle animator) = 0;
    virtual ClipPlayerHandle createClipPlayer(ClipAnimation& player) = 0;
    virtual void destroyClipPlayer(ClipPlayerHandle player) = 0;
    virtual ClipDriver& clipPlayer(ClipPlayerHandle player) = 0;
};

}  // namespace platform
