#pragma once
// Trigger overlaps between physics steps: which pairs entered, stayed or left, delivered in pair order so
// every run reports the same sequence. A collider that leaves the simulation ends its pairs at once.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsMessages.h"

namespace skraal::engine {

class TriggerReports {
  public:
    explicit TriggerReports(PhysicsMessages& messages) : messages_(messages) {}

    // During a step: the two colliders overlap and one of them is a trigger (a pair may come twice).
    void found(platform::Collider& a, platform::Collider& b);
    // After the step: compares with the last step and sends enter, stay and exit.
    void deliver();
    void colliderRemoved(const platform::Collider& collider);

    static std::uint64_t key(const platform::Collider& a, const platform::Collider& b);

  private:
    struct Pair {
        std::uint64_t key;
        platform::Collider* a;
        platform::Collider* b;
        bool entered;
        // Found once the pair enters.
        PhysicsMessages::Receivers* receiversA;
        PhysicsMessages::Receivers* receiversB;
    };
    struct Event {
        TriggerPhase phase;
        Pair pair;
    };
    Pair* findActive(std::uint64_t key);
    static void send(TriggerPhase phase, const Pair& pair);

    PhysicsMessages& messages_;
    std::vector<Pair> active_;
    std::vector<Pair> found_;
    std::vector<Pair> next_;
    std::vector<Event> events_;
};

}  // namespace skraal::engine
