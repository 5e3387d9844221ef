/*
 * Steps a triangular offset by elapsed time, which start() resets and advance() ends at zero after
 * twice bobDuration.
 */
#include "player/LandingBob.h"

#include "platform/Reflection.h"

void LandingBob::start() {
    elapsed_ = 0;
    offset_ = 0;
    running_ = true;
}

void LandingBob::advance(float stepSeconds) {
    if (!running_) return;
    elapsed_ += stepSeconds;
    // A bobDuration of zero or less ends here, before the division.
    if (bobDuration <= 0 || elapsed_ >= 2 * bobDuration) {
        offset_ = 0;
        running_ = false;
        return;
    }
    // With the defaults, 0.3 s gives phase 1.5 and an offset of 0.05.
    const float phase = elapsed_ / bobDuration;
    offset_ = bobAmount * (phase <= 1 ? phase : 2 - phase);
}

SKRAAL_CLASS(LandingBob) {
    c.field("bobDuration", &LandingBob::bobDuration);
    c.field("bobAmount", &LandingBob::bobAmount);
}
