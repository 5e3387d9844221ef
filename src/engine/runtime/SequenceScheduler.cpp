/*
 * Runs coroutine sequences for behaviours. start() puts a Sequence in the list and resumes it at
 * once, resume() reads the wait it left behind and fixes a deadline, and tick() resumes those that
 * due() reports ready. end() marks a sequence stopped and drops its coroutine unless that
 * coroutine is still executing; removeEnded() later takes the marked entries out. beginFrame() has
 * to come before tick() in each frame, since due() compares frame counts.
 */
#include "engine/runtime/SequenceScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace platform {

SequenceScheduler::~SequenceScheduler() {
    stopEverything();
}

RoutineHandle SequenceScheduler::start(Behaviour& owner, Routine routine, std::string name) {
    if (!owner.gameObject().activeInHierarchy()) {
        world_.log().error("sequence \"" + name + "\" not started: \"" + owner.name() + "\" is inactive",
                           &owner);
        return {};
    }
    if (!routine.handle()) return {};
    auto s = std::make_unique<Sequence>();
    s->id = nextId_++;
    s->owner = &owner;
    s->name = std::move(name);
    s->root.emplace(std::move(routine));
    // The promise keeps a pointer to control, which stays valid because the Sequence lives on the
    // heap and does not move when sequences_ grows.
    s->root->handle().promise().control = &s->control;
    s->control.leaf = s->root->handle();
    Sequence& ref = *s;
    // Listed before its first resume, so a stop by name or owner from within that first stretch
    // already finds it.
    sequences_.push_back(std::move(s));
    RoutineHandle handle{ref.id};
    resume(ref);
    return handle;
}

void SequenceScheduler::resume(Sequence& s) {
    s.resuming = true;
    s.control.waitRequested = false;
    try {
        s.control.leaf.resume();
    } catch (const std::exception& e) {
        world_.log().error("sequence \"" + s.name + "\" of \"" + s.owner->name() + "\" failed: " + e.what(),
                           s.owner);
        s.stopped = true;
    }
    s.resuming = false;
    if (s.stopped || s.control.finished) {
        end(s);
        return;
    }
    if (!s.control.waitRequested) s.control.wait = {};  // awaited something else: try again next frame
    const Time& time = world_.time();
    s.suspendedAt = framesBegun_;
    switch (s.control.wait.kind) {
        case SequenceWait::Kind::ScaledSeconds:
            // Measured from the moment of suspension: a wait of 0.5 begun at 10.0 ends at the
            // first tick where the clock reads 10.5 or more.
            s.deadline = time.timeAsDouble() + s.control.wait.seconds;
            break;
        case SequenceWait::Kind::RealSeconds:
            s.deadline = time.unscaledTimeAsDouble() + s.control.wait.seconds;
            break;
        default:
            break;
    }
}

bool SequenceScheduler::due(const Sequence& s) const {
    const Time& time = world_.time();
    // Suspended between frames at count 7, it may resume once beginFrame makes the count 8;
    // suspended during frame 8, it has to wait for 9.
    if (framesBegun_ <= s.suspendedAt) return false;
    switch (s.control.wait.kind) {
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::ScaledSeconds:
            return time.timeAsDouble() >= s.deadline;
        case SequenceWait::Kind::RealSeconds:
            return time.unscaledTimeAsDouble() >= s.deadline;
        case SequenceWait::Kind::Until:
            return !s.control.wait.condition || s.control.wait.condition();
    }
    return false;
}

void SequenceScheduler::end(Sequence& s) {
    s.stopped = true;
    // A sequence that stops itself is still on the stack; its frames go when its resume returns.
    if (!s.resuming) s.root.reset();
}

// The count is taken up front, so sequences started by a resumed one are not visited in this tick.
// Ended entries stay in place until the outermost tick is over, which keeps the indices valid.
void SequenceScheduler::tick() {
    ++ticking_;
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Sequence& s = *sequences_[i];
        if (s.stopped || !due(s)) continue;
        resume(s);
    }
    --ticking_;
    removeEnded();
}

void SequenceScheduler::removeEnded() {
    if (ticking_ > 0) return;
    std::erase_if(sequences_, [](const std::unique_ptr<Sequence>& s) { return s->stopped && !s->resuming; });
}

// Ids are handed out in rising order and not reused, so the handle of an ended sequence matches
// nothing that runs.
void SequenceScheduler::stop(RoutineHandle handle) {
    for (auto& s : sequences_)
        if (s->id == handle.id && !s->stopped) end(*s);
}

void SequenceScheduler::stop(const Behaviour& owner, std::string_view name) {
    for (auto& s : sequences_)
        if (s->owner == &owner && s->name == name && !s->stopped) end(*s);
}

void SequenceScheduler::stopAll(const Behaviour& owner) {
    for (auto& s : sequences_)
        if (s->owner == &owner && !s->stopped) end(*s);
}

void SequenceScheduler::stopEverything() {
    for (auto& s : sequences_)
        if (!s->stopped) end(*s);
    removeEnded();
}

std::size_t SequenceScheduler::running() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->stopped; }));
}

}  // namespace platform
