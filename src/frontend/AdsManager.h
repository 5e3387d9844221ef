#pragma once
// The game's one advertising manager, made in the opening scene and kept across scene loads: the consent
// screen of the first launch, the network's privacy flags and start-up, the banner, interstitials, and
// rewarded videos with their rewards (cash, coins, or a second chance in the level).
#include <string>
#include <string_view>

#include "level/AdvertisingHook.h"
#include "platform/Ads.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class AdsManager : public platform::Behaviour, public AdvertisingHook {
  public:
    static inline platform::Ref<AdsManager> instance;
    // The stored manager, or the first live one of the running world (then stored).
    static AdsManager* Instance();

    std::string RewardType;
    int Reward = 0;
    platform::Ref<platform::GameObject> adsConcentPopup;
    // An empty name stays in the scene (a level that carries its own manager for runs started there).
    std::string nextSceneName = "LoadNextScene";
    float timeToLoadNextScene = 3.0f;
    static inline std::string rewardType;
    static inline int reward = 0;

    // The pages the buttons open.
    std::string privacyPolicyAddress = "https://skraal.example.org/privacy";
    std::string socialPageAddress = "https://social.example.org/skraalgame";
    std::string socialAppAddress = "https://social.example.org/app/skraalgame";
    std::string socialAppPackage = "org.example.social";
    std::string publisherStoreAddress = "https://store.example.org/developer?id=Skraal+Games";

    void awake() override;
    void start() override;

    void ShowAdds() override;
    void ShowRewardedAdd(std::string_view _rewardType, int _reward) override;
    bool IsRewardedAd() override { return true; }
    void LogEvent(std::string_view Information) override;
    bool ShowRewardedAd(const std::string& _rewardType, int _reward);
    bool RewardVideo_Adnet();
    void ShowBannerDelay();
    void ShowBanner_Adnet();
    void ShowInterstitial_Adnet();

    void AcceptConsent();
    void RejectConsent();
    void PlayGame();
    void AcceptConsent(int value);
    void AgeUnder16(int value);
    void LoadNextScene();
    void privacyPolicy();

    // Opens a page through the device, which refuses anything but a web address.
    void openPage(const std::string& address);

  private:
    // Null, with one line in the log, when the run has no advertising network.
    platform::Ads* network(std::string_view forWhat);
    void closeConsentAndMoveOn();
    platform::Routine loadNextSceneAfter(float seconds);
    platform::Routine bannerAfter(float seconds);
    void onBannerEvent(platform::AdEvent event, const std::string& error);
    void onInterstitialEvent(platform::AdEvent event, const std::string& error);
    void onRewardedEvent(platform::AdEvent event, const std::string& error);
    void grantReward();
    void showPopup(const std::string& heading, const std::string& text);
};
