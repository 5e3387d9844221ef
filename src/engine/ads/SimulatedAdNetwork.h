#pragma once
// An advertising network without a network: each format loads for a set time and then has an ad or not
// by the fill rate, drawn from a generator of its own seeded with the run's seed (so the game's own
// draws stay as they were). A full-screen ad is a panel over everything that plays for a few seconds of
// real time with a close button; a rewarded video that plays to its end earns its reward.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ads/AdsSettings.h"
#include "platform/Ads.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Ref.h"

namespace platform {
class Text;
class World;
}  // namespace platform

namespace skraal::engine {

class SimulatedAdNetwork final : public platform::Ads {
  public:
    SimulatedAdNetwork(platform::World& world, const AdsSettings& settings, std::uint64_t seed);

    void setPrivacy(const platform::AdPrivacy& privacy) override { privacy_ = privacy; }
    platform::AdPrivacy privacy() const override { return privacy_; }
    void initialize(InitCallback done) override;
    void setEventCallback(platform::AdFormat format, EventCallback callback) override;

    bool isLoaded(platform::AdFormat format) const override;
    void showBanner() override;
    bool isBannerShown() const override { return static_cast<bool>(banner_); }
    void showInterstitial() override { showFullScreen(Slot::Interstitial); }
    void showRewardedVideo() override { showFullScreen(Slot::RewardedVideo); }
    bool isShowing() const override { return showing_.has_value(); }
    bool isLegacyVideoReady() const override;
    void showLegacyVideo(std::string_view placement) override;

    // Advances loads and the ad on the screen by real (unscaled) seconds; the service's frame hook.
    void advance(float realSeconds);
    // The close button: ends the ad on the screen now; a video closed early earns nothing.
    void closeShowing();

    const AdsSettings& settings() const { return settings_; }

  private:
    enum class Slot { Banner, Interstitial, RewardedVideo, LegacyVideo, Count };
    struct Load {
        bool loaded = false;
        double secondsLeft = 0;
    };
    struct Showing {
        Slot slot;
        double secondsLeft;
        std::string placement;
    };

    static Slot slotOf(platform::AdFormat format);
    static const char* nameOf(Slot slot);
    void startLoad(Slot slot);
    void showFullScreen(Slot slot, std::string placement = {});
    void finishShowing(bool playedToEnd);
    void report(Slot slot, platform::AdEvent event, const std::string& error = {});
    void updateCountdown();

    platform::World& world_;
    AdsSettings settings_;
    platform::Random random_;
    platform::AdPrivacy privacy_;
    bool initialized_ = false;
    std::array<Load, static_cast<std::size_t>(Slot::Count)> loads_{};
    std::array<EventCallback, static_cast<std::size_t>(Slot::Count)> callbacks_{};
    std::optional<Showing> showing_;
    platform::Ref<platform::GameObject> panel_;
    platform::Ref<platform::Text> countdown_;
    platform::Ref<platform::GameObject> banner_;
};

}  // namespace skraal::engine
