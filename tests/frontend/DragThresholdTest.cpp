// The menu's drag threshold follows the screen's density.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/uiSCrollerAdjustment.h"
#include "platform/Device.h"
#include "platform/World.h"
#include "platform/ui/Ui.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The tests either call UpdatePixelDrag themselves or let the component's creation do it, and read
// the result from the world's Ui, where the threshold is kept.
class DragThresholdTest : public ::testing::Test {
  protected:
    // Made inactive so the test can set it up before its creation runs.
    uiSCrollerAdjustment& adjustment(bool runOnAwake) {
        auto& object = game.world().createObject("Canvas");
        object.setActive(false);
        auto& a = object.addComponent<uiSCrollerAdjustment>();
        a.runOnAwake = runOnAwake;
        object.setActive(true);
        return a;
    }
    platform::Ui& ui() { return game.world().ui(); }

    TestContext game;
};

TEST_F(DragThresholdTest, TheThresholdScalesWithTheDensityAndHalvesGoToTheEvenPixel) {
    // Creation is told to leave the threshold alone, so each result below comes from the direct
    // call.
    uiSCrollerAdjustment& a = adjustment(false);
    // The threshold is 8 * dpi / 100, rounded: 96 gives 7.68, so 8. Exact halves go to the even
    // neighbour: 106.25 gives 8.5, so 8, and 118.75 gives 9.5, so 10.
    const struct {
        float dpi;
        int pixels;
    } cases[] = {{100, 8}, {400, 32}, {96, 8}, {50, 4}, {106.25f, 8}, {118.75f, 10}, {0, 0}};
    for (const auto& c : cases) {
        // Reset to an impossible value, as neighbouring cases share a result and a call that did
        // nothing would otherwise pass.
        ui().setDragThreshold(-1);
        a.UpdatePixelDrag(c.dpi);
        EXPECT_EQ(ui().dragThreshold(), c.pixels) << c.dpi << " dpi";
    }
}

TEST_F(DragThresholdTest, CreationSetsTheThresholdForTheScreenOnlyWhenAsked) {
    const int before = ui().dragThreshold();
    const float dpi = game.world().device().screen().dpi;
    // A screen without a density would make the expected threshold 0 and the last check
    // meaningless.
    ASSERT_GT(dpi, 0.0f);
    adjustment(false);
    EXPECT_EQ(ui().dragThreshold(), before);
    adjustment(true);
    EXPECT_EQ(ui().dragThreshold(), static_cast<int>(std::nearbyint(8.0f * dpi / 100.0f)));
}

TEST_F(DragThresholdTest, WithoutAnEventSystemOrWithAReferenceThatIsNoDensityNothingChanges) {
    uiSCrollerAdjustment& a = adjustment(false);
    ui().setDragThreshold(10);
    // A reference of 0 cannot be divided by, so the threshold stays at 10 and the log says why.
    a.referenceDPI = 0;
    a.UpdatePixelDrag(100);
    EXPECT_EQ(ui().dragThreshold(), 10);
    EXPECT_TRUE(game.log().contains(
        "/Canvas: referencePixelDrag 8 at referenceDPI 0 gives no drag threshold for a screen of 100 dpi"));

    // The reference is made valid again, leaving the absent event system as the only reason to
    // refuse; 400 dpi would otherwise give 32.
    a.referenceDPI = 100;
    a.eventSystem = nullptr;
    a.UpdatePixelDrag(400);
    EXPECT_EQ(ui().dragThreshold(), 10);
    EXPECT_TRUE(
        game.log().contains("Trying to set pixel drag for adapting to screen dpi, but there is no event "
                            "system assigned to the script"));
}

}  // namespace
}  // namespace skraal::test
