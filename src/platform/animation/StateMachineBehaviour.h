#pragma once
// A behaviour attached to a state of an animator controller, told when that state is entered and left.
// The game derives from it and registers the class (SKRAAL_CLASS with c.base<StateMachineBehaviour>());
// the controller data names the class and its fields, and every animator gets its own copies.
#include "platform/Object.h"

namespace platform {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour : public Object {
  public:
    // Entering happens when a transition into the state starts; leaving when a transition out of it ends.
    virtual void onStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layerIndex*/) {}
    virtual void onStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
    }
};

}  // namespace platform
