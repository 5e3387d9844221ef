// Timed sequences: waits in scaled and real time, frames and conditions, nesting, stopping, ownership.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/WorldCore.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Routine;

// The pointers are copied into the coroutine, not what they point to, so both targets must outlive
// the routine. If the wait never ends, the result keeps the value the caller gave it.
Routine markAfter(float seconds, bool realTime, int* resumedInFrame, const platform::Time* time) {
    if (realTime)
        co_await platform::waitRealSeconds(seconds);
    else
        co_await platform::waitSeconds(seconds);
    *resumedInFrame = time->frameCount();
}

// One journal line per frame, forever.
Routine tickEachFrame(std::string line) {
    // The line is written before the wait, so a routine that runs through N frames leaves N + 1
    // lines: one at the start and one per frame. The counts in the tests below rest on this.
    for (;;) {
        journal().push_back(line);
        co_await platform::nextFrame();
    }
}

// Waits once, so that it ends in a later frame than it began and the caller really has to be
// suspended.
Routine inner() {
    journal().push_back("inner begins");
    co_await platform::nextFrame();
    journal().push_back("inner ends");
}

Routine outer() {
    journal().push_back("outer begins");
    // Awaiting a routine runs it in place of the caller, which goes on only when it has ended.
    co_await inner();
    journal().push_back("outer resumes");
    co_await platform::nextFrame();
    journal().push_back("outer ends");
}

class Sequences : public ::testing::Test {
  protected:
    void SetUp() override { journal().clear(); }
    void TearDown() override { journal().clear(); }
    // Runs frames, writing "frame N" before each so the journal shows where a line fell.
    void frames(int count) {
        // Frames are run one at a time so that a marker can be put before each. The count read
        // before the frame is the number of the frame about to run, starting at 0.
        for (int i = 0; i < count; ++i) {
            journal().push_back("frame " + std::to_string(game.context().time().frameCount()));
            game.frames(1, 0.1f);
        }
    }
    // The journal without the owner's own lifecycle lines.
    static std::vector<std::string> sequenceLines() {
        // Drops every line that starts with "P.", so lines written by a test's routines must not
        // begin that way.
        std::vector<std::string> out;
        for (const std::string& line : journal())
            if (!line.starts_with("P.")) out.push_back(line);
        return out;
    }
    // Asks the scheduler inside the world, since an ended routine that was never removed would not
    // show in the journal.
    std::size_t running() { return game.world().core().sequences().running(); }

    TestContext game;
    // Created from the game above, so the order of these two members matters.
    Probe& probe = game.world().createObject("P").addComponent<Probe>();
};

// One wait of 0.95 s under a given time scale. The expected frame is a number counted from 0, so 9
// means the tenth frame.
struct WaitCase {
    float timeScale;
    bool realTime;
    int expectedFrame;  // -1: never within the run
};
// Names the case in test listings.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << "time scale " << c.timeScale << (c.realTime ? ", real time" : ", scaled time");
}

class SequenceWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SequenceWaits, ResumeInTheFrameTheWaitEnds) {
    const WaitCase& c = GetParam();
    TestContext game;
    Probe& probe = game.world().createObject("P").addComponent<Probe>();
    game.context().time().setTimeScale(c.timeScale);
    // Stays -1 if the routine never resumes, which is what the case with a time scale of 0
    // expects.
    int resumedIn = -1;
    probe.startRoutine(markAfter(0.95f, c.realTime, &resumedIn, &game.context().time()));
    // 200 frames are 20 s of real time and still 4 s at a fifth of the speed, far more than the
    // wait. A result of -1 therefore means that scaled time stands still, not that the run was too
    // short.
    game.frames(200, 0.1f);
    EXPECT_EQ(resumedIn, c.expectedFrame);
}

// 0.1 s frames; a 0.95 s wait ends in the tenth frame of real time, or the 48th at a fifth of the speed.
INSTANTIATE_TEST_SUITE_P(Runtime, SequenceWaits,
                         ::testing::Values(WaitCase{1.0f, false, 9}, WaitCase{0.2f, false, 47},
                                           WaitCase{0.0f, false, -1}, WaitCase{0.0f, true, 9},
                                           WaitCase{0.2f, true, 9}),
                         PrintedCaseName{});

TEST_F(Sequences, RunAtOnceUpToTheFirstWaitThenOncePerFrame) {
    probe.startRoutine(tickEachFrame("tick"));
    frames(2);
    // The first tick comes before "frame 0", so startRoutine itself runs the body up to its first
    // wait. Frame 0 then already resumes it.
    EXPECT_EQ(sequenceLines(), (std::vector<std::string>{"tick", "frame 0", "tick", "frame 1", "tick"}));
}

