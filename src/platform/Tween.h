#pragma once
// Value tweens: a transform's scale, position or rotation, or any float or text through a setter, moved to
// an end value over a duration with an easing. Tweens advance after Update (FrameSlot::AfterUpdate), in
// the order they were started, and always land exactly on their end value before completing. A setter or
// completion callback that throws is logged against the owner; a failing setter ends its tween.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};
template <>
struct EnumNames<Ease> {
    static constexpr std::string_view names[] = {"Linear",    "InQuad",    "OutQuad",    "InOutQuad",
                                                 "InCubic",   "OutCubic",  "InOutCubic", "InSine",
                                                 "OutSine",   "InOutSine", "InBack",     "OutBack",
                                                 "InOutBack", "InElastic", "OutElastic", "InOutElastic"};
};

// The eased progress for a linear progress t in [0, 1]; 0 at 0 and 1 at 1 for every easing.
float ease(Ease easing, float t);

// 0 is no tween.
using TweenId = std::uint32_t;

struct TweenOptions {
    Ease ease = Ease::Linear;
    // Seconds before the tween starts; the start value is taken when it does.
    float delay = 0;
    // Runs in real time, unaffected by the time scale (menus while the game is paused).
    bool unscaledTime = false;
    // Runs once, after the end value has been set.
    std::function<void()> onComplete;
};

class Tween {
  public:
    virtual ~Tween() = default;

    virtual TweenId scale(Transform& target, Vector3 to, float duration, TweenOptions options = {}) = 0;
    virtual TweenId move(Transform& target, Vector3 to, float duration, Space space = Space::World,
                         TweenOptions options = {}) = 0;
    // Space::Self turns the local rotation (in the parent's space), Space::World the world rotation.
    virtual TweenId rotate(Transform& target, Quaternion to, float duration, Space space = Space::World,
                           TweenOptions options = {}) = 0;
    // Setter tweens belong to an owner, the object the setter works on (a UI image, a text, the behaviour
    // whose state it sets): the owner's destruction ends the tween before the setter could reach a
    // destroyed object, and cancelling by the owner finds the tween. Transform tweens are owned by their
    // transform.
    // The fill amount of an image, an opacity, a slider: every step calls the setter with the value.
    virtual TweenId value(const Object& owner, float from, float to, float duration,
                          std::function<void(float)> setter, TweenOptions options = {}) = 0;
    // Types the text out: the setter gets the first characters (whole UTF-8 characters), then all of it.
    virtual TweenId typeText(const Object& owner, std::string text, float duration,
                             std::function<void(const std::string&)> setter, TweenOptions options = {}) = 0;

    // Stops without setting the end value or completing; false when the tween is not running.
    virtual bool cancel(TweenId id) = 0;
    // Every tween of the owner; the number cancelled.
    virtual int cancel(const Object& target) = 0;
    virtual bool isTweening(TweenId id) const = 0;
    virtual bool isTweening(const Object& target) const = 0;
};

}  // namespace platform
