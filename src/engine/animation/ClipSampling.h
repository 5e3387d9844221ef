#pragma once
// Reading keyframed clips: values between keys, where a time falls in a clip, the root motion and the
// events between two times of playback.
#include <vector>

#include "platform/GameObject.h"
#include "platform/animation/AnimationClip.h"

namespace skraal::engine::clips {

// Linear between keys, held before the first and after the last; zero without keys.
platform::Vector3 sampleVector(const std::vector<platform::VectorKey>& keys, float time);
// Euler keys, turned by the shortest way between each two.
platform::Quaternion sampleRotation(const std::vector<platform::VectorKey>& keys, float time);
float sampleFloat(const std::vector<platform::FloatKey>& keys, float time);

// The clip time at a playback time: wrapped for Loop, held at the ends otherwise.
float localTime(float playbackTime, float length, bool loop);

struct RootMotion {
    platform::Vector3 position;
    platform::Quaternion rotation;
};
// The root motion from one playback time to a later one, in the object's own space, across loops.
RootMotion rootMotionBetween(const platform::AnimationClip& clip, float from, float to, bool loop);

// Sends the events whose time playback passed in (from, to] (playback times) to the object; with fromStart
// (the first step after a start or rewind) an event at the starting time too.
void fireEvents(const platform::AnimationClip& clip, float from, float to, bool loop, bool fromStart,
                platform::GameObject& target);

}  // namespace skraal::engine::clips
