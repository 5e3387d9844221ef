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

namespace platform {

class PoseBlender {
  public:
    explicit PoseBlender(Transform& root) : root_(root) {}

    // The channel a track drives, found once per path; -1 when the path names no transform.
    int channel(const TransformTrack& track);
    // Adds the clip's pose at a clip time with a weight to the layer being built.
    void addClip(const AnimationClip& clip, float clipTime, float weight);
    // Folds the layer into the pose by its weight.
    void endLayer(float layerWeight);
    // Writes the pose to the transforms it touched, and starts the next one.
    void apply();

  private:
    struct Channel {
        Ref<Transform> transform;
        TrackProperty property = TrackProperty::Position;
        bool touched = false;
        Vector3 value;
        Quaternion rotation;
        float layerWeight = 0;
        Vector3 layerValue;
        Quaternion layerRotation;
    };
    void add(Channel& c, Vector3 value, Quaternion rotation, float weight);

    Transform& root_;
    std::vector<Channel> channels_;
    std::map<const TransformTrack*, int> byTrack_;
    std::map<std::pair<const Transform*, TrackProperty>, int> byTarget_;
    std::vector<int> touched_;
};

}  // namespace platform
