/*
 * Supplies the inline scalar, vector, rotation, matrix, colour and rectangle arithmetic for the
 * game's geometry, all as plain values. The free functions in mathf come first because the types
 * build on them: their clamps, tolerances and degree conversions decide how the structs treat
 * rounding and zero-length input. Vector3 in turn carries Quaternion, and both feed
 * Matrix4x4::trs. Operations return new values; the compound assignments, the mutable element
 * accessors and the velocity reference of smoothDamp are the ways to change something in place.
 * Degenerate input mostly yields a neutral result, such as a zero vector or the identity rotation,
 * instead of NaN.
 */
#pragma once
// Value types of the game's maths: left-handed, y up, z forward, x right; angles in degrees.
#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace mathf {
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The length at or below which a vector normalises to zero, and below which a quaternion
// normalises to identity.
inline constexpr float kEpsilon = 1e-5f;

// clang-format off
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
// Zero counts as positive, so the result is never 0.
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// The tolerance is one millionth of the larger magnitude, but at least 8e-6, so that values close
// to zero can still match. The relative part takes over once a magnitude exceeds 8.
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}
// Using floor rather than fmod keeps negative input in range: repeat(-30, 360) is -30 + 360 = 330.
// The clamp absorbs rounding of the subtraction, so the result can be exactly length.
inline float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
// clang-format on
inline float pingPong(float t, float length) {
    // Folds one period of twice the length around its middle: with length 5, t = 7 stays 7 and
    // gives 5 - |7 - 5| = 3.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference between two angles, in (-180, 180].
inline float deltaAngle(float current, float target) {
    // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 the 340 exceeds 180 and
    // becomes -20.
    float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
// Goes the short way round but does not wrap the result: halfway from 350 to 10 is 360, not 0.
inline float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}
// Stops on the target exactly instead of overshooting. A negative maxDelta fails the first test
// and moves away from the target.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}
inline float moveTowardsAngle(float current, float target, float maxDelta) {
    // The signed short way is added to current so that the plain moveTowards can finish the step.
    // From 350 to 10 with maxDelta 5 it aims at 370 and returns 355; results may therefore leave
    // the 0 to 360 range.
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}
inline float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends, so motion starts and stops gently. At t =
    // 0.25 it gives 0.15625, which between 0 and 10 is 1.5625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Critically damped spring towards target; velocity is carried between calls.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = INFINITY) {
    // The lower bound keeps the division for omega finite when the caller passes zero or less.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    // Speed is limited by shortening the distance the spring sees; the working target is then
    // moved to match. The default infinite maxSpeed leaves the distance as it is.
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Compares the side the target was on with the side the output landed on. If the step passed
    // the real target, the output snaps to it and the velocity becomes zero, so the spring does
    // not swing back. The deltaTime test avoids 0 / 0.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}
}  // namespace mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Exact comparison of the members; use a tolerance for computed values.
    bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Too short to have a reliable direction: returns zero instead of dividing by almost
        // nothing, so callers cannot assume unit length.
        return m > mathf::kEpsilon ? *this / m : Vector2{};
    }
    static Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * mathf::clamp01(t); }
};
inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Vector3&) const = default;
    // Indices 0 and 1 are x and y; every other index reads z, with no range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > mathf::kEpsilon ? *this / m : Vector3{};
    }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    static float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * mathf::clamp01(t); }
    static Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: equal points would otherwise reach the
        // division by m below.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Dividing by the squared length means normal need not be a unit vector. A near-zero normal
    // projects to zero, so projectOnPlane then returns v unchanged.
    static Vector3 project(Vector3 v, Vector3 normal) {
        float s = dot(normal, normal);
        return s < mathf::kEpsilon * mathf::kEpsilon ? Vector3{} : normal * (dot(v, normal) / s);
    }
    static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) { return v - project(v, planeNormal); }
    // Unsigned angle between two directions, in degrees.
    static float angle(Vector3 a, Vector3 b) {
        float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN;
        // the clamp prevents that.
        return std::acos(mathf::clamp(dot(a, b) / denom, -1.0f, 1.0f)) * mathf::kRad2Deg;
    }
    // Positive when the cross product points to the axis's side: forward to right about up is +90,
    // right to forward is -90.
    static float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float a = angle(from, to);
        return dot(axis, cross(from, to)) < 0.0f ? -a : a;
    }
    static Vector3 min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
};
inline Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion identity() { return {}; }

    // The product applies the right-hand rotation first, then this one. Order matters, as euler()
    // shows.
    Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates without building a matrix, and relies on a unit quaternion. A turn of 90 degrees
    // about up takes forward to right.
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::cross(u, v) * 2.0f;
        return v + t * w + Vector3::cross(u, t);
    }
    static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Quaternion normalized() const {
        float m = std::sqrt(dot(*this, *this));
        return m < mathf::kEpsilon ? identity() : Quaternion{x / m, y / m, z / m, w / m};
    }
    static Quaternion inverse(Quaternion q) {
        float n = dot(q, q);
        // Conjugate over squared length, so it also inverts quaternions that are not unit length;
        // a near-zero one gives identity.
        return n < 1e-12f ? identity() : Quaternion{-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static Quaternion angleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.normalized();
        // A quaternion stores half the angle, since rotating a vector applies it twice: 90 degrees
        // is held as the sine and cosine of 45.
        float h = degrees * mathf::kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation by z, then x, then y degrees (roll, pitch, yaw).
    static Quaternion euler(float xDeg, float yDeg, float zDeg) {
        return angleAxis(yDeg, Vector3::up()) * angleAxis(xDeg, Vector3::right()) *
               angleAxis(zDeg, Vector3::forward());
    }
    static Quaternion euler(Vector3 e) { return euler(e.x, e.y, e.z); }
    // Euler angles in [0, 360) that give this rotation through euler().
    Vector3 eulerAngles() const {
        Vector3 f = *this * Vector3::forward();
        Vector3 r = *this * Vector3::right();
        Vector3 u = *this * Vector3::up();
        // euler() tilts forward to y = -sin(pitch), hence the minus sign: a positive pitch looks
        // down.
        float pitch = std::asin(mathf::clamp(-f.y, -1.0f, 1.0f));
        float yaw, roll;
        if (std::fabs(f.y) < 0.99999f) {
            yaw = std::atan2(f.x, f.z);
            roll = std::atan2(r.y, u.y);
        } else {
            // Looking almost straight up or down, yaw and roll turn about the same line and cannot
            // be told apart. Roll is set to 0 and yaw takes the whole turn: euler(90, 50, 20)
            // reads back as (90, 30, 0).
            yaw = std::atan2(-r.z, r.x);
            roll = 0.0f;
        }
        // Brings radians into [0, 360) degrees: -30 becomes 330, so an upward pitch reads as a
        // large angle. Values within 1e-4 of 360 become 0, to keep rounding noise from showing as
        // nearly a full turn.
        auto wrap = [](float rad) {
            float d = rad * mathf::kRad2Deg;
            d = std::fmod(d, 360.0f);
            if (d < 0.0f) d += 360.0f;
            return d >= 360.0f - 1e-4f ? 0.0f : d;
        };
        return {wrap(pitch), wrap(yaw), wrap(roll)};
    }
    // Turns forward onto the given direction, with up only steering the roll; it need not be
    // perpendicular or unit length. A zero direction gives identity.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up()) {
        Vector3 f = forward.normalized();
        if (f.sqrMagnitude() < mathf::kEpsilon) return identity();
        Vector3 r = Vector3::cross(up, f);
        // The direction is parallel to up, so their cross product gives no right axis. World up is
        // tried instead, or world forward when the direction itself is nearly vertical.
        if (r.sqrMagnitude() < 1e-10f)
            r = Vector3::cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f);
        r = r.normalized();
        Vector3 u = Vector3::cross(f, r);
        // Rotation matrix with columns r, u, f.
        float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
              m22 = f.z;
        float trace = m00 + m11 + m22;
        Quaternion q;
        // Each branch divides by four times one quaternion component, and the tests choose one
        // that is well away from zero. No rotation has trace 3, so s = 4 and w = 1; facing
        // backwards has trace -1 and takes the m11 branch with y = 1, w = 0.
        if (trace > 0.0f) {
            float s = std::sqrt(trace + 1.0f) * 2.0f;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.normalized();
    }
    static Quaternion fromToRotation(Vector3 from, Vector3 to) {
        Vector3 a = from.normalized(), b = to.normalized();
        float d = Vector3::dot(a, b);
        if (d > 0.999999f) return identity();
        // Opposite directions leave both the cross product and 1 + d near zero, so a half turn is
        // made about some perpendicular axis, using up when the direction lies along right.
        if (d < -0.999999f) {
            Vector3 axis = Vector3::cross(Vector3::right(), a);
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
            return angleAxis(180.0f, axis);
        }
        Vector3 c = Vector3::cross(a, b);
        // Normalising the cross product with 1 + cosine yields the half angle without
        // trigonometry: at 90 degrees both parts are 1, giving w = 0.707, the cosine of 45.
        return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
    }
    static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t) {
        float d = dot(a, b);
        // A quaternion and its negation are the same rotation; flipping one makes the blend take
        // the shorter arc.
        if (d < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal rotations sin(theta) approaches zero and the weights below lose
        // precision, so a normalised straight blend is used.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .normalized();
        }
        float theta = std::acos(d);
        float s = std::sin(theta);
        float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    static Quaternion slerp(Quaternion a, Quaternion b, float t) {
        return slerpUnclamped(a, b, mathf::clamp01(t));
    }
    // Cheaper than slerp and follows the same arc, but the turning speed is not even along it.
    static Quaternion lerp(Quaternion a, Quaternion b, float t) {
        t = mathf::clamp01(t);
        if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    static float angle(Quaternion a, Quaternion b) {
        // The absolute value treats q and -q as equal, and the cap keeps acos in range. The dot
        // product is the cosine of half the angle, hence the doubling.
        float d = std::min(std::fabs(dot(a, b)), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * mathf::kRad2Deg;
    }
};

// Column-major 4x4 matrix for the transform hierarchy.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns lie one after another: the translation at(0, 3) is m[12].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    // Scales first, then rotates, then translates. The columns are the rotated axes times their
    // scale, followed by the position.
    static Matrix4x4 trs(Vector3 t, Quaternion r, Vector3 s) {
        Matrix4x4 out;
        Vector3 cx = r * Vector3::right() * s.x, cy = r * Vector3::up() * s.y,
                cz = r * Vector3::forward() * s.z;
        out.m = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
        return out;
    }
    // The result applies o first, then this matrix, so a parent's matrix goes on the left of its
    // child's.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 out;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += at(r, k) * o.at(k, c);
                out.at(r, c) = sum;
            }
        return out;
    }
    // Assumes the bottom row is 0, 0, 0, 1, as trs() builds it; there is no perspective divide.
    Vector3 multiplyPoint(Vector3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    // Leaves out the translation, for directions and offsets; scale still applies, so length can
    // change.
    Vector3 multiplyVector(Vector3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }
    Matrix4x4 inverse() const;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    // Alpha is scaled along with the colour channels, and results are not limited to 1.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static Color lerp(Color x, Color y, float t) {
        t = mathf::clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    // The low edges are inside and the high edges outside, so a point on the border of two
    // adjoining rectangles belongs to one. Zero or negative sizes contain nothing.
    bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

}  // namespace platform
