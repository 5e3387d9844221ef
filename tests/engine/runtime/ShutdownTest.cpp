// Closing the game: every goodbye (onDisable, onDestroy) still finds a whole world, and whatever it makes
// or wakes is torn down as well.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/LogSinks.h"
#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::GameObject;
using platform::World;

// The object's name becomes the part before the dot in the journal lines, so a case gives its
// objects different names to keep the lines apart.
Probe& probeOn(World& world, const std::string& name) {
    return world.createObject(name).addComponent<Probe>();
}

// An object kept across loads, so that it goes in the last round of the shutdown, after the scene.
Probe& keptProbe(World& world, const std::string& name) {
    Probe& probe = probeOn(world, name);
    world.keepAcrossLoads(probe.gameObject());
    return probe;
}

// One way of closing the game. The build step runs before the close marker, so what its setup
// journals never counts towards the expected lines; only the actions it leaves on the probes do.
struct ShutdownCase {
    std::string name;
    std::function<void(TestContext&)> build;
    // The journal from the moment the game closes.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails.
void PrintTo(const ShutdownCase& c, std::ostream* os) {
    *os << c.name;
}

// The journal lines after the "close" marker, and the log records written while closing.
struct Closed {
    std::vector<std::string> journal;
    std::vector<std::string> errors;
    // Takes each record that is not at Error level, warnings included.
    std::vector<std::string> infos;
};

// Builds a game, runs it for one frame and destroys it, then splits what was journalled and logged
// on the way out. The journal is shared between tests, so it is cleared on entry and again before
// returning.
Closed closeAfter(const std::function<void(TestContext&)>& build) {
    journal().clear();
    // Shared and created outside the inner block, because its records are read after the game is
    // gone.
    auto closing = std::make_shared<platform::MemoryLogSink>();
    {
        // The scope is what closes the game: the shutdown runs in this object's destructor, at the
        // closing brace, after the marker has been pushed.
        TestContext game;
        build(game);
        game.frames(1);
        // Added only after the setup and its frame, so that records written earlier do not show up
        // as closing ones.
        game.context().log().addSink(closing);
        journal().push_back("close");
    }
    Closed out;
    // The marker was pushed in the block above, so the search finds it and stepping one past it is
    // valid; if nothing was journalled afterwards, the copied range is simply empty.
    auto marker = std::find(journal().begin(), journal().end(), "close");
    out.journal.assign(marker + 1, journal().end());
    for (const auto& record : closing->records())
        (record.level == platform::LogLevel::Error ? out.errors : out.infos).push_back(record.text);
    journal().clear();
    return out;
}

class Shutdown : public ::testing::TestWithParam<ShutdownCase> {};

TEST_P(Shutdown, GoodbyesReachAWholeWorld) {
    const Closed closed = closeAfter(GetParam().build);
    EXPECT_EQ(closed.journal, GetParam().expected);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(closed.errors.empty()) << closed.errors.front();
}

// The expected lines follow one pattern: the scene hears its onDisable calls first, then its
// onDestroy calls, and kept objects go in a later round. Actions run long after build has
// returned, so they capture nothing and reach other objects through the probe's target and buddy.
const ShutdownCase kCases[] = {
    {"onDisable uses the services and finds objects",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         probeOn(g.world(), "B");
         // B must still be found here because no object of the scene goes before the last
         // onDisable of its round; B hears its own only afterwards.
         a.actions["onDisable"] = [](Probe& p) {
             p.world().log().info("goodbye at frame " + std::to_string(p.world().time().frameCount()));
             journal().push_back(p.world().find("B") ? "found B" : "no B");
             journal().push_back(p.world().findObjectOfType<Probe>() ? "found a probe" : "no probe");
         };
     },
     {"A.onDisable", "found B", "found a probe", "B.onDisable", "A.onDestroy", "B.onDestroy"}},
    {"onDisable activates a kept object: it wakes and is torn down after the scene",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         Probe& kept = keptProbe(g.world(), "Kept");
         // Kept is switched off during setup, so that onDisable falls before the marker. The
         // expected lines hold onEnable but no awake, since it has already woken by then.
         kept.gameObject().setActive(false);
         a.target = &kept.gameObject();
         a.actions["onDisable"] = [](Probe& p) { p.target->setActive(true); };
     },
     {"A.onDisable", "Kept.onEnable", "A.onDestroy", "Kept.onDisable", "Kept.onDestroy"}},
    {"onDisable activates a part of the closing scene that never woke: it stays asleep",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         GameObject& hidden = g.world().createObject("Hidden");
         // Deactivating comes before adding the probe; the other way round the probe could wake
         // during setup and the case would no longer cover a sleeper.
         hidden.setActive(false);
         hidden.addComponent<Probe>();
         a.target = &hidden;
         a.actions["onDisable"] = [](Probe& p) { p.target->setActive(true); };
     },
     {"A.onDisable", "A.onDestroy"}},
    {"onDisable re-enables a closing behaviour: it is not told onEnable again",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         Probe& b = probeOn(g.world(), "B");
         a.buddy = &b;
         // B switches itself off and on inside its own onDisable. Neither call may journal
         // anything, so B.onDisable appears once and B.onEnable not at all.
         b.actions["onDisable"] = [](Probe& p) {
             p.setEnabled(false);
             p.setEnabled(true);
         };
         // By now B has had its onDisable, so deactivating its object must not bring a second one.
         a.actions["onDestroy"] = [](Probe& p) { p.buddy->gameObject().setActive(false); };
     },
     {"A.onDisable", "B.onDisable", "A.onDestroy", "B.onDestroy"}},
    {"onDisable deactivates one kept object and destroys another",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         Probe& hidden = keptProbe(g.world(), "Hidden");
         Probe& doomed = keptProbe(g.world(), "Doomed");
         a.target = &hidden.gameObject();
         a.buddy = &doomed;
         // Hidden hears onDisable at once and is left with only onDestroy for the last round.
         // Doomed is not torn down inside the destroy call: its two lines come after A.onDestroy,
         // yet ahead of Hidden's.
         a.actions["onDisable"] = [](Probe& p) {
             p.target->setActive(false);
             p.world().destroy(p.buddy->gameObject());
         };
     },
     {"A.onDisable", "Hidden.onDisable", "A.onDestroy", "Doomed.onDisable", "Doomed.onDestroy",
      "Hidden.onDestroy"}},
    {"onDestroy of the last kept object creates one: it lives and goes too",
     [](TestContext& g) {
         Probe& kept = keptProbe(g.world(), "Kept");
         // Late is created when nothing else is left, so the shutdown has to look again after its
         // last round; it expects a full life, from awake to onDestroy.
         kept.actions["onDestroy"] = [](Probe& p) { probeOn(p.world(), "Late"); };
     },
     {"Kept.onDisable", "Kept.onDestroy", "Late.awake", "Late.onEnable", "Late.onDisable", "Late.onDestroy"}},
    {"onDisable copies an object and destroys it with a delay that never comes",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         a.actions["onDisable"] = [](Probe& p) {
             GameObject& copy = p.world().instantiate(p.gameObject());
             // The copy wakes inside instantiate, still labelled A, which is why A.awake and
             // A.onEnable are expected; the new label shows only from its onDisable on.
             copy.getComponent<Probe>()->label = "Copy";
             // Without this, an onDisable action taken over from A would make the copy copy itself
             // in turn.
             copy.getComponent<Probe>()->actions.clear();
             // No frame runs after the close, so the ten seconds cannot pass; the teardown takes
             // the copy instead, and only once.
             p.world().destroy(copy, 10.0f);
         };
     },
     {"A.onDisable", "A.awake", "A.onEnable", "A.onDestroy", "Copy.onDisable", "Copy.onDestroy"}},
    {"onDisable starts sequences, onDestroy stops them",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         Probe& kept = keptProbe(g.world(), "Kept");
         a.buddy = &kept;
         // Each start journals its blink line immediately, before startRoutine returns, so both
         // lines precede A.onDestroy.
         a.actions["onDisable"] = [](Probe& p) {
             p.startRoutine("Blink");
             p.buddy->startRoutine("Blink");
         };
         // Kept has not been torn down yet, so it can still start a sequence after all of its own
         // were stopped; that start gives the second Kept.blink.
         a.actions["onDestroy"] = [](Probe& p) {
             p.stopRoutine("Blink");
             p.buddy->stopAllRoutines();
             p.buddy->startRoutine("Blink");
         };
     },
     {"A.onDisable", "A.blink", "Kept.blink", "A.onDestroy", "Kept.blink", "Kept.onDisable",
      "Kept.onDestroy"}},
    {"onDisable sends messages to itself, up, down and to a kept object",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         Probe& child = probeOn(g.world(), "Child");
         child.gameObject().transform().setParent(&a.gameObject().transform(), false);
         Probe& kept = keptProbe(g.world(), "Kept");
         a.target = &kept.gameObject();
         // All three sends deliver on the spot: the broadcast reaches A and then Child, and every
         // line lands before Child.onDisable.
         a.actions["onDisable"] = [](Probe& p) {
             p.gameObject().sendMessage("Ping");
             p.gameObject().broadcastMessage("Count", 2);
             p.target->sendMessage("Say", std::string("bye"));
         };
         // The message climbs to A although A has already heard onDestroy, so the parent must
         // still be reachable at this point.
         child.actions["onDestroy"] = [](Probe& p) { p.gameObject().sendMessageUpwards("Hit", 1.5f); };
     },
     {"A.onDisable", "A.Ping", "A.Count 2", "Child.Count 2", "Kept.Say bye", "Child.onDisable", "A.onDestroy",
      "Child.onDestroy", "Child.Hit 1.500000", "A.Hit 1.500000", "Kept.onDisable", "Kept.onDestroy"}},
};

