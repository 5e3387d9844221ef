/*
 * Drives the player's lean with simulated triggers and keys and reads the resulting roll off the
 * camera pivot. The fixture spawns a player on a floor, lets the landing pass and puts an object
 * in the player's hand. One table then checks the roll each input settles on, the other that a
 * busy flag freezes a lean until it is cleared. Those flags are static and shared by the whole
 * process, so the fixture clears them before and after a test.
 */
#include <functional>

#include "frontend/Noct_PauseManager.h"
#include "inventory/Noct_InventoryManager.h"
#include "platform/Math.h"
#include "player/Noct_Leaning.h"
#include "player/Noct_RaycastManager.h"
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

void clearBusyFlags() {
    Noct_RaycastManager::ExaminingObject = false;
    Noct_RaycastManager::ReadingPaper = false;
    Noct_RaycastManager::UsingSecurityCam = false;
    Noct_PauseManager::GamePaused = false;
    Noct_InventoryManager::inventoryOpen = false;
}

class LeaningTest : public PlayerRig {
  protected:
    // The flags go down before the spawn, because spawnPlayer already runs a frame.
    LeaningTest() {
        clearBusyFlags();
        floor();
        FirstPersonController& player = spawnPlayer();
        game.frames(30);  // the landing dip of the spawn, which holds the pivot, is over
        pivot = &child(player, "CameraPivot");
        leaning = pivot->gameObject().getComponent<Noct_Leaning>();
        // Something held up to the eye, so the busy flag a test sets is not cleared by the raycaster.
        player.getComponentInChildren<Noct_RaycastManager>()->pickedObject =
            &world().createObject("Examined");
    }
    ~LeaningTest() override { clearBusyFlags(); }
    // Takes the signed shortest turn from 0, so an angle of 350 degrees reads as -10 and the sign
    // tells right from left.
    float roll() const { return platform::mathf::deltaAngle(0, pivot->localEulerAngles().z); }
    // Lets go of both sides, since an X left down would win over the Z pressed next.
    void release() {
        for (const char* axis : {"RightTrigger", "LeftTrigger"}) input().setAxis(axis, 0);
        for (const char* key : {"X", "Z"}) input().setKey(key, false);
    }
    platform::Transform* pivot = nullptr;
    Noct_Leaning* leaning = nullptr;
};

struct LeanCase {
    const char* name;
    std::function<void(platform::Input&)> hold;
    // In degrees, as roll() reads them; 0 also means that isLeaning must be false.
    float roll;
};

class LeanTable : public LeaningTest, public ::testing::WithParamInterface<LeanCase> {};

// The right trigger or X rolls right (negative), the left trigger or Z rolls left; right wins.
TEST_P(LeanTable, SettlesOnTheTargetRoll) {
    GetParam().hold(input());
    // Two seconds at 60 frames each, for the roll to come within 0.01 degrees of its target.
    game.frames(120);
    EXPECT_NEAR(roll(), GetParam().roll, 0.01f);
    EXPECT_EQ(leaning->isLeaning, GetParam().roll != 0);
    EXPECT_TRUE(leaning->canLean);
}

// The triggers are fed 0.3 and -1, so a partial pull must give the full 10 degrees and a negative
// axis value must count as well.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LeanTable,
    ::testing::Values(LeanCase{"RightTrigger", [](platform::Input& i) { i.setAxis("RightTrigger", 0.3f); },
                               -10},
                      LeanCase{"X", [](platform::Input& i) { i.setKey("X", true); }, -10},
                      LeanCase{"LeftTrigger", [](platform::Input& i) { i.setAxis("LeftTrigger", -1); }, 10},
                      LeanCase{"Z", [](platform::Input& i) { i.setKey("Z", true); }, 10},
                      LeanCase{"Both",
                               [](platform::Input& i) {
                                   i.setKey("X", true);
                                   i.setKey("Z", true);
                               },
                               -10},
                      LeanCase{"Nothing", [](platform::Input&) {}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

struct BusyCase {
    const char* name;
    bool* flag;
};

class LeanWhileBusy : public LeaningTest, public ::testing::WithParamInterface<BusyCase> {};

// While the player is busy the lean holds its pose, whatever the input does.
TEST_P(LeanWhileBusy, HoldsThePose) {
    input().setKey("X", true);
    game.frames(10);
    const float held = roll();
    // Without a lean under way, a pose that holds would prove nothing.
    ASSERT_LT(held, -1);
    *GetParam().flag = true;
    release();
    // The opposite key stays down while busy, so a lean that still listened would swing toward 10.
    input().setKey("Z", true);
    game.frames(60);
    EXPECT_FALSE(leaning->canLean);
    EXPECT_FLOAT_EQ(roll(), held);
    *GetParam().flag = false;
    // Z is still held, so the lean must cross to the left without a new press.
    game.frames(120);
    EXPECT_NEAR(roll(), 10, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Flags, LeanWhileBusy,
                         ::testing::Values(BusyCase{"Examining", &Noct_RaycastManager::ExaminingObject},
                                           BusyCase{"Reading", &Noct_RaycastManager::ReadingPaper},
                                           BusyCase{"SecurityCam", &Noct_RaycastManager::UsingSecurityCam},
                                           BusyCase{"Paused", &Noct_PauseManager::GamePaused},
                                           BusyCase{"Inventory", &Noct_InventoryManager::inventoryOpen}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace skraal::test
