#pragma once
// Blends the clips playing on one object into the local transforms of its skeleton: within a layer by the
// states' weights, across layers by the layer weight, and with the current pose where weights fall short.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/animation/AnimationClip.h"

namespace skraal::engine {

class PoseBlender {
  public:
    explicit PoseBlender(platform::Transform& root) : root_(root) {}

    // The channel a track drives, found once per path; -1 when the path names no transform.
    int channel(const platform::TransformTrack& track);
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
    void add(Channel& c, platform::Vector3 value, platform::Quaternion rotation, float weight);

    platform::Transform& root_;
    std::vector<Channel> channels_;
    std::map<const platform::TransformTrack*, int> byTrack_;
    std::map<std::pair<const platform::Transform*, platform::TrackProperty>, int> byTarget_;
    std::vector<int> touched_;
};

}  // namespace skraal::engine
