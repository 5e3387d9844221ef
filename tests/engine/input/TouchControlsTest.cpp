// The on-screen stick, buttons and look drag.
#include <gtest/gtest.h>

#include "engine/input/TouchControls.h"

namespace {

using platform::Vector2;
using skraal::engine::DeviceState;
using skraal::engine::TouchControls;

// Puts fingers on a layout of one stick and one button and reads the outcome from stick, held and
// the values that report writes into a DeviceState. A finger keeps its id from press to release,
// which ties its moves to what it first touched. Fingers are placed in pixels of kScreen, while
// the layout uses fractions of it, with the radius taken from the height.
constexpr Vector2 kScreen{1000, 500};

TouchControls layout() {
    TouchControls t;
    t.add({"move", {0.2f, 0.3f}, 0.2f, true});  // centre (200, 150), radius 100 px
    t.add({"jump", {0.9f, 0.2f}, 0.1f});        // centre (900, 100), radius 50 px
    return t;
}

TEST(TouchControls, TheStickPushesWithinItsRadius) {
    TouchControls t = layout();
    // 50 px right of the centre with a radius of 100 px gives 0.5.
    t.press(1, {250, 150}, kScreen);
    EXPECT_EQ(t.stick("move"), (Vector2{0.5f, 0}));
    t.move(1, {200, 400}, kScreen);
    EXPECT_EQ(t.stick("move"), (Vector2{0, 1})) << "dragged far, the push stays full";
    DeviceState state;
    t.report(state);
    EXPECT_FLOAT_EQ(state.values["touch:move.y"], 1.0f);
    t.release(1);
    EXPECT_EQ(t.stick("move"), (Vector2{0, 0}));
}

TEST(TouchControls, ButtonsHoldWhilePressedAndSeveralFingersWorkAtOnce) {
    TouchControls t = layout();
    t.press(1, {900, 120}, kScreen);
    t.press(2, {190, 150}, kScreen);
    EXPECT_TRUE(t.held("jump"));
    DeviceState state;
    t.report(state);
    EXPECT_TRUE(state.held.contains("touch:jump"));
    EXPECT_NEAR(state.values["touch:move.x"], -0.1f, 1e-5f);
    t.release(1);
    EXPECT_FALSE(t.held("jump"));
    EXPECT_NE(t.stick("move"), (Vector2{0, 0}));
}

TEST(TouchControls, DragsOnTheRightLookAroundOnceAndTheLeftIgnoresThem) {
    TouchControls t = layout();
    t.press(3, {700, 300}, kScreen);
    t.move(3, {730, 290}, kScreen);
    // Were this finger counted as well, look.x would be 60 instead of 30.
    t.press(4, {450, 450}, kScreen);  // left half, outside every control
    t.move(4, {480, 450}, kScreen);
    DeviceState first;
    t.report(first);
    EXPECT_FLOAT_EQ(first.values["touch:look.x"], 30.0f);
    EXPECT_FLOAT_EQ(first.values["touch:look.y"], -10.0f);
    DeviceState second;
    t.report(second);
    EXPECT_FLOAT_EQ(second.values["touch:look.x"], 0.0f) << "movement is reported once";
}

}  // namespace
