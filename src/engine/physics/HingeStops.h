#pragma once
// Hard stops for hinges with limits. Bullet's stop pushes back only once the hinge is already past it,
// a step late: a door turns through its stop by as much as it turns in one step (more when the player's
// hand drags it on), and is then eased back. Here a hinge that would pass a limit within the coming step
// is driven by its motor, for that step only, to arrive exactly on the limit; a hinge that got past one
// anyway (a blow during the step) is put back within the next.
#include <vector>

class btHingeConstraint;

namespace skraal::engine {

class HingeStops {
  public:
    // When the constraint is made: what is past a stop is taken back within one step.
    static void harden(btHingeConstraint& hinge);
    // Before the step of `seconds`; the motor holds only the hinges braced, until release().
    void brace(btHingeConstraint& hinge, float seconds);
    void release();

  private:
    std::vector<btHingeConstraint*> braced_;
};

}  // namespace skraal::engine
