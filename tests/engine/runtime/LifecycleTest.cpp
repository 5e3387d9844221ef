// The order of lifecycle calls as probes see it, for each way an object can come and go.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/SceneManager.h"
#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::GameObject;
using platform::World;

// One physics step per frame, so every frame shows exactly one fixedUpdate.
constexpr float kStepFrame = 0.02f;

// The new object is active, so awake and onEnable are in the journal before this returns; start
// waits for a frame.
Probe& probeOn(World& world, const std::string& name) {
    return world.createObject(name).addComponent<Probe>();
}

// One scenario. The expected list is the whole journal, including what the end of the world writes
// after play has returned.
struct LifecycleCase {
    std::string name;
    std::function<void(TestContext&)> play;
    std::vector<std::string> expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

// Plays each case in a world of its own and compares the journal only once that world is gone.
TEST_P(LifecycleOrder, CallsArriveInFrameOrder) {
    journal().clear();
    {
        // The inner block destroys the game before the comparison, which is where the closing
        // onDisable and onDestroy lines come from. The content folder holds the scenes that some
        // cases load by name.
        TestContext game({SKRAAL_TEST_DATA "/content"});
        GetParam().play(game);
    }
    EXPECT_EQ(journal(), GetParam().expected);
    // The journal outlives the game, so lines left here would reach the next test that reads it.
    journal().clear();
}

// When the world ends, every behaviour still enabled gets onDisable first, and only then do the
// onDestroy calls follow, in creation order. A behaviour that is already disabled gets just its
// onDestroy.
const LifecycleCase kCases[] = {
    {"created active",
     [](TestContext& g) {
         probeOn(g.world(), "A");
         g.frames(2, kStepFrame);
     },
     {"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "A.lateUpdate", "A.fixedUpdate",
      "A.update", "A.lateUpdate", "A.onDisable", "A.onDestroy"}},
    {"created inactive, activated later",
     [](TestContext& g) {
         GameObject& o = g.world().createObject("A");
         // Deactivated before the probe is added, so that adding it wakes nothing. The frame run
         // before the marker leaves no line at all.
         o.setActive(false);
         o.addComponent<Probe>();
         g.frames(1, kStepFrame);
         journal().push_back("activate");
         o.setActive(true);
         g.frames(1, kStepFrame);
     },
     {"activate", "A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "A.lateUpdate",
      "A.onDisable", "A.onDestroy"}},
    {"disabled behaviour wakes with its object but starts only once enabled",
     [](TestContext& g) {
         GameObject& o = g.world().createObject("A");
         o.setActive(false);
         Probe& p = o.addComponent<Probe>();
         // Disabled while the object is still inactive, so activation brings awake alone. The
         // frame before the marker shows that start is held back as well.
         p.setEnabled(false);
         o.setActive(true);
         g.frames(1, kStepFrame);
         journal().push_back("enable");
         p.setEnabled(true);
         g.frames(1, kStepFrame);
     },
     {"A.awake", "enable", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "A.lateUpdate",
      "A.onDisable", "A.onDestroy"}},
    {"disabling itself in start skips every update",
     [](TestContext& g) {
         // Start comes before the first fixedUpdate, and setEnabled calls onDisable at once, so no
         // pass of either frame reaches the probe.
         probeOn(g.world(), "A").actions["start"] = [](Probe& p) { p.setEnabled(false); };
         g.frames(2, kStepFrame);
     },
     {"A.awake", "A.onEnable", "A.start", "A.onDisable", "A.onDestroy"}},
    {"a behaviour disabled by an earlier one misses its update that frame",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         Probe& b = probeOn(g.world(), "B");
         // A was made first and updates first. B has had its fixedUpdate by then, but loses both
         // update and lateUpdate.
         a.actions["update"] = [&b](Probe&) { b.setEnabled(false); };
         g.frames(1, kStepFrame);
     },
     {"A.awake", "A.onEnable", "B.awake", "B.onEnable", "A.start", "B.start", "A.fixedUpdate",
      "B.fixedUpdate", "A.update", "B.onDisable", "A.lateUpdate", "A.onDisable", "A.onDestroy",
      "B.onDestroy"}},
    {"a behaviour enabled by an earlier one gets its update that frame, in its turn",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         Probe& b = probeOn(g.world(), "B");
         g.frames(1, kStepFrame);
         b.setEnabled(false);
         g.frames(1, kStepFrame);
         // B comes after A in the pass, so enabling it here still gives it this frame's update. It
         // started in the first frame and does not start again.
         a.actions["update"] = [&b](Probe& p) {
             b.setEnabled(true);
             p.actions.erase("update");  // last: it destroys this very function
         };
         g.frames(1, kStepFrame);
     },
     {"A.awake",       "A.onEnable",    "B.awake",      "B.onEnable",   "A.start",       "B.start",
      "A.fixedUpdate", "B.fixedUpdate", "A.update",     "B.update",     "A.lateUpdate",  "B.lateUpdate",
      "B.onDisable",   "A.fixedUpdate", "A.update",     "A.lateUpdate", "A.fixedUpdate", "A.update",
      "B.onEnable",    "B.update",      "A.lateUpdate", "B.lateUpdate", "A.onDisable",   "B.onDisable",
      "A.onDestroy",   "B.onDestroy"}},
    {"re-enabled in onDisable runs onEnable again but never a second start",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         g.frames(1, kStepFrame);
         a.actions["onDisable"] = [](Probe& p) {
             // Removed so that the onDisable at the end of the world does not enable the behaviour
             // once more.
             p.actions.erase("onDisable");
             // Runs inside the setEnabled(false) below, so onEnable directly follows onDisable and
             // the probe is enabled again when that call returns.
             p.setEnabled(true);
         };
         a.setEnabled(false);
         g.frames(1, kStepFrame);
     },
     {"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "A.lateUpdate", "A.onDisable",
      "A.onEnable", "A.fixedUpdate", "A.update", "A.lateUpdate", "A.onDisable", "A.onDestroy"}},
    {"deactivating its object in update",
     [](TestContext& g) {
         // The object goes inactive in the middle of the frame: onDisable comes at once and
         // lateUpdate is lost. Having woken, the probe still gets onDestroy when the world ends.
         probeOn(g.world(), "A").actions["update"] = [](Probe& p) { p.gameObject().setActive(false); };
         g.frames(2, kStepFrame);
     },
     {"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "A.onDisable", "A.onDestroy"}},
    {"destroyed in update: the frame finishes, then onDisable and onDestroy",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         probeOn(g.world(), "B");
         // Only marks the object. A still gets its lateUpdate in this frame, and the second frame
         // runs for B alone.
         a.actions["update"] = [](Probe& p) { p.world().destroy(p.gameObject()); };
         g.frames(2, kStepFrame);
     },
     {"A.awake", "A.onEnable", "B.awake", "B.onEnable", "A.start", "B.start", "A.fixedUpdate",
      "B.fixedUpdate", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate", "A.onDisable", "A.onDestroy",
      "B.fixedUpdate", "B.update", "B.lateUpdate", "B.onDisable", "B.onDestroy"}},
    {"made in update: wakes at once, starts before its first step next frame",
     [](TestContext& g) {
         probeOn(g.world(), "A").actions["update"] = [](Probe& p) {
             // Without this the second frame would make another B.
             p.actions.erase("update");
             // B wakes inside A's update but has no lateUpdate in this frame, because it has not
             // started yet.
             probeOn(p.world(), "B");
         };
         g.frames(2, kStepFrame);
     },
     {"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "B.awake", "B.onEnable",
      "A.lateUpdate", "B.start", "A.fixedUpdate", "B.fixedUpdate", "A.update", "B.update", "A.lateUpdate",
      "B.lateUpdate", "A.onDisable", "B.onDisable", "A.onDestroy", "B.onDestroy"}},
    {"made and destroyed in update: never starts",
     [](TestContext& g) {
         probeOn(g.world(), "A").actions["update"] = [](Probe& p) {
             p.actions.erase("update");
             Probe& b = probeOn(p.world(), "B");
             // B has woken and been enabled, so it is owed onDisable and onDestroy at the end of
             // the frame, though no pass ever reached it.
             p.world().destroy(b.gameObject());
         };
         g.frames(2, kStepFrame);
     },
     {"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "B.awake", "B.onEnable",
      "A.lateUpdate", "B.onDisable", "B.onDestroy", "A.fixedUpdate", "A.update", "A.lateUpdate",
      "A.onDisable", "A.onDestroy"}},
    {"an object that never woke gets no onDestroy",
     [](TestContext& g) {
         GameObject& o = g.world().createObject("A");
         o.setActive(false);
         o.addComponent<Probe>();
         // The probe was added to an inactive object and never woke, so there is nothing to undo
         // and the journal stays empty.
         g.world().destroy(o);
         g.frames(1, kStepFrame);
     },
     {}},
    {"a destroyed behaviour goes at the end of the frame, its object stays",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         Probe& second = a.gameObject().addComponent<Probe>();
         // Both probes sit on object A, and the second wakes before it gets this label. That is
         // why the list has A.awake twice and A2 only from start on.
         second.label = "A2";
         // Asked for before any frame, yet the probe still starts and runs the whole first frame
         // before it goes.
         g.world().destroy(second);
         g.frames(2, kStepFrame);
     },
     {"A.awake", "A.onEnable", "A.awake", "A.onEnable", "A.start", "A2.start", "A.fixedUpdate",
      "A2.fixedUpdate", "A.update", "A2.update", "A.lateUpdate", "A2.lateUpdate", "A2.onDisable",
      "A2.onDestroy", "A.fixedUpdate", "A.update", "A.lateUpdate", "A.onDisable", "A.onDestroy"}},
    {"parent's onDestroy destroys its child",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         GameObject& b = g.world().createObject("B", &a.transform());
         b.addComponent<Probe>();
         // B is already going down with its parent when this asks for it again. The second request
         // must not add another onDisable or onDestroy.
         a.actions["onDestroy"] = [&b](Probe& p) { p.world().destroy(b); };
         g.world().destroy(a.gameObject());
         g.frames(1, kStepFrame);
     },
     {"A.awake", "A.onEnable", "B.awake", "B.onEnable", "A.start", "B.start", "A.fixedUpdate",
      "B.fixedUpdate", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate", "A.onDisable", "B.onDisable",
      "A.onDestroy", "B.onDestroy"}},
    {"parent's onDestroy destroys a behaviour of its child",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         Probe& b = g.world().createObject("B", &a.transform()).addComponent<Probe>();
         // As in the case above, but the request names the component and not its object.
         a.actions["onDestroy"] = [&b](Probe& p) { p.world().destroy(b); };
         g.world().destroy(a.gameObject());
         g.frames(1, kStepFrame);
     },
     {"A.awake", "A.onEnable", "B.awake", "B.onEnable", "A.start", "B.start", "A.fixedUpdate",
      "B.fixedUpdate", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate", "A.onDisable", "B.onDisable",
      "A.onDestroy", "B.onDestroy"}},
    {"onDisable destroys another object's child during a scene change",
     [](TestContext& g) {
         Probe& a = probeOn(g.world(), "A");
         GameObject& b = g.world().createObject("B");
         GameObject& c = g.world().createObject("C", &b.transform());
         c.addComponent<Probe>();
         // Runs while loadNow is taking down the old scene, in which C is due to go as well. C
         // must still be disabled and destroyed just once, before Newcomer wakes.
         a.actions["onDisable"] = [&c](Probe& p) { p.world().destroy(c); };
         // No frame runs after the load, so Newcomer wakes and is enabled but never starts.
         g.context().scenes().loadNow("Other");
     },
     {"A.awake", "A.onEnable", "C.awake", "C.onEnable", "A.onDisable", "C.onDisable", "A.onDestroy",
      "C.onDestroy", "Newcomer.awake", "Newcomer.onEnable", "Newcomer.onDisable", "Newcomer.onDestroy"}},
    {"scene load: every object wakes and enables before any starts",
     [](TestContext& g) {
         g.context().scenes().loadNow("Two");
         // The marker shows that waking is done within loadNow, while the starts wait for the next
         // frame.
         journal().push_back("loaded");
         g.frames(1, kStepFrame);
     },
     {"First.awake", "First.onEnable", "Second.awake", "Second.onEnable", "loaded", "First.start",
      "Second.start", "First.fixedUpdate", "Second.fixedUpdate", "First.update", "Second.update",
      "First.lateUpdate", "Second.lateUpdate", "First.onDisable", "Second.onDisable", "First.onDestroy",
      "Second.onDestroy"}},
};

// GoogleTest allows only letters, digits and underscores in these names, and the case names hold
// blanks and punctuation. So the index names the test (case0, case1), and PrintTo supplies the
// readable name.
INSTANTIATE_TEST_SUITE_P(Runtime, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
}  // namespace skraal::test
