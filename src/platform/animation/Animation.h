#pragma once
// The animation service: animators and clip players advance in the animation slot of the frame while they
// are enabled on an active object. They attach and detach themselves; the game uses the components.
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/animation/StateMachineBehaviour.h"

namespace platform {

class Animation {
  public:
    virtual ~Animation() = default;
    virtual void attach(Animator& animator) = 0;
    virtual void detach(Animator& animator) = 0;
    virtual void attach(ClipAnimation& player) = 0;
    virtual void detach(ClipAnimation& player) = 0;
};

}  // namespace platform
