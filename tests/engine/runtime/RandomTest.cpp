// The seeded generator: the same seed gives the same draws, and every draw stays in its range.
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

namespace skraal::test {
namespace {

using platform::Random;

TEST(RandomDraws, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // Once a draw has differed, the short circuit stops drawing from c, as one difference is
        // enough.
        differs = differs || x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
    a.setSeed(7);
    b.setSeed(7);
    EXPECT_EQ(a.value(), b.value());
}

TEST(RandomDraws, IntegerRangesAreHalfOpen) {
    Random r(1);
    std::set<int> seen;
    // Five values are possible, so 2000 draws leave practically no chance of missing one, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) seen.insert(r.range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(r.range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(RandomDraws, FloatRangesAreInclusiveAndCoverTheRange) {
    Random r(2);
    // Each starts beyond the opposite end of the range, so the first draw replaces both.
    float lo = 10, hi = -10;
    for (int i = 0; i < 5000; ++i) {
        float v = r.range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(RandomDraws, PointsInsideAndOnTheUnitSphere) {
    Random r(3);
    float farthest = 0;
    for (int i = 0; i < 2000; ++i) {
        float m = r.insideUnitSphere().magnitude();
        ASSERT_LE(m, 1.0f);
        farthest = std::max(farthest, m);
        ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(r.insideUnitCircle().magnitude(), 1.0f);
    }
    // Without this check, a generator that kept its points near the centre would pass.
    EXPECT_GT(farthest, 0.95f);
}

}  // namespace
}  // namespace skraal::test
