// The safe building of the night island as the game ships it: the ladder at its back wall and the doorway.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/ScriptedInput.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/render/MeshRenderer.h"
#include "player/FirstPersonController.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

class SafeHouseTest : public ::testing::Test {
  protected:
    void start() {
        game.context().scenes().loadNow("GamePlay");
        game.frames(1);
    }
    FirstPersonController& player() {
        return *game.world().find("Player")->getComponent<FirstPersonController>();
    }
    platform::Vector3 position() { return player().transform().position(); }
    void push(float horizontal, float vertical, bool run = false) {
        auto& input = game.context().input();
        input.setAxis("Horizontal", horizontal);
        input.setAxis("Vertical", vertical);
        input.setButton("Sprint", run);
    }
    std::string where() {
        const platform::Vector3 at = position();
        return "at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
               ")";
    }

    TestContext game;
};

// The roof's top is at 3.2 and its back edge flush with the back wall at z -3.15.
TEST_F(SafeHouseTest, TheLadderLeadsOntoTheRoofAndThePlayerCanWalkOffItAgain) {
    start();
    player().transform().setPosition({-2, 1, -6});
    push(0, 1);
    bool climbed = false;
    for (int i = 0; i < 180; ++i) {
        game.frames(1);
        climbed = climbed || player().m_onLadder;
    }
    EXPECT_TRUE(climbed);
    EXPECT_FALSE(player().m_onLadder) << where();
    EXPECT_NEAR(position().y, 4.18f, 0.05f) << "standing on the roof " << where();
    EXPECT_GT(position().z, -3.15f) << where();

    game.frames(240);
    EXPECT_NEAR(position().y, 0.98f, 0.05f) << "down on the ground again " << where();
    EXPECT_GT(position().z, 3.4f) << "off the front of the roof " << where();
    EXPECT_FLOAT_EQ(player().getComponent<Noct_PlayerHealth>()->Health, 100) << "a short drop";
}

// The roof is walked on: what is drawn of it is the slab the player stands on, not a pitched roof the
// player would stand inside.
TEST_F(SafeHouseTest, TheRoofIsDrawnWhereThePlayerStandsOnIt) {
    start();
    auto* roof = game.world().find("/SafeHouse/Roof")->getComponent<platform::MeshRenderer>();
    ASSERT_NE(roof, nullptr);
    const platform::Vector3 lo = roof->boundsMin(), hi = roof->boundsMax();
    EXPECT_NEAR(hi.y, 3.2f, 1e-4f) << "the deck's top is the slab's";
    EXPECT_NEAR(lo.y, 3.0f, 1e-4f);
    EXPECT_NEAR(lo.x, -4.4f, 1e-4f);
    EXPECT_NEAR(hi.x, 4.4f, 1e-4f);
    EXPECT_NEAR(lo.z, -3.15f, 1e-4f);
    EXPECT_NEAR(hi.z, 3.4f, 1e-4f);
}

// content/demos/ladder-to-roof.input: out of the door, round to the back wall and up the ladder.
TEST_F(SafeHouseTest, TheLadderDemoEndsOnTheRoof) {
    game.context().input().addSource(std::make_shared<platform::ScriptedInput>(
        game.world(), platform::ScriptedInput::parseFile(SKRAAL_CONTENT_DIR "/demos/ladder-to-roof.input")));
    game.context().scenes().loadNow("GamePlay");
    game.frames(800);
    EXPECT_NEAR(position().y, 4.18f, 0.05f) << where();
    EXPECT_LT(std::abs(position().x), 4.4f) << where();
    EXPECT_LT(std::abs(position().z), 3.15f) << where();
    EXPECT_FALSE(player().safeArea) << "on the roof, not in the room";
}

// The room between the walls' inner faces: x within 3.85, z within 2.85, from the floor to the roof.
bool insideTheRoom(platform::Vector3 at) {
    return std::abs(at.x) < 3.85f && std::abs(at.z) < 2.85f && at.y > 0 && at.y < 3;
}

