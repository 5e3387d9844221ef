/*
 * Caps a frame's real duration to 0..kMaxFrameTime, then advances the unscaled clock and the
 * timeScale_-scaled clock.
 */
#include "platform/Time.h"

#include <algorithm>

namespace platform {

void Time::beginFrame(float realDeltaSeconds) {
    unscaledDeltaTime_ = std::clamp(realDeltaSeconds, 0.0f, kMaxFrameTime);
    unscaledTime_ += unscaledDeltaTime_;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
}

}  // namespace platform
