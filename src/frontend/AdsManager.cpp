/*
 * Keeps one manager alive across scenes and lets it run the consent screen, the network start-up
 * and the ads. On waking it either schedules the next scene, when an answer is stored, or leaves
 * that to the consent buttons. The calls that show ads ask for the network and a loaded ad first,
 * and the full-screen ones stop game time once the ad is up; the event handlers set it running
 * again. A rewarded video's kind and amount wait in RewardType and Reward until the network
 * reports the reward as earned, and grantReward then pays them out.
 */
#include "frontend/AdsManager.h"

#include "core/Constants.h"
#include "core/EventRelay.h"
#include "frontend/GenericPopup.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
// The presence of this key, not its value, decides whether the consent screen shows: a stored 0 is
// an answer too.
constexpr const char* kConsentKey = "isConsentYes";
constexpr const char* kAgeKey = "isAgeUnder16";
constexpr const char* kCoinsKey = "Coins";
// Wait after a consent button, in place of the longer default of timeToLoadNextScene.
constexpr float kAfterConsentSeconds = 1.0f;
constexpr float kBannerDelaySeconds = 10.0f;
constexpr const char* kPlacement = "Levels";
// Fixed amounts for the "cashandgold" reward, which does not look at Reward.
constexpr int kCashAndGoldCash = 300;
constexpr int kCashAndGoldCoins = 50;

// The event is written as its enum number, and the error follows only when there is one: number 2
// with error "timeout" gives "Banner event 2 timeout".
std::string eventLine(const char* format, platform::AdEvent event, const std::string& error) {
    std::string line = std::string(format) + " event " + std::to_string(static_cast<int>(event));
    if (!error.empty()) line += " " + error;
    return line;
}
}  // namespace

// The search runs only while the stored reference is empty. The result can still be null, for
// instance with no running world, so callers must test it.
AdsManager* AdsManager::Instance() {
    if (!instance)
        if (platform::World* world = platform::World::current())
            instance = world->findObjectOfType<AdsManager>();
    return instance.get();
}

// Asks the services on each call and stores nothing, so every caller tests the result before using
// it; forWhat only completes the log line.
platform::Ads* AdsManager::network(std::string_view forWhat) {
    platform::Ads* ads = world().services().ads;
    if (!ads) world().log().info("no advertising network for " + std::string(forWhat));
    return ads;
}

