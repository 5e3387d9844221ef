/*
 * Reads clips at a given time: it interpolates keys, maps playback time to clip time, and works
 * out the root motion and events of a time range. Ranges are cut at loop boundaries by
 * forEachSegment, so root motion and events handle a step over the loop end in the same way.
 * Nothing is remembered between calls; the caller passes the times and whether playback has just
 * started.
 */
#include "engine/animation/ClipSampling.h"

#include <cmath>

namespace skraal::engine::clips {

using platform::Quaternion;
using platform::Vector3;
namespace mathf = platform::mathf;

namespace {

// The index of the last key at or before the time and the fraction towards the next key.
template <class Key>
std::pair<std::size_t, float> locate(const std::vector<Key>& keys, float time) {
    // The keys must be non-empty and sorted by time. With keys at 0, 1 and 3, time 2 gives index 1
    // and fraction 0.5.
    if (time <= keys.front().time) return {0, 0.0f};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        if (time < b.time) {
            float span = b.time - a.time;
            return {i, span > 0.0f ? (time - a.time) / span : 1.0f};
        }
    }
    // Past the last key the fraction is 0, which tells the samplers not to read key i + 1.
    return {keys.size() - 1, 0.0f};
}

// Segments of playback between loop boundaries, each as clip times (a, b].
template <class Fn>
void forEachSegment(float from, float to, float length, bool loop, Fn&& fn) {
    // Clamping makes both ends equal once playback is past the end, so the range is empty and no
    // event there fires again.
    if (!loop || length <= 0.0f) {
        fn(localTime(from, length, false), localTime(to, length, false));
        return;
    }
    float loopFrom = std::floor(from / length);
    float loopTo = std::floor(to / length);
    if (loopFrom == loopTo) {
        fn(from - loopFrom * length, to - loopTo * length);
        return;
    }
    // With length 2, going from 1.5 to 4.5 gives (1.5, 2], (0, 2] and (0, 0.5]. Crossing a
    // boundary needs from to be no later than to.
    fn(from - loopFrom * length, length);
    for (float n = loopFrom + 1; n < loopTo; ++n) fn(0.0f, length);
    fn(0.0f, to - loopTo * length);
}

}  // namespace

Vector3 sampleVector(const std::vector<platform::VectorKey>& keys, float time) {
    if (keys.empty()) return {};
    auto [i, f] = locate(keys, time);
    if (f == 0.0f) return keys[i].value;
    return Vector3::lerpUnclamped(keys[i].value, keys[i + 1].value, f);
}

Quaternion sampleRotation(const std::vector<platform::VectorKey>& keys, float time) {
    if (keys.empty()) return Quaternion::identity();
    auto [i, f] = locate(keys, time);
    if (f == 0.0f) return Quaternion::euler(keys[i].value);
    // The keys hold Euler angles; each becomes a quaternion first, so the blend runs between
    // orientations and not between raw angles.
    return Quaternion::slerp(Quaternion::euler(keys[i].value), Quaternion::euler(keys[i + 1].value), f);
}

float sampleFloat(const std::vector<platform::FloatKey>& keys, float time) {
    if (keys.empty()) return 0.0f;
    auto [i, f] = locate(keys, time);
    if (f == 0.0f) return keys[i].value;
    return mathf::lerpUnclamped(keys[i].value, keys[i + 1].value, f);
}

float localTime(float playbackTime, float length, bool loop) {
    // Guards the wrap below against a clip without length.
    if (length <= 0.0f) return 0.0f;
    if (loop) return mathf::repeat(playbackTime, length);
    return mathf::clamp(playbackTime, 0.0f, length);
}

RootMotion rootMotionBetween(const platform::AnimationClip& clip, float from, float to, bool loop) {
    RootMotion motion{{}, Quaternion::identity()};
    if (clip.rootPosition.empty() && clip.rootRotation.empty()) return motion;
    forEachSegment(from, to, clip.duration(), loop, [&](float a, float b) {
        Quaternion startTurn = sampleRotation(clip.rootRotation, a);
        // Taking the step per segment leaves out the jump back at a loop. If the root moves evenly
        // from 0 to 4 in 2 seconds, going from 1.5 to 2.5 adds 1 and 1, not 1 minus 3. The
        // position has to be added before the rotation takes in this segment's turn.
        Vector3 step = sampleVector(clip.rootPosition, b) - sampleVector(clip.rootPosition, a);
        // The clip's offsets are in the space of the clip's start; seen from the object they turn with it.
        motion.position += motion.rotation * (Quaternion::inverse(startTurn) * step);
        motion.rotation =
            motion.rotation * (Quaternion::inverse(startTurn) * sampleRotation(clip.rootRotation, b));
    });
    return motion;
}

void fireEvents(const platform::AnimationClip& clip, float from, float to, bool loop, bool fromStart,
                platform::GameObject& target) {
    if (clip.events.empty() || to < from) return;
    bool first = true;
    forEachSegment(from, to, clip.duration(), loop, [&](float a, float b) {
        // Segments leave out their start time, so an event lying exactly on it needs this
        // exception when playback has just begun. It holds for the first segment only.
        bool withStart = first && fromStart;
        first = false;
        for (const platform::ClipEvent& e : clip.events)
            if ((e.time > a || (withStart && e.time == a)) && e.time <= b) target.sendMessage(e.method);
    });
}

}  // namespace skraal::engine::clips
