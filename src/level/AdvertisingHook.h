#pragma once
// What level play asks of the front end's advertising manager. The manager's behaviour implements this;
// level play finds it in the running world and skips the call when there is none.
#include <string_view>

class AdvertisingHook {
  public:
    virtual ~AdvertisingHook() = default;
    // Shows an interstitial when one is loaded.
    virtual void ShowAdds() = 0;
    virtual void LogEvent(std::string_view information) = 0;
    virtual bool IsRewardedAd() = 0;
    virtual void ShowRewardedAdd(std::string_view rewardType, int reward) = 0;
};