// One stretch of a walk: push the sticks until the player passes `untilZ` (in the direction pushed), or
// stand still for `standSteps` physics steps.
struct Leg {
    float horizontal, vertical;
    bool run;
    float untilZ;
    int standSteps = 0;
};
Leg stand(int steps) {
    return {0, 0, false, 0, steps};
}

struct DoorwayPath {
    const char* name;
    platform::Vector3 from;
    std::vector<Leg> legs;
    bool insideAtEnd;
};

// The doorway is the gap x -1..1 in the front wall (z 2.85..3.15); the player faces +z, out of the door.
TEST_F(SafeHouseTest, TheSafeAreaIsSetExactlyWhileThePlayerIsInsideOnEveryWayThroughTheDoorway) {
    const DoorwayPath paths[] = {
        {"in", {0, 1, 6}, {{0, -1, false, 0}}, true},
        {"out", {0, 1, -1}, {{0, 1, false, 6}}, false},
        {"in and back out", {0, 1, 6}, {{0, -1, false, 2.5f}, {0, 1, false, 6}}, false},
        {"out and back in", {0, 1, 0}, {{0, 1, false, 3.6f}, {0, -1, false, 0}}, true},
        {"onto the threshold from outside and back",
         {0, 1, 5},
         {{0, -1, false, 3.0f}, {0, 1, false, 5}},
         false},
        {"onto the threshold from inside and back",
         {0, 1, 0},
         {{0, 1, false, 3.0f}, {0, -1, false, 0}},
         true},
        {"stopping on the threshold from outside", {0, 1, 5}, {{0, -1, false, 3.0f}, stand(60)}, false},
        {"stopping on the threshold from inside", {0, 1, 0}, {{0, 1, false, 3.0f}, stand(60)}, false},
        {"rocking on the threshold",
         {0, 1, 5},
         {{0, -1, false, 2.8f},
          {0, 1, false, 3.2f},
          {0, -1, false, 2.7f},
          {0, 1, false, 3.3f},
          {0, -1, false, 0}},
         true},
        {"diagonally in", {-1.5f, 1, 6}, {{0.5f, -1, false, 0}}, true},
        {"diagonally out", {1.2f, 1, 0}, {{-0.5f, 1, false, 6}}, false},
        {"running in", {0, 1, 8}, {{0, -1, true, -1}}, true},
        {"running out and back in", {0, 1, -1}, {{0, 1, true, 5}, {0, -1, true, -1}}, true},
    };
    for (const DoorwayPath& path : paths) {
        start();
        game.frames(1, platform::Time::kFixedStep);
        ASSERT_TRUE(player().safeArea) << "the player starts in the room";
        player().transform().setPosition(path.from);
        int steps = 0, wrong = 0;
        std::string firstWrong;
        auto step = [&] {
            game.frames(1, platform::Time::kFixedStep);
            ++steps;
            if (player().safeArea == insideTheRoom(position())) return;
            if (wrong++ == 0)
                firstWrong = "step " + std::to_string(steps) + " " + where() + " safeArea " +
                             (player().safeArea ? "set" : "clear");
        };
        for (const Leg& leg : path.legs) {
            push(leg.horizontal, leg.vertical, leg.run);
            if (leg.standSteps > 0) {
                for (int i = 0; i < leg.standSteps; ++i) step();
                continue;
            }
            auto passed = [&] {
                return leg.vertical > 0 ? position().z > leg.untilZ : position().z < leg.untilZ;
            };
            for (int i = 0; i < 600 && !passed(); ++i) step();
            ASSERT_TRUE(passed()) << path.name << ": the walk got stuck " << where();
        }
        push(0, 0);
        EXPECT_EQ(wrong, 0) << path.name << ": first at " << firstWrong;
        EXPECT_EQ(player().safeArea, path.insideAtEnd) << path.name << " " << where();
    }
}

}  // namespace
}  // namespace skraal::test
