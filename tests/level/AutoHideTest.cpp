/*
 * Runs an AutoHide fill in the level scene, frame by frame, and checks how it ends. Both tests
 * call init, then set the start amount and the callback, then startCo, because init sets the
 * amount back to zero. From there the frames alone move the fill until the callback fires.
 */
#include "level/AutoHide.h"

#include "platform/ui/Image.h"

#include "tests/level/LevelPlayScene.h"

namespace skraal::test {
namespace {

using AutoHideTest = LevelPlayScene;

TEST_F(AutoHideTest, FillTakesItsStepsThenHidesTheChosenTargetAndCallsBack) {
    // Both cases end at about 0.995: 199 steps of 0.005 from 0, or 99 steps from 0.5.
    const struct {
        float from;
        int steps;
    } cases[] = {{0.0f, 199}, {0.5f, 99}};
    for (const auto& c : cases) {
        start();
        auto& panel = object("/Canvas/FuelFill");
        panel.setActive(true);
        auto& fill = *panel.getComponent<AutoHide>();
        int calls = 0;
        // A full image first, so that the zero read after init can come from init alone.
        fill.filler->setFillAmount(1);
        fill.init(1);
        EXPECT_EQ(fill.filler->fillAmount(), 0.0f) << "init empties the image";
        fill.filler->setFillAmount(c.from);
        fill.setFuction([&] { ++calls; });
        fill.startCo();
        // Twice the expected steps is the limit, so a callback that never comes ends in a failed
        // count instead of an endless loop.
        for (int frame = 0; frame < 2 * c.steps && calls == 0; ++frame) {
            EXPECT_TRUE(active("/Canvas/FuelFill/Hint"));
            game.frames(1);
        }
        EXPECT_EQ(calls, 1) << "from " << c.from;
        // Each step adds 0.005, so the fill tells how many steps it took.
        EXPECT_NEAR(fill.filler->fillAmount(), c.from + 0.005f * static_cast<float>(c.steps), 0.001f)
            << "from " << c.from;
        EXPECT_FALSE(active("/Canvas/FuelFill/Hint"));
        EXPECT_TRUE(active("/Canvas/FuelFill/Bar"));
        EXPECT_EQ(game.log().count("Filling Completed "), 1u);
        // The next case counts its completion line from an empty log again.
        game.log().clear();
    }
}

TEST_F(AutoHideTest, WithASingleTargetNothingIsHiddenButItStillCallsBack) {
    start();
    auto& panel = object("/Canvas/FuelFill");
    panel.setActive(true);
    auto& fill = *panel.getComponent<AutoHide>();
    fill.target.pop_back();
    bool called = false;
    fill.init(0);
    // Two steps of 0.005 lead from 0.985 to 0.995, so two frames are enough.
    fill.filler->setFillAmount(0.985f);
    fill.setFuction([&] { called = true; });
    fill.startCo();
    game.frames(2);
    EXPECT_TRUE(called);
    EXPECT_TRUE(active("/Canvas/FuelFill/Bar"));
}

}  // namespace
}  // namespace skraal::test
