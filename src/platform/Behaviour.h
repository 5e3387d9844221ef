#pragma once
// A component with an enabled flag that the frame calls at fixed points (see ARCHITECTURE.md, "The frame").
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace platform {

class Collider;
struct Collision;
struct ControllerColliderHit;

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and told so through onEnable.
    bool isActiveAndEnabled() const { return live_; }

    // Called once, when the object is first active (at creation or first activation).
    virtual void awake() {}
    // Each time the behaviour becomes enabled on an active object, and when it stops being so.
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Once, before the behaviour's first physics step or frame update.
    virtual void start() {}
    virtual void fixedUpdate() { passLeftEmpty_ = true; }
    virtual void update() { passLeftEmpty_ = true; }
    virtual void lateUpdate() { passLeftEmpty_ = true; }
    // The immediate-mode drawing pass (crosshairs, scopes, hit marker).
    virtual void onGui() { passLeftEmpty_ = true; }
    // At the end of the frame in which the object or the behaviour was destroyed, if it ever woke.
    virtual void onDestroy() {}

    // Reports of the physics step for the colliders of this object or of the body it holds.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onControllerColliderHit(const ControllerColliderHit&) {}
    // The animation slot: root motion, then the inverse-kinematics pass of each animator layer. An animator
    // stops calling a class that leaves one of them to these defaults.
    virtual void onAnimatorMove() { animatorCallLeftEmpty_ = true; }
    virtual void onAnimatorIk(int /*layerIndex*/) { animatorCallLeftEmpty_ = true; }
    // Whether an animator callback went to its empty default since this was last asked.
    static bool takeAnimatorCallLeftEmpty() { return std::exchange(animatorCallLeftEmpty_, false); }

    // Timed sequences belong to this behaviour and stop when its object is deactivated or destroyed.
    // Starting runs the sequence at once up to its first wait.
    RoutineHandle startRoutine(Routine routine, std::string_view name = {});
    // Starts the sequence the class registered under this name (see Reflection.h).
    RoutineHandle startRoutine(std::string_view name);
    void stopRoutine(RoutineHandle handle);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

  private:
    friend class WorldCore;
    // Set by the empty passes above: a class that leaves a pass to them is not called for it again.
    static inline bool passLeftEmpty_ = false;
    static inline bool animatorCallLeftEmpty_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::uint64_t order_ = 0;
};

}  // namespace platform
