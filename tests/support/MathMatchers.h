#pragma once
// Matchers for positions, directions and rotations that print both values on a mismatch:
//   EXPECT_THAT(t.position(), VectorNear({1, 2, 3}));
//   EXPECT_THAT(t.rotation(), RotationNear(Quaternion::euler(0, 90, 0), 0.5f));
// A rotation matches by the angle between the two (q and -q are the same rotation).
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/Math.h"

namespace platform {

// Adding 0 prints -0 as 0.
inline void PrintTo(const Vector3& v, std::ostream* out) {
    *out << "(" << v.x + 0.0f << ", " << v.y + 0.0f << ", " << v.z + 0.0f << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* out) {
    *out << "(" << q.x + 0.0f << ", " << q.y + 0.0f << ", " << q.z + 0.0f << ", " << q.w + 0.0f << ") euler ";
    PrintTo(q.eulerAngles(), out);
}

}  // namespace platform

namespace skraal::test {

// The largest difference along one axis.
inline double axisDifference(platform::Vector3 a, platform::Vector3 b) {
    return std::max(
        {std::fabs(double(a.x) - b.x), std::fabs(double(a.y) - b.y), std::fabs(double(a.z) - b.z)});
}

// Degrees between two rotations, both normalised and b turned to a's side: the angle is
// 4 atan2(|a - b|, |a + b|), which stays exact for the small angles tests compare (acos of the dot
// product does not).
inline double degreesBetween(platform::Quaternion a, platform::Quaternion b) {
    const double qa[4] = {a.x, a.y, a.z, a.w}, qb[4] = {b.x, b.y, b.z, b.w};
    double na = 0, nb = 0, dot = 0;
    for (int i = 0; i < 4; ++i) na += qa[i] * qa[i], nb += qb[i] * qb[i], dot += qa[i] * qb[i];
    const double side = dot < 0 ? -1.0 : 1.0;
    double apart = 0, together = 0;
    for (int i = 0; i < 4; ++i) {
        const double u = qa[i] / std::sqrt(na), v = side * qb[i] / std::sqrt(nb);
        apart += (u - v) * (u - v);
        together += (u + v) * (u + v);
    }
    return 4.0 * std::atan2(std::sqrt(apart), std::sqrt(together)) * 180.0 / 3.14159265358979323846;
}

MATCHER_P2(VectorNearMatcher, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " along each axis of " +
               ::testing::PrintToString(expected)) {
    const double difference = axisDifference(arg, expected);
    *result_listener << "which is " << difference << " off along an axis";
    return difference <= tolerance;
}

MATCHER_P2(RotationNearMatcher, expected, degrees,
           "is within " + ::testing::PrintToString(degrees) + " degrees of " +
               ::testing::PrintToString(expected)) {
    const double angle = degreesBetween(arg, expected);
    *result_listener << "which is " << angle << " degrees away";
    return angle <= degrees;
}

// Within `tolerance` of `expected` along each axis, as EXPECT_NEAR on x, y and z would check.
inline auto VectorNear(platform::Vector3 expected, float tolerance = 1e-4f) {
    return VectorNearMatcher(expected, tolerance);
}
// Within `degrees` of the rotation `expected`.
inline auto RotationNear(platform::Quaternion expected, float degrees = 0.01f) {
    return RotationNearMatcher(expected, degrees);
}

}  // namespace skraal::test
