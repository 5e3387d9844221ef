/*
 * Plays the small LevelPlay scene to check what happens when a level starts: which stage root is
 * shown, whether the intro runs, and how task records are reset. The tests put preferences or
 * records in place first and then call start(), whose first frame brings the outcome they check.
 * The alias gives the shared fixture this suite's own name in the test report.
 */
#include "level/LevelManager.h"

#include "level/ActProperty.h"
#include "tests/level/LevelPlayScene.h"

namespace skraal::test {
namespace {

using LevelManagerTest = LevelPlayScene;

// A selection past the end falls back to the last stage: 5 shows Level2, while Level0 and Level1
// stay off.
TEST_F(LevelManagerTest, SelectedStageRootIsActivatedAndClampedToTheLast) {
    const struct {
        int selected;
        const char* shown;
    } cases[] = {{0, "/Levels/Level0"}, {1, "/Levels/Level1"}, {2, "/Levels/Level2"}, {5, "/Levels/Level2"}};
    for (const auto& c : cases) {
        store.setInt("currenLevel", c.selected);
        start();
        for (const char* root : {"/Levels/Level0", "/Levels/Level1", "/Levels/Level2"})
            EXPECT_EQ(active(root), std::string(root) == c.shown)
                << "selected " << c.selected << ", " << root;
        EXPECT_TRUE(active("/Environment")) << "the environment is switched on when the scene is created";
    }
}

// Loads by hand instead of through start(), because the flag has to be set after the load but
// before the first frame.
TEST_F(LevelManagerTest, TestModeLeavesTheStageRootsAsTheSceneHasThem) {
    game.context().scenes().loadNow("LevelPlay");
    object("/Level").getComponent<LevelManager>()->testMode = true;
    game.frames(1);
    EXPECT_FALSE(active("/Levels/Level0"));
}

TEST_F(LevelManagerTest, TheIntroPlaysOnceAfterTheMenuArmedIt) {
    store.setInt("showOnlyOnce", 1);
    start();
    EXPECT_TRUE(active("/Intro"));
    EXPECT_FALSE(active("/GamePlay"));
    // The fallback of -1 tells a flag that was written back as 0 from one that is missing.
    EXPECT_EQ(store.getInt("showOnlyOnce", -1), 0);

    controller().Retry();
    game.frames(2);
    EXPECT_FALSE(active("/Intro")) << "a retry reloads the scene without the intro";
    EXPECT_TRUE(active("/GamePlay"));
}

TEST_F(LevelManagerTest, EnablingRestoresEveryTaskRecordFromItsDefaultButKeepsTheText) {
    auto& assets = game.world().assets();
    auto* fuel = assets.get<Skraal::ActProperty>("ActFuel");
    auto* screw = assets.get<Skraal::ActProperty>("ActScrew");
    ASSERT_TRUE(fuel && screw);
    // Both records are spoiled before the start, so the values checked afterwards can't simply be
    // the ones they already had.
    fuel->state = Skraal::StateEnum::COMPLETE;
    fuel->objectName = Skraal::ObjectNames::KEY;
    screw->state = Skraal::StateEnum::COMPLETE;
    screw->text = "changed in play";
    start();
    EXPECT_EQ(fuel->state, Skraal::StateEnum::INCOMPLETE);
    EXPECT_EQ(fuel->objectName, Skraal::ObjectNames::FUEL);
    EXPECT_EQ(screw->state, Skraal::StateEnum::INCOMPLETE);
    EXPECT_EQ(screw->text, "changed in play");
}

}  // namespace
}  // namespace skraal::test