// Test names allow only letters, digits and underscores, and the case names contain spaces and
// colons, so the index is used instead.
INSTANTIATE_TEST_SUITE_P(Runtime, Shutdown, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(ShutdownLog, GoodbyesMayLogWhileTheGameCloses) {
    const Closed closed = closeAfter([](TestContext& g) {
        probeOn(g.world(), "A").actions["onDestroy"] = [](Probe& p) {
            p.world().log().info("A says goodbye");
        };
    });
    // Comparing the whole list also proves that closing writes no other record below Error level.
    EXPECT_EQ(closed.infos, std::vector<std::string>{"A says goodbye"});
}

// Each goodbye leaves another kept object behind, so the shutdown could go on for ever; it has to
// give up at some point and say so in one error.
TEST(ShutdownLog, AGoodbyeThatAlwaysMakesANewcomerEndsWithAnError) {
    const Closed closed = closeAfter([](TestContext& g) {
        std::function<void(Probe&)> breed = [](Probe& p) {
            Probe& next = keptProbe(p.world(), "Newcomer");
            // The action is handed on from the probe that is running it. Capturing breed by
            // reference would dangle, since that local is gone once the build step returns.
            next.actions["onDestroy"] = p.actions["onDestroy"];
        };
        Probe& first = keptProbe(g.world(), "Newcomer");
        first.actions["onDestroy"] = breed;
    });
    // An assertion rather than an expectation, because the next line indexes the first error.
    ASSERT_EQ(closed.errors.size(), 1u);
    EXPECT_NE(closed.errors[0].find("went without their goodbyes"), std::string::npos) << closed.errors[0];
    // The first probe gives two lines and a newcomer with a full life four, so 2 + 4 + 4 = 10:
    // more than ten takes a third newcomer before the shutdown gives up.
    EXPECT_GT(closed.journal.size(), 10u);
}

}  // namespace
}  // namespace skraal::test
