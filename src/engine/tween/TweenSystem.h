#pragma once
// The tween service: every running tween steps after Update, in the order started; tweens started by a
// completion callback begin stepping in the next frame.
#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace skraal::engine {

class TweenSystem final : public platform::Tween {
  public:
    TweenSystem(platform::World& world, platform::Time& time);

    platform::TweenId scale(platform::Transform& target, platform::Vector3 to, float duration,
                            platform::TweenOptions options) override;
    platform::TweenId move(platform::Transform& target, platform::Vector3 to, float duration,
                           platform::Space space, platform::TweenOptions options) override;
    platform::TweenId rotate(platform::Transform& target, platform::Quaternion to, float duration,
                             platform::Space space, platform::TweenOptions options) override;
    platform::TweenId value(const platform::Object& owner, float from, float to, float duration,
                            std::function<void(float)> setter, platform::TweenOptions options) override;
    platform::TweenId typeText(const platform::Object& owner, std::string text, float duration,
                               std::function<void(const std::string&)> setter,
                               platform::TweenOptions options) override;

    bool cancel(platform::TweenId id) override;
    int cancel(const platform::Object& target) override;
    bool isTweening(platform::TweenId id) const override;
    bool isTweening(const platform::Object& target) const override;

  private:
    // What a tween does: take its start value, show the eased progress, land on the end value.
    struct Motion {
        std::function<void()> begin;
        std::function<void(float eased)> show;
        std::function<void()> land;
    };
    struct Running {
        platform::TweenId id = 0;
        // Compared by identity when cancelling; read only while alive.
        const platform::Object* owner = nullptr;
        platform::Ref<const platform::Object> alive;
        float duration = 0;
        float delayLeft = 0;
        float elapsed = 0;
        bool begun = false;
        bool over = false;
        platform::TweenOptions options;
        Motion motion;
    };
    platform::TweenId start(const platform::Object& owner, float duration, platform::TweenOptions options,
                            Motion motion);
    void step(float scaledDelta);
    // False once the tween is over.
    bool advance(Running& tween, float delta);
    // Runs game code of the tween; false, with an error line naming the owner, when it threw.
    template <class Call>
    bool guarded(const Running& tween, const char* what, Call&& call);

    platform::World& world_;
    platform::Time& time_;
    platform::TweenId lastId_ = 0;
    std::vector<Running> running_;
    std::vector<Running> started_;
};

}  // namespace skraal::engine
