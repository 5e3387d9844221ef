#pragma once
// Drives a tall figure's walk and run from its navigation agent: the animator's "Speed" parameter picks
// the walk or run cycle (content/animations/Skraal.json), and the animator's playback speed is set so one
// cycle (a step of each leg; the clips are one second long) covers one stride of ground, so the feet keep
// pace at any speed. Standing, the idle cycle plays at `idleRate`. It only poses bones that carry no
// colliders, so how the figure moves, what it touches and what the game logs stay as they were.
#include "platform/Behaviour.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"
#include "platform/animation/Animator.h"

namespace Skraal {

class FigureGait : public platform::Behaviour {
  public:
    platform::Ref<platform::NavMeshAgent> agent;
    platform::Ref<platform::Animator> animator;
    // Ground covered by one whole cycle, in metres, walking and running.
    float walkStride = 3.4f;
    float runStride = 5.5f;
    // From walkSpeed to runSpeed (units per second) the stride lengthens from a walk's to a run's.
    float walkSpeed = 3.0f;
    float runSpeed = 6.0f;
    // Cycles per second of the idle sway while standing.
    float idleRate = 0.3f;

    // The stride at `speed`.
    float stride(float speed) const;
    // How fast the animator plays (clip cycles per second) for a figure moving at `speed`.
    float playbackRate(float speed) const;
    void update() override;
};

}  // namespace Skraal
