// The squint: the scroll wheel and its button, the glide of both cameras, and how the camera and the
// hand's "ZoomOut" take it away.
#include "tests/weapons/HandLightsRig.h"

namespace skraal::test {
namespace {

// Rig for the squint tests. HandLightsRig supplies the player, both cameras and the zoom icon; the
// constructor fixes the numbers on which the expected views below depend.
class MouseZoomTest : public HandLightsRig {
  protected:
    MouseZoomTest() {
        // A normal view of 60 and a zoomed one of 30 leave 30 to glide through. With smooth at 5,
        // a frame of a sixtieth of a second closes 5/60 of the gap that is left.
        squint->normal = 60;
        squint->zoom = 30;
        squint->smooth = 5;
        squint->canZoom = true;
    }
};

// One frame of input on top of a given starting state, and the state that must follow.
struct ToggleCase {
    const char* name;
    bool zoomedBefore;
    bool canZoom;
    // The sign alone picks zoom or unzoom; at 0 the wheel rests and the button counts.
    float scroll;
    bool eyeZoom;
    bool zoomedAfter;
};

class ToggleTest : public MouseZoomTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, TheScrollWheelSetsTheZoomAndTheButtonTogglesItOnlyWhenTheWheelRests) {
    const ToggleCase& c = GetParam();
    squint->isZoomed = c.zoomedBefore;
    squint->canZoom = c.canZoom;
    input().setAxis("Mouse ScrollWheel", c.scroll);
    input().setButton("EyeZoom", c.eyeZoom);
    // A single frame, so that the button counts as one press and cannot toggle twice.
    game.frames(1);
    EXPECT_EQ(squint->isZoomed, c.zoomedAfter);
}

// The starting states are chosen so that a wrongly counted button shows. Scrolling up with the
// button down starts zoomed: a toggle would end unzoomed, the wheel keeps it zoomed. Scrolling
// down starts unzoomed for the same reason. In the two cases that are not allowed, wheel and
// button both ask for a change and the state must stay as it was.
INSTANTIATE_TEST_SUITE_P(
    Squint, ToggleTest,
    ::testing::Values(ToggleCase{"ScrollUpZooms", false, true, 0.1f, false, true},
                      ToggleCase{"ScrollUpKeepsItZoomed", true, true, 0.1f, false, true},
                      ToggleCase{"ScrollDownUnzooms", true, true, -0.1f, false, false},
                      ToggleCase{"ButtonZooms", false, true, 0, true, true},
                      ToggleCase{"ButtonUnzooms", true, true, 0, true, false},
                      ToggleCase{"ButtonIgnoredWhileScrollingUp", true, true, 0.1f, true, true},
                      ToggleCase{"ButtonIgnoredWhileScrollingDown", false, true, -0.1f, true, false},
                      ToggleCase{"NotAllowed", false, false, 0.1f, true, false},
                      ToggleCase{"NotAllowedLeavesItZoomed", true, false, -0.1f, true, true}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(MouseZoomTest, BothCamerasGlideToTheZoomedViewAndBackWithTheIcon) {
    input().setButton("EyeZoom", true);
    game.frames(1);
    input().setButton("EyeZoom", false);
    // The first frame takes 30 × 5/60 = 2.5 off, so the view stands at 57.5. Later frames take
    // less as the gap shrinks, hence the looser tolerance after two seconds.
    EXPECT_NEAR(view->fieldOfView, 60 - 30 * 5.0f / 60, 1e-3f) << "a twelfth of the way in one frame";
    EXPECT_TRUE(zoomIcon->fadingIn);
    seconds(2);
    EXPECT_NEAR(view->fieldOfView, 30, 0.1f);
    EXPECT_NEAR(weaponView->fieldOfView, 30, 0.1f);
    press("EyeZoom");
    seconds(2);
    EXPECT_NEAR(view->fieldOfView, 60, 0.1f);
    EXPECT_NEAR(weaponView->fieldOfView, 60, 0.1f);
    EXPECT_TRUE(zoomIcon->fadingOut);
}

// Back at normal the squint lets go of the view, so that the run's field-of-view kick can widen it.
TEST_F(MouseZoomTest, BackAtNormalTheSquintLeavesTheViewToOthers) {
    press("EyeZoom");
    seconds(2);
    press("EyeZoom");
    seconds(3);
    // Exactly 60, not merely near it: the glide must have ended before the views are changed by
    // hand, or the squint would still be writing them.
    ASSERT_EQ(view->fieldOfView, 60);
    // One view is set above normal and the other below, so a squint still pulling towards 60 would
    // move both.
    view->fieldOfView = 63;
    weaponView->fieldOfView = 55;
    seconds(1);
    EXPECT_EQ(view->fieldOfView, 63);
    EXPECT_EQ(weaponView->fieldOfView, 55);
    press("EyeZoom");
    EXPECT_LT(view->fieldOfView, 63) << "zooming takes the view again";
}

TEST_F(MouseZoomTest, TakenAwayTheZoomStillGlidesBackToNormal) {
    squint->isZoomed = true;
    seconds(2);
    // The message clears both flags at once, but the views still have to glide back although
    // zooming is no longer allowed.
    player->sendMessage("ZoomOut");
    EXPECT_FALSE(squint->isZoomed);
    EXPECT_FALSE(squint->canZoom);
    seconds(2);
    EXPECT_NEAR(view->fieldOfView, 60, 0.1f);
    press("EyeZoom");
    EXPECT_FALSE(squint->isZoomed) << "not allowed until given back";
}

TEST_F(MouseZoomTest, WhileTheCameraIsUpTheSquintLeavesTheViewAlone) {
    squint->isZoomed = true;
    camera->UsingCamera = true;
    // Halfway between 30 and 60, so a pull towards either view would show.
    view->fieldOfView = 45;
    weaponView->fieldOfView = 45;
    // With the camera component off, its own zoom cannot move the views during the second that
    // follows.
    camera->setEnabled(false);
    seconds(1);
    EXPECT_EQ(view->fieldOfView, 45);
    EXPECT_EQ(weaponView->fieldOfView, 45);
    press("EyeZoom");
    // It was zoomed before the press, so a counted press would have made this false.
    EXPECT_TRUE(squint->isZoomed);
}

// The camera's own zoom follows only while it is up; lowered, it must not pull the squint back.
TEST_F(MouseZoomTest, TheLoweredCameraLeavesTheSquintItsView) {
    camera->HasCamera = true;
    // The camera's normal view differs from the squint's 30. If the lowered camera pulled as well,
    // the views could not settle within 0.1 of 30.
    camera->normal = 60;
    camera->smooth = 4;
    squint->isZoomed = true;
    seconds(3);
    EXPECT_NEAR(view->fieldOfView, 30, 0.1f);
    EXPECT_NEAR(weaponView->fieldOfView, 30, 0.1f);
}

TEST_F(MouseZoomTest, RaisingTheCameraTakesTheSquintAwayAndLoweringItGivesItBack) {
    camera->HasCamera = true;
    squint->isZoomed = true;
    press("DigitalCamera");
    game.frames(1);
    EXPECT_FALSE(squint->isZoomed) << "zoomed out as the raise begins";
    EXPECT_FALSE(squint->canZoom);
    // Raising takes time; the assertion after it makes sure the camera is really up before the
    // button is tried.
    seconds(3);
    ASSERT_TRUE(camera->UsingCamera);
    press("EyeZoom");
    EXPECT_FALSE(squint->isZoomed);

    // Switched off by hand, so that finding it on again can only be the work of the lowering.
    squint->setEnabled(false);
    press("DigitalCamera");
    game.frames(1);
    EXPECT_TRUE(squint->enabled()) << "the lowering switches it back on";
    EXPECT_TRUE(squint->canZoom);
    seconds(3);
    ASSERT_FALSE(camera->UsingCamera);
    press("EyeZoom");
    EXPECT_TRUE(squint->isZoomed);
}

}  // namespace
}  // namespace skraal::test
