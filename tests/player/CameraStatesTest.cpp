#include "inventory/Noct_InventoryManager.h"
#include "player/Noct_CameraStates.h"
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

// The player template settled on a floor; the camera states of the rig tell its head bob what the
// player does.
class CameraStatesTest : public PlayerRig {
  protected:
    ~CameraStatesTest() override { Noct_InventoryManager::inventoryOpen = false; }

    FirstPersonController& settle() {
        floor();
        FirstPersonController& player = spawnPlayer();
        EXPECT_TRUE(framesUntil([&] { return player.m_CharacterController->isGrounded(); }));
        game.frames(30);
        bob = player.hbScript.get();
        EXPECT_NE(bob, nullptr);
        EXPECT_NE(player.getComponent<Noct_CameraStates>(), nullptr);
        return player;
    }
    void hold(float horizontal, float vertical, bool sprint) {
        input().setAxis("Horizontal", horizontal);
        input().setAxis("Vertical", vertical);
        input().setButton("Sprint", sprint);
    }
    // The state the head bob was given on every one of these frames, or a note of the first frame
    // that differed.
    ::testing::AssertionResult stateHeld(PlayerState expected, int frames = 15) {
        for (int i = 0; i < frames; ++i) {
            game.frames(1);
            if (bob->_PlayerState != expected)
                return ::testing::AssertionFailure()
                       << "frame " << i << ": state " << static_cast<int>(bob->_PlayerState);
        }
        return ::testing::AssertionSuccess();
    }

    HeadBobController* bob = nullptr;
};

TEST_F(CameraStatesTest, TheRigTellsTheHeadBobWhetherThePlayerStandsWalksOrRuns) {
    const struct {
        const char* what;
        float horizontal, vertical;
        bool sprint, hiding;
        PlayerState state;
    } cases[] = {
        {"standing", 0, 0, false, false, PlayerState::Idle},
        {"walking", 0, 1, false, false, PlayerState::Walking},
        {"strafing", 1, 0, false, false, PlayerState::Walking},
        {"sprinting", 0, 1, true, false, PlayerState::Running},
        {"standing with Sprint held", 0, 0, true, false, PlayerState::Idle},
        // The physics step grants running, the stamina takes the leave away again when backwards:
        // running without leave shows as walking.
        {"sprinting backwards", 0, -1, true, false, PlayerState::Walking},
        {"sprinting while hidden", 0, 1, true, true, PlayerState::Walking},
        {"standing again", 0, 0, false, false, PlayerState::Idle},
    };
    FirstPersonController& player = settle();
    auto& hiding = *player.getComponent<Noct_Hiding>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hiding.Hiding = c.hiding;
        hold(c.horizontal, c.vertical, c.sprint);
        game.frames(10);  // under way, or come to a stop
        EXPECT_TRUE(stateHeld(c.state));
    }
}

TEST_F(CameraStatesTest, WithTheControllerOffOnlyBeingBusyOrTheInventoryRestTheBob) {
    FirstPersonController& player = settle();
    auto& states = *player.getComponent<Noct_CameraStates>();
    hold(0, 1, false);
    game.frames(10);
    player.setEnabled(false);
    EXPECT_TRUE(stateHeld(PlayerState::Walking)) << "left as it was";

    states.Busy(true);
    EXPECT_TRUE(stateHeld(PlayerState::Idle));
    states.Busy(false);
    bob->_PlayerState = PlayerState::Running;
    EXPECT_TRUE(stateHeld(PlayerState::Running));

    Noct_InventoryManager::inventoryOpen = true;
    EXPECT_TRUE(stateHeld(PlayerState::Idle));
    Noct_InventoryManager::inventoryOpen = false;

    states.Busy(true);
    player.setEnabled(true);
    EXPECT_TRUE(stateHeld(PlayerState::Walking)) << "a running controller decides, busy or not";
}

}  // namespace
}  // namespace skraal::test