TEST_F(Sequences, StartedInUpdateResumeNextFrameAfterTheUpdates) {
    probe.actions["update"] = [](Probe& p) {
        // Removes the action so that the next update does not start a second routine.
        p.actions.erase("update");
        p.startRoutine(tickEachFrame("tick"));
    };
    frames(2);
    std::vector<std::string> updates;
    for (const std::string& line : journal())
        if (line != "P.fixedUpdate" && line != "P.lateUpdate" && line != "P.awake" && line != "P.onEnable")
            updates.push_back(line);
    // The routine ticks once inside the update that starts it and not again in frame 0, unlike one
    // started before the frame. In frame 1 its tick follows P.update, so routines resume after the
    // updates.
    EXPECT_EQ(updates, (std::vector<std::string>{"frame 0", "P.start", "P.update", "tick", "frame 1",
                                                 "P.update", "tick"}));
}

// A condition that owns its captures is refused at compile time (GCC 12 destroys the captures of a
// lambda written inside co_await twice); pointers, references and a named function are waited for.
template <class Condition>
constexpr bool waitable = requires(Condition c) {
    // The refusal must be part of the signatures, as a constraint for example. An error inside the
    // function bodies would stop the compilation instead of making this value false.
    platform::waitUntil(std::move(c));
    platform::waitWhile(std::move(c));
};
static_assert(!waitable<decltype([p = std::make_shared<int>()] { return *p > 0; })>);
static_assert(!waitable<decltype([s = std::string("x")] { return s.empty(); })>);
static_assert(waitable<decltype([p = static_cast<int*>(nullptr)] { return *p > 0; })>);
static_assert(waitable<std::function<bool()>>);

TEST_F(Sequences, WaitUntilChecksOncePerFrameFromTheNextFrame) {
    int checks = 0;
    bool open = false;
    int resumedIn = -1;
    // The routine gets pointers as parameters, and the condition copies only those pointers, which
    // keeps it among the conditions that are accepted.
    auto waiter = [](int* checked, bool* gate, int* resumed, const platform::Time* time) -> Routine {
        co_await platform::waitUntil([=] {
            ++*checked;
            return *gate;
        });
        *resumed = time->frameCount();
    };
    probe.startRoutine(waiter(&checks, &open, &resumedIn, &game.context().time()));
    frames(3);
    // Frames 0, 1 and 2 check once each. A fourth check would mean that the condition was also
    // tried when the routine started.
    EXPECT_EQ(checks, 3);
    open = true;
    frames(2);
    // The check in frame 3 finds the gate open and the routine goes on in that same frame. Frame 4
    // must not check again.
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(resumedIn, 3);
}

TEST_F(Sequences, NestedSequenceRunsInsideItsCaller) {
    probe.startRoutine(outer());
    frames(3);
    // "inner ends" and "outer resumes" fall in the same frame, so returning from a nested routine
    // costs no extra frame. The same holds on the way in: both begin lines come before frame 0.
    EXPECT_EQ(sequenceLines(),
              (std::vector<std::string>{"outer begins", "inner begins", "frame 0", "inner ends",
                                        "outer resumes", "frame 1", "outer ends", "frame 2"}));
    EXPECT_EQ(running(), 0u);
}

TEST_F(Sequences, StartByRegisteredName) {
    EXPECT_TRUE(probe.startRoutine("Blink"));
    frames(4);
    // Exactly three lines although four frames ran, so this routine ends by itself and nothing
    // needs to stop it.
    EXPECT_EQ(journalOf("blink").size(), 3u);
    EXPECT_EQ(running(), 0u);
}

// An unknown name gives a false result and a log line that names the object, so the caller can go
// on.
TEST_F(Sequences, UnknownNameIsReportedAndStartsNothing) {
    EXPECT_FALSE(probe.startRoutine("Nope"));
    EXPECT_TRUE(game.log().contains("\"P\" has no sequence named \"Nope\""));
    EXPECT_EQ(running(), 0u);
}

TEST_F(Sequences, StopByHandleByNameAndAll) {
    auto byHandle = probe.startRoutine(tickEachFrame("handle"));
    // The second argument is the name under which stopRoutine can find the routine later. The
    // other two are started without one.
    probe.startRoutine(tickEachFrame("name"), "Named");
    probe.startRoutine(tickEachFrame("other"));
    frames(1);
    probe.stopRoutine(byHandle);
    frames(1);
    probe.stopRoutine("Named");
    frames(1);
    probe.stopAllRoutines();
    frames(1);
    auto lines = [](const std::string& l) { return std::count(journal().begin(), journal().end(), l); };
    // Each count is the line at the start plus one per frame before the stop: 1 + 1 for the
    // handle, 1 + 2 for the name and 1 + 3 for the rest. Each stop must leave the remaining
    // routines running.
    EXPECT_EQ(lines("handle"), 2);
    EXPECT_EQ(lines("name"), 3);
    EXPECT_EQ(lines("other"), 4);
    EXPECT_EQ(running(), 0u);
}

