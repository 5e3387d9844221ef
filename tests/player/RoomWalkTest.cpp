#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/runtime/ScriptedInput.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/FileText.h"

namespace skraal::test {
namespace {

// content/scenes/PlayerRoom.json: a room with a doorway volume at z 4 and, at its far end, a ladder up
// to a loft 3 units high. The script pushes forward for a while, then lets go.
const std::string kScript = SKRAAL_CONTENT_DIR "/demos/PlayerRoom.input";

TEST(RoomWalkTest, TheScriptWalksThroughTheDoorwayAndUpTheLadder) {
    TestContext game;
    game.context().input().addSource(
        std::make_shared<platform::ScriptedInput>(game.world(), platform::ScriptedInput::parseFile(kScript)));
    game.context().scenes().loadNow("PlayerRoom");
    game.frames(1);
    auto& player = *game.world().find("Player")->getComponent<FirstPersonController>();
    bool climbed = false;
    float highestOnLadder = 0;
    for (int i = 0; i < 400; ++i) {
        game.frames(1);
        if (player.m_onLadder) {
            climbed = true;
            highestOnLadder = std::max(highestOnLadder, player.transform().position().y);
        }
    }
    EXPECT_TRUE(climbed);
    EXPECT_GT(highestOnLadder, 3.5f);
    const platform::Vector3 end = player.transform().position();
    EXPECT_NEAR(end.y, 3.98f, 0.05f) << "standing on the loft";
    EXPECT_GT(end.z, 12);
    EXPECT_TRUE(player.safeArea) << "through the doorway once";
    EXPECT_FALSE(player.m_onLadder);
    EXPECT_FLOAT_EQ(player.getComponent<Noct_PlayerHealth>()->Health, 100);
    EXPECT_EQ(player.getComponent<Noct_Footsteps>()->currentGround, "Wood");
}

// The game binary plays the same walk headless; the end-of-run line tells where the player stopped,
// the same on every run.
TEST(RoomWalkTest, TheHeadlessRunEndsOnTheLoft) {
    TempDir dir;
    auto play = [&](const std::string& name) {
        const std::string out = dir.path() + "/" + name;
        const std::string command = std::string(SKRAAL_BINARY_DIR) +
                                    "/skraal --headless --scene PlayerRoom --frames 400 --input " + kScript +
                                    " --log " + out + ".log --data-dir " + dir.path() + " > " + out + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << readFile(out);
        return readFile(out);
    };
    const std::string first = play("first");
    EXPECT_EQ(play("second"), first);
    const auto at = first.find("\"Player\" ends at (");
    ASSERT_NE(at, std::string::npos) << first;
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(first.c_str() + at, "\"Player\" ends at (%f, %f, %f)", &x, &y, &z), 3) << first;
    EXPECT_NEAR(x, 0, 0.05f);
    EXPECT_NEAR(y, 3.98f, 0.05f);
    EXPECT_GT(z, 12);
}

}  // namespace
}  // namespace skraal::test
