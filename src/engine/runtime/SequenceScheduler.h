#pragma once
// Runs the timed sequences of behaviours: started at once up to their first wait, resumed after the
// frame updates when their wait is over, stopped by handle, by name, per owner or all at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"

namespace platform {

class Behaviour;
class World;

class SequenceScheduler {
  public:
    explicit SequenceScheduler(World& world) : world_(world) {}
    ~SequenceScheduler();

    RoutineHandle start(Behaviour& owner, Routine routine, std::string name);
    void stop(RoutineHandle handle);
    void stop(const Behaviour& owner, std::string_view name);
    void stopAll(const Behaviour& owner);
    void stopEverything();
    // Called as each frame begins: a sequence suspended before this point may resume in this frame.
    void beginFrame() { ++framesBegun_; }
    // Resumes every sequence whose wait is over; sequences suspended during this frame wait for the next.
    void tick();
    std::size_t running() const;

  private:
    struct Sequence {
        std::uint64_t id;
        Behaviour* owner;
        std::string name;
        std::optional<Routine> root;
        SequenceControl control;
        bool stopped = false;
        bool resuming = false;
        // framesBegun_ when it last suspended.
        std::uint64_t suspendedAt = 0;
        double deadline = 0;
    };
    void resume(Sequence& s);
    bool due(const Sequence& s) const;
    void end(Sequence& s);
    void removeEnded();

    World& world_;
    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::uint64_t nextId_ = 1;
    // Counted by the frame loop, not the clock: a sequence started between frames (a scene loaded before
    // the first one) must resume in the coming frame, one started during a frame in the next.
    std::uint64_t framesBegun_ = 0;
    int ticking_ = 0;
};

}  // namespace platform
