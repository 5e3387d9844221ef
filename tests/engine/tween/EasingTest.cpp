/*
 * Checks each easing curve at its start, middle and end and beyond its end, against a table that
 * must cover the whole enum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Tween.h"

using namespace platform;

namespace {

TEST(EasingTest, EveryEasingStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    struct Case {
        Ease ease;
        // The expected value at progress 0.5. In and Out curves mirror each other, so their halves
        // add up to one (0.125 and 0.875 for the cubics), and each InOut curve crosses at 0.5.
        float half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::InSine, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},
        {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},
        {Ease::InElastic, -0.015625f},
        {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f},
    };
    // Fails when an easing is added to the enum without a row here.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(enumCount<Ease>()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.ease)));
        EXPECT_NEAR(ease(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ease(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(ease(c.ease, 0.5f), c.half, 1e-5f);
        // Progress outside [0, 1] is held at the ends.
        EXPECT_NEAR(ease(c.ease, 1.5f), 1.0f, 1e-6f);
    }
}

}  // namespace