TEST_F(Sequences, SequenceThatStopsItselfEndsAtItsNextWait) {
    auto selfStopping = [](Probe* owner) -> Routine {
        journal().push_back("before");
        co_await platform::nextFrame();
        // The routine is running while it is stopped, so it cannot be destroyed on the spot. It
        // carries on to its next co_await and is not resumed after that.
        owner->stopRoutine("Self");
        journal().push_back("after stop");
        co_await platform::nextFrame();
        journal().push_back("never");
    };
    probe.startRoutine(selfStopping(&probe), "Self");
    frames(3);
    EXPECT_EQ(sequenceLines(),
              (std::vector<std::string>{"before", "frame 0", "after stop", "frame 1", "frame 2"}));
    EXPECT_EQ(running(), 0u);
}

TEST_F(Sequences, DeactivatedObjectStopsThemDisabledBehaviourKeepsThem) {
    Probe& other = game.world().createObject("Q").addComponent<Probe>();
    probe.startRoutine(tickEachFrame("on deactivated"));
    other.startRoutine(tickEachFrame("on disabled"));
    probe.gameObject().setActive(false);
    other.setEnabled(false);
    // Activating the object again must not bring the stopped routine back.
    probe.gameObject().setActive(true);
    frames(2);
    auto lines = [](const std::string& l) { return std::count(journal().begin(), journal().end(), l); };
    // Only the line from the start is left for the deactivated object. The disabled behaviour has
    // one at the start and one for each of the two frames.
    EXPECT_EQ(lines("on deactivated"), 1);
    EXPECT_EQ(lines("on disabled"), 3);
}

TEST_F(Sequences, CannotStartOnAnInactiveObject) {
    probe.gameObject().setActive(false);
    EXPECT_FALSE(probe.startRoutine(tickEachFrame("tick")));
    // Not even the first line was written: the start is refused before any of the body runs, and
    // the caller gets a false handle.
    EXPECT_TRUE(sequenceLines().empty());
    EXPECT_EQ(game.log().records().size(), 1u);
}

TEST_F(Sequences, DestroyedOwnerEndsThem) {
    probe.startRoutine(tickEachFrame("tick"));
    game.world().destroy(probe.gameObject());
    frames(3);
    // One tick at the start and one in frame 0. The destroy call does not end the routine at once;
    // it is still resumed in the frame that follows and is gone before frame 1.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "tick"), 2);
    EXPECT_EQ(running(), 0u);
}

// Both callbacks run while the owner is on its way out, after which nothing else would stop a
// routine they start.
TEST_F(Sequences, StartedWhileTheOwnerIsBeingDestroyedDoNotOutliveIt) {
    probe.actions["onDisable"] = [](Probe& p) { p.startRoutine(tickEachFrame("from onDisable")); };
    probe.actions["onDestroy"] = [](Probe& p) { p.startRoutine(tickEachFrame("from onDestroy")); };
    game.world().destroy(probe.gameObject());
    frames(3);
    EXPECT_EQ(running(), 0u);
    // If the start from onDisable were resumed in a later frame, there would be a second line.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "from onDisable"), 1);
}

TEST_F(Sequences, FailingSequenceIsLoggedAndEnds) {
    auto failing = []() -> Routine {
        // Waits first, so that the exception is thrown while a frame resumes the routine and not
        // inside startRoutine.
        co_await platform::nextFrame();
        throw std::runtime_error("boom");
    };
    probe.startRoutine(failing(), "Failing");
    frames(2);
    // The exception must not leave the frame. The log gives the routine's name, its owner and the
    // text of the exception.
    EXPECT_TRUE(game.log().contains("sequence \"Failing\" of \"P\" failed: boom"));
    EXPECT_EQ(running(), 0u);
}

TEST_F(Sequences, StartedBeforeTheFirstFrameResumeInIt) {
    // A separate game with content, because this case needs objects that come from a loaded scene;
    // the fixture's own game is not used.
    TestContext fresh({SKRAAL_TEST_DATA "/content"});
    journal().clear();
    fresh.context().scenes().loadNow("Two");
    auto* first = fresh.world().find("First")->getComponent<Probe>();
    first->startRoutine(tickEachFrame("tick"));
    fresh.frames(1, 0.1f);
    // One tick at the start and one in the first frame. Objects that were loaded but have not yet
    // been through a frame must not hold their routines back until the second.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "tick"), 2);
}

}  // namespace
}  // namespace skraal::test
