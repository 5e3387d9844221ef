// The first-launch brightness calibration (content/templates/BrightnessCalibration.json): shown until it
// is done, the slider lights the mark and stores the brightness, and "Done" keeps it from showing again.
#include <gtest/gtest.h>

#include "core/ComfortSettings.h"
#include "platform/Asset.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Both tests run against one TestContext world, whose preferences outlive any single screen. That
// lets a test place the screen twice and treat the second copy as the next launch.
class BrightnessCalibrationTest : public ::testing::Test {
  protected:
    // Each call makes a fresh canvas and a fresh copy of the template, then runs one frame so the
    // screen can decide whether to show itself before the test looks. Preferences a test wants
    // honoured must be set before the call.
    platform::GameObject& place() {
        platform::GameObject& canvas = game.world().createObject("Canvas");
        canvas.addComponent<platform::Canvas>();
        platform::GameObject* prototype = game.context().assets().prototype("BrightnessCalibration");
        EXPECT_NE(prototype, nullptr);
        platform::GameObject& screen = game.world().instantiate(*prototype, &canvas.transform());
        game.frames(1);
        return screen;
    }
    template <class Widget>
    Widget& part(platform::GameObject& screen, const char* path) {
        // The path is relative to the screen and must name an existing part that carries the asked
        // widget, since both lookups are dereferenced directly.
        return *screen.transform().find(path)->gameObject().getComponent<Widget>();
    }
    TestContext game;
};

TEST_F(BrightnessCalibrationTest, TheSliderLightsTheMarkAndDoneKeepsTheChoice) {
    platform::GameObject& screen = place();
    ASSERT_TRUE(screen.activeSelf()) << "shown at the first launch";
    EXPECT_FLOAT_EQ(part<platform::Image>(screen, "Mark").color.r, 0.05f);
    EXPECT_FALSE(game.world().prefs().hasKey("Brightness")) << "showing stores nothing";

    part<platform::Slider>(screen, "Brightness").setValue(60);
    // The mark's colour is 0.05 scaled by one plus the brightness in hundredths: 60 gives 0.05 *
    // 1.6 = 0.08.
    EXPECT_FLOAT_EQ(part<platform::Image>(screen, "Mark").color.g, 0.05f * 1.6f);
    EXPECT_EQ(game.world().prefs().getInt("Brightness"), 60);

    ASSERT_TRUE(part<platform::Button>(screen, "btnDone").press());
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(game.world().prefs().getInt("BrightnessCalibrated"), 1);
    EXPECT_TRUE(game.log().contains("Brightness calibrated at 60"));

    platform::GameObject& again = place();
    EXPECT_FALSE(again.activeSelf()) << "not shown once calibrated";
}

TEST_F(BrightnessCalibrationTest, AStoredBrightnessIsWhereTheSliderStarts) {
    // 180 lies above the slider's top, so it starts at 100 and the mark at 0.05 * 2 = 0.1.
    game.world().prefs().setInt("Brightness", 180);  // an edited store
    platform::GameObject& screen = place();
    EXPECT_EQ(part<platform::Slider>(screen, "Brightness").value(), 100);
    EXPECT_FLOAT_EQ(part<platform::Image>(screen, "Mark").color.b, 0.1f);
}

}  // namespace
}  // namespace skraal::test
