// The hierarchy version of an object: it changes whenever what a component lookup below the object finds
// may change, and only then, so a caller may keep what it found until it does.
#include <gtest/gtest.h>

#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::GameObject;

// Rig > Arm > Hand, with a sibling root "Other" (holding "Loose") that is not below the rig.
struct Scene {
    explicit Scene(platform::World& world)
        : rig(world.createObject("Rig")),
          arm(world.createObject("Arm", &rig.transform())),
          hand(world.createObject("Hand", &arm.transform())),
          other(world.createObject("Other")),
          loose(world.createObject("Loose", &other.transform())) {
        hand.addComponent<Probe>();
    }
    GameObject& rig;
    GameObject& arm;
    GameObject& hand;
    GameObject& other;
    GameObject& loose;
};

struct ChangeCase {
    const char* name;
    void (*change)(platform::World& world, Scene& scene);
    // Whether the lookups below the rig, and below the other root, may now find something else.
    bool changesRig;
    bool changesOther;
};
// Names the case in test listings.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class HierarchyVersion : public ::testing::TestWithParam<ChangeCase> {
  protected:
    TestContext game;
};

TEST_P(HierarchyVersion, ChangesWithWhatIsBelow) {
    platform::World& world = game.world();
    Scene scene(world);
    game.frames(1);
    const unsigned rig = scene.rig.hierarchyVersion();
    const unsigned other = scene.other.hierarchyVersion();
    GetParam().change(world, scene);
    game.frames(1);  // destruction happens at the end of the frame
    EXPECT_EQ(scene.rig.hierarchyVersion() != rig, GetParam().changesRig);
    EXPECT_EQ(scene.other.hierarchyVersion() != other, GetParam().changesOther);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HierarchyVersion,
    ::testing::Values(
        ChangeCase{"component added below", [](platform::World&, Scene& s) { s.hand.addComponent<Probe>(); },
                   true, false},
        ChangeCase{"component added to the rig",
                   [](platform::World&, Scene& s) { s.rig.addComponent<Probe>(); }, true, false},
        ChangeCase{"component destroyed below",
                   [](platform::World& w, Scene& s) { w.destroy(*s.hand.getComponent<Probe>()); }, true,
                   false},
        ChangeCase{"child added below",
                   [](platform::World& w, Scene& s) { w.createObject("Finger", &s.hand.transform()); }, true,
                   false},
        ChangeCase{"child destroyed below", [](platform::World& w, Scene& s) { w.destroy(s.hand); }, true,
                   false},
        ChangeCase{"child deactivated below", [](platform::World&, Scene& s) { s.hand.setActive(false); },
                   true, false},
        ChangeCase{"rig deactivated", [](platform::World&, Scene& s) { s.rig.setActive(false); }, true,
                   false},
        ChangeCase{"child moved out to the other root",
                   [](platform::World&, Scene& s) { s.hand.transform().setParent(&s.other.transform()); },
                   true, true},
        ChangeCase{"child of the other root moved in",
                   [](platform::World&, Scene& s) { s.loose.transform().setParent(&s.arm.transform()); },
                   true, true},
        ChangeCase{"copy placed below",
                   [](platform::World& w, Scene& s) { w.instantiate(s.hand, &s.arm.transform()); }, true,
                   false},
        ChangeCase{"transform moved below",
                   [](platform::World&, Scene& s) {
                       s.hand.transform().setLocalPosition({1, 2, 3});
                   },
                   false, false},
        ChangeCase{"behaviour disabled below",
                   [](platform::World&, Scene& s) { s.hand.getComponent<Probe>()->setEnabled(false); }, false,
                   false},
        ChangeCase{"component added elsewhere",
                   [](platform::World&, Scene& s) { s.loose.addComponent<Probe>(); }, false, true},
        ChangeCase{"child deactivated elsewhere",
                   [](platform::World&, Scene& s) { s.loose.setActive(false); }, false, true}),
    PrintedCaseName{});

}  // namespace
}  // namespace skraal::test
