#pragma once
// Blends the clips playing on one object into the local transforms of its skeleton: within a layer by the
// states' weights, across layers by the layer weight, and with the current pose where weights fall short.
#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/animation/AnimationClip.h"

namespace skraal::engine {

class PoseBlender {
  public:
    explicit PoseBlender(platform::Transform& root) : root_(root) {}

    // Adds the clip's pose at a clip time with a weight to the layer being built.
    void addClip(const platform::AnimationClip& clip, float clipTime, float weight);
    // Folds the layer into the pose by its weight.
    void endLayer(float layerWeight);
    // Writes the pose to the transforms it touched, and starts the next one.
    void apply();

  private:
    struct Channel {
        platform::Ref<platform::Transform> transform;
        platform::TrackProperty property = platform::TrackProperty::Position;
        bool touched = false;
        platform::Vector3 value;
        platform::Quaternion rotation;
        float layerWeight = 0;
        platform::Vector3 layerValue;
        platform::Quaternion layerRotation;
    };
    // The channels of a clip's tracks, in track order: `count` entries of trackChannels_ from `first`.
    struct ClipChannels {
        const platform::AnimationClip* clip;
        std::uint32_t first;
        std::uint32_t count;
    };
    // Found once per clip, so a frame's sampling reads one short list instead of looking each track up.
    const int* channelsOf(const platform::AnimationClip& clip);
    // The channel a track drives; -1 when its path names no transform.
    int resolve(const platform::TransformTrack& track);
    void add(Channel& c, platform::Vector3 value, platform::Quaternion rotation, float weight);

    platform::Transform& root_;
    std::vector<Channel> channels_;
    std::vector<ClipChannels> clips_;
    std::vector<int> trackChannels_;
    std::vector<int> touched_;
};

}  // namespace skraal::engine
