#pragma once
// The local poses physics steps gave scene objects: each transform moved during the latest step, with
// its pose before and after that step. Drawing interpolates between them; game code never reads them.
#include <vector>

#include "engine/runtime/AddressTable.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace platform {

class Transform;

class StepPoses {
  public:
    struct Motion {
        Ref<Transform> transform;
        Vector3 fromPosition, toPosition;
        Quaternion fromRotation, toRotation;
    };

    // Driven by the frame loop around each step's FixedUpdate and physics. Objects made during the step
    // (ids above newestBefore) have no pose to come from and are left out.
    void beginStep(InstanceId newestBefore);
    void endStep();
    // Called by a transform before it changes its local pose.
    void willMove(const Transform& transform);
    // A transform that changed parents: its poses were in another space.
    void forget(const Transform& transform);

    // What the latest step moved (kept until the next step begins).
    const std::vector<Motion>& motions() const { return motions_; }

  private:
    bool recording_ = false;
    InstanceId newestBefore_ = 0;
    std::vector<Motion> motions_;
    // The transforms seen this step (every moving body comes by each step).
    AddressTable<Transform, bool> noted_;
};

}  // namespace platform
