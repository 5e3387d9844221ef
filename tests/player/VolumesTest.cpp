#include <string>
#include <vector>

#include "player/Noct_HidingZone.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/CaseNames.h"

namespace skraal::test {
namespace {

// Stands in for the hiding icon's fader: records the fades asked of it.
class FadeRecorder : public platform::Behaviour {
  public:
    std::vector<std::string> fades;
    void FadeIn() { fades.push_back("in"); }
    void FadeOut() { fades.push_back("out"); }
};

// Counts physics steps, to tie per-step effects to the steps that ran.
class StepCounter : public platform::Behaviour {
  public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

}  // namespace
}  // namespace skraal::test

SKRAAL_CLASS_AS(skraal::test::FadeRecorder, "FadeRecorder") {
    c.base<platform::Behaviour>();
    c.method("FadeIn", &skraal::test::FadeRecorder::FadeIn);
    c.method("FadeOut", &skraal::test::FadeRecorder::FadeOut);
}

namespace skraal::test {
namespace {

class VolumesTest : public PlayerRig {
  protected:
    VolumesTest() { floor(); }
    void walk(float vertical, int frames) {
        input().setAxis("Vertical", vertical);
        game.frames(frames);
        input().setAxis("Vertical", 0);
    }
};

// The safe building's doors: each entry flips the flag, so in and out again leaves it as it was.
TEST_F(VolumesTest, EachDoorEntryFlipsTheSafeArea) {
    volume("DoorIn", {0, 1, 2}, {4, 2, 0.4f}, "Door");
    volume("DoorOut", {0, 1, 5}, {4, 2, 0.4f}, "Door");
    volume("Curtain", {0, 1, 8}, {4, 2, 0.4f});
    FirstPersonController& player = spawnPlayer();
    std::vector<bool> seen;
    input().setAxis("Vertical", 1);
    for (float z : {3.5f, 6.5f, 9.5f}) {
        ASSERT_TRUE(framesUntil([&] { return player.transform().position().z > z; }));
        seen.push_back(player.safeArea);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
}

// Water costs 0.25 health every physics step spent in it, and nothing once out.
TEST_F(VolumesTest, WaterHurtsEveryPhysicsStepInside) {
    volume("Pond", {0, 1, 0}, {3, 2, 3}, "water");
    auto& counter = world().createObject("Counter").addComponent<StepCounter>();
    FirstPersonController& player = spawnPlayer();
    Noct_PlayerHealth& life = health(player);
    game.frames(5);
    const float before = life.Health;
    const int stepsBefore = counter.steps;
    game.frames(30);
    EXPECT_LT(life.Health, 100);
    EXPECT_FLOAT_EQ(before - life.Health, 0.25f * static_cast<float>(counter.steps - stepsBefore));

    walk(1, 90);
    const float outside = life.Health;
    game.frames(30);
    EXPECT_FLOAT_EQ(life.Health, outside);
}

struct HidingCase {
    bool showGui;
    std::vector<std::string> fades;
};
// Names the case in test listings.
void PrintTo(const HidingCase& c, std::ostream* os) {
    *os << (c.showGui ? "zone shows the icon" : "zone hides the icon");
}

class HidingZoneTest : public VolumesTest, public ::testing::WithParamInterface<HidingCase> {};

// Inside a hiding zone the player hides (and cannot run); the icon fades only when the zone shows it.
TEST_P(HidingZoneTest, HidesWhileInside) {
    auto& icon = world().createObject("icon_hiding").addComponent<FadeRecorder>();
    platform::GameObject& zone = volume("Wardrobe", {0, 1, 3}, {2, 2, 2});
    zone.addComponent<Noct_HidingZone>().ShowGUI = GetParam().showGui;
    FirstPersonController& player = spawnPlayer();
    Noct_Hiding& hiding = *player.getComponent<Noct_Hiding>();
    input().setButton("Sprint", true);
    input().setAxis("Vertical", 1);
    ASSERT_TRUE(framesUntil([&] { return hiding.Hiding; }));
    game.frames(1);
    EXPECT_FALSE(player.isRunning);
    ASSERT_TRUE(framesUntil([&] { return !hiding.Hiding; }));
    game.frames(1);
    EXPECT_TRUE(player.isRunning);
    EXPECT_EQ(icon.fades, GetParam().fades);
}

INSTANTIATE_TEST_SUITE_P(Icon, HidingZoneTest,
                         ::testing::Values(HidingCase{true, {"in", "out"}}, HidingCase{false, {}}),
                         PrintedCaseName{});

}  // namespace
}  // namespace skraal::test
