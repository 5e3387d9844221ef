/*
 * Shapes the progress of a tween. Only the in curves have formulas of their own, and the out and
 * in-out cases are built from them by passing the curve as a function pointer. Input is clamped to
 * 0 to 1, but back and elastic results may leave that range.
 */
#include <cmath>

#include "platform/Tween.h"

namespace platform {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 2.0f * mathf::kPi / 3.0f;

// Out easings are their in easing played backwards and upside down; in-out ones join the two halves.
float mirrored(float (*in)(float), float t) {
    return 1.0f - in(1.0f - t);
}
float inOut(float (*in)(float), float t) {
    // Each half runs the in curve at double speed and half height: with inQuad, 0.25 gives 0.125
    // and 0.75 gives 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float inQuad(float t) {
    return t * t;
}
float inCubic(float t) {
    return t * t * t;
}
float inSine(float t) {
    return 1.0f - std::cos(t * mathf::kPi * 0.5f);
}
float inBack(float t) {
    // Negative until t passes kBack / (kBack + 1), about 0.63, which makes the pull backwards: 0.5
    // gives about -0.088.
    return t * t * ((kBack + 1.0f) * t - kBack);
}
float inElastic(float t) {
    // The formula gives about -0.0005 at 0, not 0, so the ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
}

}  // namespace

float ease(Ease easing, float t) {
    t = mathf::clamp01(t);
    switch (easing) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return inQuad(t);
        case Ease::OutQuad:
            return mirrored(inQuad, t);
        case Ease::InOutQuad:
            return inOut(inQuad, t);
        case Ease::InCubic:
            return inCubic(t);
        case Ease::OutCubic:
            return mirrored(inCubic, t);
        case Ease::InOutCubic:
            return inOut(inCubic, t);
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return mirrored(inSine, t);
        case Ease::InOutSine:
            return inOut(inSine, t);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return mirrored(inBack, t);
        case Ease::InOutBack:
            return inOut(inBack, t);
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return mirrored(inElastic, t);
        case Ease::InOutElastic:
            return inOut(inElastic, t);
    }
    return t;
}

}  // namespace platform
