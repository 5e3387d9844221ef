#pragma once
// A keyframed clip from content/animations/: transform tracks by child path, animator parameter curves,
// root motion and named events. Clips are assets, shared by every animator and clip player using them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/Enum.h"
#include "platform/Math.h"

namespace platform {

// What happens at the end of a clip. Default defers to the clip's own mode (on a clip: Once).
enum class WrapMode { Default, Once, Loop, Clamp };
template <>
struct EnumNames<WrapMode> {
    static constexpr std::string_view names[] = {"Default", "Once", "Loop", "Clamp"};
};

enum class TrackProperty { Position, Rotation, Scale };
template <>
struct EnumNames<TrackProperty> {
    static constexpr std::string_view names[] = {"Position", "Rotation", "Scale"};
};

// A local position, local Euler rotation (degrees) or local scale at a time of the clip.
struct VectorKey {
    float time = 0;
    Vector3 value;
};

// One local property of one transform below the animated object ("" is the object itself).
struct TransformTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<VectorKey> keys;
};

struct FloatKey {
    float time = 0;
    float value = 0;
};

// Drives the animator float parameter of that name while the clip plays (a blow's damage gate).
struct ParameterCurve {
    std::string parameter;
    std::vector<FloatKey> keys;
};

// Sent by name to the behaviours of the animated object when playback passes its time.
struct ClipEvent {
    float time = 0;
    std::string method;
};

class AnimationClip : public Asset {
  public:
    // The name clip players know it by; when empty, the last part of the asset id.
    std::string name;
    // Seconds; 0 means up to the last key.
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<TransformTrack> tracks;
    std::vector<ParameterCurve> curves;
    // Root motion: the object's offset (in its own space) and Euler rotation over the clip.
    std::vector<VectorKey> rootPosition;
    std::vector<VectorKey> rootRotation;
    std::vector<ClipEvent> events;

    std::string clipName() const;
    float duration() const;
    bool loops() const { return wrapMode == WrapMode::Loop; }
};

}  // namespace platform