// A second manager (a level carrying its own for runs started there, reached again) leaves the one that
// came first in charge, before the pop-ups beside it on its object wake.
void AdsManager::awake() {
    // The comparison with this is needed because Instance() may have stored this very object
    // before it woke; without it the manager would destroy itself.
    if (instance && instance.get() != this) {
        gameObject().setActive(false);
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().device().setKeepAwake(true);
    world().keepAcrossLoads(gameObject());
    // With an answer stored the scene loads by timer. Without one nothing is scheduled here, and
    // the game waits on the consent screen until a button calls closeConsentAndMoveOn.
    const bool answered = world().prefs().hasKey(kConsentKey);
    if (adsConcentPopup) adsConcentPopup->setActive(!answered);
    if (answered) startRoutine(loadNextSceneAfter(timeToLoadNextScene), "LoadNextScene");
}

// Whatever the player answered, the network is told consent: the answer is only stored.
void AdsManager::start() {
    platform::Ads* ads = network("start-up");
    if (!ads) return;
    ads->setPrivacy({true, false, false});
    // The callback holds a reference it can test rather than a bare this, since the network may
    // answer after the manager is gone.
    ads->initialize([self = platform::Ref<AdsManager>(this)](bool success, const std::string& error) {
        if (!self) return;
        std::string line = std::string("Ads initialised ") + (success ? "true" : "false");
        if (!error.empty()) line += " " + error;
        self->world().log().info(line);
    });
    // Wraps a member handler in a callback that first checks the manager is still there, so the
    // three ad formats share one lifetime check.
    auto forward = [self = platform::Ref<AdsManager>(this)](
                       void (AdsManager::*handler)(platform::AdEvent, const std::string&)) {
        return [self, handler](platform::AdEvent event, const std::string& error) {
            if (self) (self.get()->*handler)(event, error);
        };
    };
    ads->setEventCallback(platform::AdFormat::Banner, forward(&AdsManager::onBannerEvent));
    ads->setEventCallback(platform::AdFormat::Interstitial, forward(&AdsManager::onInterstitialEvent));
    ads->setEventCallback(platform::AdFormat::RewardedVideo, forward(&AdsManager::onRewardedEvent));
    // The banner is tried once, ten seconds after start; if it is not loaded at that moment, this
    // routine does not try again.
    startRoutine(bannerAfter(kBannerDelaySeconds), "ShowBannerDelay");
}

// The game stops behind a full-screen ad until the network reports its end.
void AdsManager::ShowAdds() {
    platform::Ads* ads = network("an interstitial");
    // A null network leaves by the same exit, so its log line is followed by this one.
    if (!ads || !ads->isLoaded(platform::AdFormat::Interstitial)) {
        world().log().info("Interstitial not loaded");
        return;
    }
    ads->showInterstitial();
    // Asked after the show call, so an ad that did not come up leaves the game running instead of
    // stopped with no closing event to restart it.
    if (ads->isShowing()) world().time().setTimeScale(0);
}

// Kind and amount are stored before the ad is shown because grantReward runs later, from an event
// that carries neither. A further call overwrites them.
void AdsManager::ShowRewardedAdd(std::string_view _rewardType, int _reward) {
    RewardType = std::string(_rewardType);
    Reward = _reward;
    platform::Ads* ads = network("a rewarded video");
    if (!ads || !ads->isLoaded(platform::AdFormat::RewardedVideo)) {
        world().log().info("Rewarded video not loaded");
        showPopup("Sorry", "Ad not available");
        return;
    }
    ads->showRewardedVideo();
    if (ads->isShowing()) world().time().setTimeScale(0);
}

void AdsManager::LogEvent(std::string_view) {
    world().log().info("Ads LogEvent");
}

// Uses the static pair rewardType and reward, which grantReward does not read. The result says
// whether a video was started, not whether it was watched to the end.
bool AdsManager::ShowRewardedAd(const std::string& _rewardType, int _reward) {
    rewardType = _rewardType;
    reward = _reward;
    return RewardVideo_Adnet();
}

// Unlike ShowRewardedAdd this neither stops game time nor tells the player about a missing video;
// the caller learns of it from the false result.
bool AdsManager::RewardVideo_Adnet() {
    platform::Ads* ads = network("a video");
    if (!ads || !ads->isLegacyVideoReady()) {
        world().log().info("Video not ready");
        return false;
    }
    ads->showLegacyVideo(kPlacement);
    return true;
}

void AdsManager::ShowBannerDelay() {
    ShowBanner_Adnet();
}

// A banner leaves game time alone, so nothing has to be resumed in its event handler.
void AdsManager::ShowBanner_Adnet() {
    platform::Ads* ads = network("a banner");
    if (!ads || !ads->isLoaded(platform::AdFormat::Banner)) {
        world().log().info("Banner not loaded");
        return;
    }
    ads->showBanner();
}

void AdsManager::ShowInterstitial_Adnet() {
    ShowAdds();
}

void AdsManager::AcceptConsent() {
    world().prefs().setInt(kConsentKey, 1);
    closeConsentAndMoveOn();
}

// A refusal is stored as 0 and still counts as answered, so the screen stays away at the next
// launch.
void AdsManager::RejectConsent() {
    world().prefs().setInt(kConsentKey, 0);
    closeConsentAndMoveOn();
}

// Playing on without choosing stores consent, but an answer already given, including a refusal, is
// kept.
void AdsManager::PlayGame() {
    if (!world().prefs().hasKey(kConsentKey)) world().prefs().setInt(kConsentKey, 1);
    closeConsentAndMoveOn();
}

// Only stores and logs the value; unlike the overload without a parameter it neither closes the
// screen nor loads the next scene.
void AdsManager::AcceptConsent(int value) {
    world().prefs().setInt(kConsentKey, value);
    world().log().info("concent = " + std::to_string(value));
}

void AdsManager::AgeUnder16(int value) {
    world().prefs().setInt(kAgeKey, value);
    world().log().info("Age under 16 " + std::to_string(value));
}

void AdsManager::closeConsentAndMoveOn() {
    if (adsConcentPopup) adsConcentPopup->setActive(false);
    gameObject().setActive(true);
    // A load may already be pending from awake or an earlier press. Stopping it by name first
    // leaves a single load, one second after the last press.
    stopRoutine("LoadNextScene");
    startRoutine(loadNextSceneAfter(kAfterConsentSeconds), "LoadNextScene");
}

void AdsManager::LoadNextScene() {
    if (nextSceneName.empty()) return;
    world().log().info("Loading next scene " + nextSceneName);
    world().scenes().load(nextSceneName);
}

void AdsManager::privacyPolicy() {
    openPage(privacyPolicyAddress);
}

void AdsManager::openPage(const std::string& address) {
    world().device().openUrl(address);
}

platform::Routine AdsManager::loadNextSceneAfter(float seconds) {
    co_await platform::waitSeconds(seconds);
    LoadNextScene();
}

platform::Routine AdsManager::bannerAfter(float seconds) {
    co_await platform::waitSeconds(seconds);
    ShowBannerDelay();
}

void AdsManager::onBannerEvent(platform::AdEvent event, const std::string& error) {
    world().log().info(eventLine("Banner", event, error));
}

void AdsManager::onInterstitialEvent(platform::AdEvent event, const std::string& error) {
    world().log().info(eventLine("Interstitial", event, error));
    // An error must resume the game as well as a normal close, or a failed ad would leave the time
    // scale at 0.
    if (event == platform::AdEvent::Error || event == platform::AdEvent::Closed)
        world().time().setTimeScale(1);
}

void AdsManager::onRewardedEvent(platform::AdEvent event, const std::string& error) {
    world().log().info(eventLine("Rewarded video", event, error));
    // The reward hangs on RewardEarned alone, so closing the video pays nothing by itself. Both
    // events restart time, so it does not matter which of them comes first.
    switch (event) {
        case platform::AdEvent::Shown:
        case platform::AdEvent::Closed:
        case platform::AdEvent::Error:
            world().time().setTimeScale(1);
            break;
        case platform::AdEvent::RewardEarned:
            world().time().setTimeScale(1);
            grantReward();
            break;
    }
}

// Matches the kind by exact text; an unknown kind pays nothing and shows no message. With 100
// coins stored, "gold" with a Reward of 20 stores 120, while "cashandgold" stores 150 and adds 300
// cash whatever Reward holds.
void AdsManager::grantReward() {
    platform::Prefs& prefs = world().prefs();
    if (RewardType == "cash") {
        showPopup("Congratulations", std::to_string(Reward) + " cash has been added");
        Constants::Cash(Constants::Cash() + Reward);
    } else if (RewardType == "gold") {
        prefs.setInt(kCoinsKey, prefs.getInt(kCoinsKey, 0) + Reward);
        showPopup("Congratulations", std::to_string(Reward) + " coins have been added");
    } else if (RewardType == "continue") {
        // Nothing is paid for a continue: the relay is told SavePlayer, and Reward is not used.
        EventRelay::eventRelay(EventRelay::GameState::SavePlayer, *this);
    } else if (RewardType == "cashandgold") {
        prefs.setInt(kCoinsKey, prefs.getInt(kCoinsKey, 0) + kCashAndGoldCoins);
        Constants::Cash(Constants::Cash() + kCashAndGoldCash);
    }
}

// Without a pop-up object the message is dropped, and the reward is paid all the same.
void AdsManager::showPopup(const std::string& heading, const std::string& text) {
    if (GenericPopup* popups = GenericPopup::instance.get())
        popups->ShowPopup("complete", heading, text, false);
}

SKRAAL_CLASS(AdsManager) {
    c.base<platform::Behaviour>();
    c.field("RewardType", &AdsManager::RewardType);
    c.field("Reward", &AdsManager::Reward);
    c.field("adsConcentPopup", &AdsManager::adsConcentPopup);
    c.field("nextSceneName", &AdsManager::nextSceneName);
    c.field("timeToLoadNextScene", &AdsManager::timeToLoadNextScene);
    c.field("privacyPolicyAddress", &AdsManager::privacyPolicyAddress);
    c.field("socialPageAddress", &AdsManager::socialPageAddress);
    c.field("socialAppAddress", &AdsManager::socialAppAddress);
    c.field("socialAppPackage", &AdsManager::socialAppPackage);
    c.field("publisherStoreAddress", &AdsManager::publisherStoreAddress);
    c.method("ShowAdds", &AdsManager::ShowAdds);
    c.method("ShowBannerDelay", &AdsManager::ShowBannerDelay);
    c.method("ShowBanner_Adnet", &AdsManager::ShowBanner_Adnet);
    c.method("ShowInterstitial_Adnet", &AdsManager::ShowInterstitial_Adnet);
    c.method("RewardVideo_Adnet", &AdsManager::RewardVideo_Adnet);
    // Both overloads are registered under one name; the casts choose between them, as the bare
    // address would be ambiguous.
    c.method("AcceptConsent", static_cast<void (AdsManager::*)()>(&AdsManager::AcceptConsent));
    c.method("AcceptConsent", static_cast<void (AdsManager::*)(int)>(&AdsManager::AcceptConsent));
    c.method("RejectConsent", &AdsManager::RejectConsent);
    c.method("PlayGame", &AdsManager::PlayGame);
    c.method("AgeUnder16", &AdsManager::AgeUnder16);
    c.method("LoadNextScene", &AdsManager::LoadNextScene);
    c.method("privacyPolicy", &AdsManager::privacyPolicy);
}
