/*
 * Works out a clip's display name and its length when the content does not state them.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace platform {

std::string AnimationClip::clipName() const {
    if (!name.empty()) return name;
    const std::string& full = id();
    auto slash = full.rfind('/');
    // The id "animations/Zombie" gives "Zombie".
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

float AnimationClip::duration() const {
    // A stated length wins, even over later keys.
    if (length > 0.0f) return length;
    float last = 0.0f;
    auto latest = [&last](const auto& keys) {
        // Looks at the last key alone, so keys must be stored in time order.
        if (!keys.empty()) last = std::max(last, keys.back().time);
    };
    for (const TransformTrack& t : tracks) latest(t.keys);
    for (const ParameterCurve& c : curves) latest(c.keys);
    latest(rootPosition);
    latest(rootRotation);
    return last;
}

}  // namespace platform
