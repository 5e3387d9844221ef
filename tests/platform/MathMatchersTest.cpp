// The vector and rotation matchers of the tests: what they accept and what a mismatch prints.
#include "tests/support/MathMatchers.h"

#include <gtest/gtest.h>

#include <string>

namespace skraal::test {
namespace {

using platform::Quaternion;
using platform::Vector3;

// The cast gives the matcher the exact argument type that MatchAndExplain needs. Only the
// explanation is returned; whether the value matched is dropped.
template <typename Value, typename Matcher>
std::string explained(const Value& value, const Matcher& matcher) {
    ::testing::StringMatchResultListener listener;
    ::testing::SafeMatcherCast<const Value&>(matcher).MatchAndExplain(value, &listener);
    return listener.str();
}

TEST(VectorNear, AcceptsEachAxisWithinTheToleranceAndNoMore) {
    // These two lines bracket the default tolerance: 0.00009 off passes and 0.0002 off does not.
    EXPECT_THAT((Vector3{1, 2, 3}), VectorNear({1.00009f, 1.99991f, 3}));
    EXPECT_THAT((Vector3{1, 2, 3}), ::testing::Not(VectorNear({1, 2, 3.0002f})));
    // Each axis is 0.4 off, within 0.5, while the distance is about 0.69 and would fail.
    EXPECT_THAT((Vector3{1, 2, 3}), VectorNear({1.4f, 2.4f, 2.6f}, 0.5f)) << "each axis, not the distance";
}

TEST(VectorNear, PrintsBothVectorsAndTheDifference) {
    const auto matcher = VectorNear({1, 2, 3}, 0.1f);
    EXPECT_EQ(::testing::DescribeMatcher<Vector3>(matcher), "is within 0.1 along each axis of (1, 2, 3)");
    EXPECT_EQ(explained(Vector3{1, 2.5f, 3}, matcher), "which is 0.5 off along an axis");
    EXPECT_EQ(::testing::PrintToString(Vector3{0.5f, -1, 4}), "(0.5, -1, 4)");
}

TEST(RotationNear, MatchesTheSameRotationWrittenEitherWay) {
    const Quaternion q = Quaternion::euler(0, 90, 0);
    // A quaternion and its negation describe the same rotation, so comparing component by
    // component would wrongly reject this one.
    EXPECT_THAT(q, RotationNear(Quaternion{-q.x, -q.y, -q.z, -q.w}));
    EXPECT_THAT(q, RotationNear(Quaternion::euler(0, 90.3f, 0), 0.5f));
    EXPECT_THAT(q, ::testing::Not(RotationNear(Quaternion::euler(0, 91, 0), 0.5f)));
}

TEST(RotationNear, PrintsTheRotationsAndTheAngleBetweenThem) {
    const auto matcher = RotationNear(Quaternion::identity(), 1);
    EXPECT_EQ(::testing::DescribeMatcher<Quaternion>(matcher),
              "is within 1 degrees of (0, 0, 0, 1) euler (0, 0, 0)");
    // The computed angle need not be exactly 10, so the text after the nine characters of "which
    // is " is read as a number and compared with a tolerance.
    const std::string why = explained(Quaternion::euler(0, 10, 0), matcher);
    EXPECT_EQ(why.substr(0, 9), "which is ") << why;
    EXPECT_NEAR(std::stod(why.substr(9)), 10, 1e-3) << why;
}

}  // namespace
}  // namespace skraal::test
