#pragma once
// The tween service: every running tween steps after Update, in the order started; tweens started by a
// completion callback begin stepping in the next frame.
#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace platform {

class TweenSystem final : public Tween {
  public:
    TweenSystem(World& world, Time& time);

    TweenId scale(Transform& target, Vector3 to, float duration, TweenOptions options) override;
    TweenId move(Transform& target, Vector3 to, float duration, Space space, TweenOptions options) override;
    TweenId rotate(Transform& target, Quaternion to, float duration, Space space,
                   TweenOptions options) override;
    TweenId value(const Object& owner, float from, float to, float duration,
                  std::function<void(float)> setter, TweenOptions options) override;
    TweenId typeText(const Object& owner, std::string text, float duration,
                     std::function<void(const std::string&)> setter, TweenOptions options) override;

    bool cancel(TweenId id) override;
    int cancel(const Object& target) override;
    bool isTweening(TweenId id) const override;
    bool isTweening(const Object& target) const override;

  private:
    // What a tween does: take its start value, show the eased progress, land on the end value.
    struct Motion {
        std::function<void()> begin;
        std::function<void(float eased)> show;
        std::function<void()> land;
    };
    struct Running {
        TweenId id = 0;
        // Compared by identity when cancelling; read only while alive.
        const Object* owner = nullptr;
        Ref<const Object> alive;
        float duration = 0;
        float delayLeft = 0;
        float elapsed = 0;
        bool begun = false;
        bool over = false;
        TweenOptions options;
        Motion motion;
    };
    TweenId start(const Object& owner, float duration, TweenOptions options, Motion motion);
    void step(float scaledDelta);
    // False once the tween is over.
    bool advance(Running& tween, float delta);
    // Runs game code of the tween; false, with an error line naming the owner, when it threw.
    template <class Call>
    bool guarded(const Running& tween, const char* what, Call&& call);

    World& world_;
    Time& time_;
    TweenId lastId_ = 0;
    std::vector<Running> running_;
    std::vector<Running> started_;
};

}  // namespace platform
