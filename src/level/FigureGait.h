#pragma once
// Swings a tall figure's legs and arms as it walks: the stride follows the distance its navigation agent
// covers, so the feet keep pace with the ground at any speed, and the swing grows from a walk into a run
// as the agent speeds up. It only poses the limbs (they carry no colliders), so how the figure moves,
// what it touches and what the game logs stay as they were.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"

namespace Skraal {

class FigureGait : public platform::Behaviour {
  public:
    platform::Ref<platform::NavMeshAgent> agent;
    // Limbs hanging from their joints, posed about their local x axis from the rest pose they start in.
    platform::Ref<platform::GameObject> leftLeg;
    platform::Ref<platform::GameObject> rightLeg;
    platform::Ref<platform::GameObject> leftArm;
    platform::Ref<platform::GameObject> rightArm;
    // Ground covered by one whole cycle (a step of each leg), in metres, walking and running.
    float walkStride = 2.8f;
    float runStride = 4.2f;
    // Up to walkSpeed the figure walks with a swing that grows with its speed; from there to runSpeed the
    // gait blends into a run. Units per second.
    float walkSpeed = 1.6f;
    float runSpeed = 5.0f;
    // Largest angle of a leg either side of hanging straight down, in degrees, walking and running.
    float walkSwing = 18.0f;
    float runSwing = 34.0f;
    // The arms swing against the legs by this share of the legs' angle.
    float armShare = 0.7f;
    // How far forward the arms are carried at a full run, in degrees.
    float runArmLift = 25.0f;

    // Angles about x in degrees; positive swings a hanging limb backwards.
    struct Pose {
        float leftLeg = 0, rightLeg = 0, leftArm = 0, rightArm = 0;
    };
    // The pose at `phase` (0 to 1 over one cycle) for a figure moving at `speed`.
    Pose pose(float phase, float speed) const;
    // Where in its cycle the gait is, 0 to 1.
    float phase() const { return phase_; }

    void start() override;
    void lateUpdate() override;

  private:
    // 0 while walking, 1 at a full run.
    float runShare(float speed) const;

    float phase_ = 0;
    platform::Quaternion rest_[4];
};

}  // namespace Skraal
