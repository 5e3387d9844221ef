#pragma once
// The advertising network: privacy flags, initialisation, a banner, interstitials and rewarded videos,
// whether each is loaded, and event callbacks. Callbacks are delivered on the game's thread.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// The network's event codes.
enum class AdEvent : int { Error = -1, Shown = 1001, Closed = 1002, RewardEarned = 2001 };

struct AdPrivacy {
    // GDPR consent, COPPA age-restricted user, CCPA do-not-sell.
    bool consent = false;
    bool ageRestricted = false;
    bool doNotSell = false;
};

class Ads {
  public:
    using InitCallback = std::function<void(bool success, const std::string& error)>;
    using EventCallback = std::function<void(AdEvent event, const std::string& error)>;

    virtual ~Ads() = default;

    virtual void setPrivacy(const AdPrivacy& privacy) = 0;
    virtual AdPrivacy privacy() const = 0;
    // Starts loading every format; the callback hears how it went.
    virtual void initialize(InitCallback done) = 0;
    // One callback per format; a new one replaces the old.
    virtual void setEventCallback(AdFormat format, EventCallback callback) = 0;

    virtual bool isLoaded(AdFormat format) const = 0;
    // The banner at the bottom centre of the screen.
    virtual void showBanner() = 0;
    virtual bool isBannerShown() const = 0;
    // Full-screen ads; one that is not loaded reports AdEvent::Error.
    virtual void showInterstitial() = 0;
    virtual void showRewardedVideo() = 0;
    // Whether a full-screen ad is on the screen.
    virtual bool isShowing() const = 0;

    // The older video interface: no events; the video is shown under a placement name.
    virtual bool isLegacyVideoReady() const = 0;
    virtual void showLegacyVideo(std::string_view placement) = 0;
};

}  // namespace platform
