/*
 * Gathers weighted clip samples into one channel per transform and property, and writes the result
 * to the transforms at the end. For each layer the caller adds its clips with addClip and closes
 * it with endLayer, which folds the layer's mean into the pose built so far; apply then writes the
 * pose once. Channels and the track lists of clips are kept between frames, while touched_ names
 * the channels in use since the last apply.
 */
#include "engine/animation/PoseBlender.h"

#include <algorithm>

#include "engine/animation/ClipSampling.h"

namespace skraal::engine {

using platform::Quaternion;
using platform::TrackProperty;
using platform::Transform;
using platform::Vector3;

// An empty path means the root itself. Channels are only appended, so an index handed out earlier
// stays valid.
int PoseBlender::resolve(const platform::TransformTrack& track) {
    Transform* target = track.path.empty() ? &root_ : root_.find(track.path);
    if (!target) return -1;
    // Two paths to one transform, or two clips with the same track, drive one channel.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].transform.get() == target && channels_[i].property == track.property)
            return static_cast<int>(i);
    Channel c;
    c.transform = target;
    c.property = track.property;
    channels_.push_back(c);
    return static_cast<int>(channels_.size()) - 1;
}

// Lists of all clips lie end to end in trackChannels_: after a first clip with 3 tracks, the next
// one starts at entry 3. The returned pointer holds only until another list is appended, so it
// must be used before the next call.
const int* PoseBlender::channelsOf(const platform::AnimationClip& clip) {
    for (const ClipChannels& known : clips_)
        if (known.clip == &clip && known.count == clip.tracks.size())
            return trackChannels_.data() + known.first;
    // A clip whose tracks changed since is found again; its old list stays unused.
    std::erase_if(clips_, [&clip](const ClipChannels& known) { return known.clip == &clip; });
    const auto first = static_cast<std::uint32_t>(trackChannels_.size());
    for (const platform::TransformTrack& track : clip.tracks) trackChannels_.push_back(resolve(track));
    clips_.push_back({&clip, first, static_cast<std::uint32_t>(clip.tracks.size())});
    return trackChannels_.data() + first;
}

void PoseBlender::addClip(const platform::AnimationClip& clip, float clipTime, float weight) {
    if (weight <= 0.0f) return;
    const int* channel = channelsOf(clip);
    for (const platform::TransformTrack& track : clip.tracks) {
        // Steps on even when the track has no transform, to keep the list aligned with the tracks.
        const int index = *channel++;
        if (index < 0) continue;
        Channel& c = channels_[static_cast<std::size_t>(index)];
        if (track.property == TrackProperty::Rotation)
            add(c, {}, clips::sampleRotation(track.keys, clipTime), weight);
        else
            add(c, clips::sampleVector(track.keys, clipTime), {}, weight);
    }
}

// Keeps a running weighted mean, so clips can come one at a time without knowing the total weight.
// With value 4 at weight 0.25 and then 8 at 0.75, the first share is 1 and gives 4, the second is
// 0.75 and gives 7, the same as 0.25 * 4 + 0.75 * 8.
void PoseBlender::add(Channel& c, Vector3 value, Quaternion rotation, float weight) {
    Transform* t = c.transform.get();
    if (!t) return;
    if (!c.touched) {
        c.touched = true;
        // The pose starts from what the transform holds now, which is what shows through where
        // weights stay below 1. On a rotation channel value is filled too, but apply does not
        // write it.
        c.value = c.property == TrackProperty::Position ? t->localPosition() : t->localScale();
        c.rotation = t->localRotation();
        // The index comes from the address, so c must be an element of channels_.
        touched_.push_back(static_cast<int>(&c - channels_.data()));
    }
    c.layerWeight += weight;
    float share = weight / c.layerWeight;
    // The first clip of a layer has a share of 1 and replaces what an earlier layer left in these
    // fields.
    if (share >= 1.0f) {
        c.layerValue = value;
        c.layerRotation = rotation;
    } else {
        c.layerValue = Vector3::lerpUnclamped(c.layerValue, value, share);
        c.layerRotation = Quaternion::slerpUnclamped(c.layerRotation, rotation, share);
    }
}

void PoseBlender::endLayer(float layerWeight) {
    for (int index : touched_) {
        Channel& c = channels_[static_cast<std::size_t>(index)];
        // touched_ also lists channels that only earlier layers drove; this layer leaves them as
        // they are.
        if (c.layerWeight <= 0.0f) continue;
        // Weights that add up to less than 1 let the pose below through: a sum of 0.5 in a layer
        // of weight 0.5 moves the pose a quarter of the way. Sums above 1 count as 1.
        float blend = std::min(c.layerWeight, 1.0f) * platform::mathf::clamp01(layerWeight);
        if (blend >= 1.0f) {
            c.value = c.layerValue;
            c.rotation = c.layerRotation;
        } else {
            c.value = Vector3::lerpUnclamped(c.value, c.layerValue, blend);
            c.rotation = Quaternion::slerpUnclamped(c.rotation, c.layerRotation, blend);
        }
        // Back to zero, so the next layer begins its own mean.
        c.layerWeight = 0.0f;
    }
}

void PoseBlender::apply() {
    for (int index : touched_) {
        Channel& c = channels_[static_cast<std::size_t>(index)];
        // Makes the next add read the transform afresh instead of going on from this pose.
        c.touched = false;
        Transform* t = c.transform.get();
        if (!t) continue;
        // Unchanged values are not written, so still bones do not count as moved.
        switch (c.property) {
            case TrackProperty::Position:
                if (t->localPosition() != c.value) t->setLocalPosition(c.value);
                break;
            case TrackProperty::Rotation:
                if (t->localRotation() != c.rotation) t->setLocalRotation(c.rotation);
                break;
            case TrackProperty::Scale:
                if (t->localScale() != c.value) t->setLocalScale(c.value);
                break;
        }
    }
    touched_.clear();
}

}  // namespace skraal::engine
