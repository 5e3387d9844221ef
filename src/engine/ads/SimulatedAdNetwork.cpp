/*
 * Plays the part of an ad service inside the game: each slot counts down a load, draws whether it
 * got an ad, and can then be shown. Nothing loads until initialize starts the countdowns; after
 * that advance drives both the loads and the full-screen ad. The banner and the full-screen ads
 * are built as ordinary UI objects, and at most one full-screen ad exists at a time, held in
 * showing_. An ad ends through finishShowing, whether its time runs out or the player closes it,
 * and results reach the game through the callback of the slot.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <cmath>

#include "engine/ads/AdPanel.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace skraal::engine {

namespace {

// Drawn over every canvas of the game.
constexpr int kAdSortingOrder = 1000;
// Keeps the network's draws apart from a generator seeded with the same number.
constexpr std::uint64_t kSeedSalt = 0x61647321;

// Adds the RectTransform and sets it up. Equal anchors pin the object to a point and make size its
// real size; anchors {0, 0} and {1, 1} stretch it over the parent.
platform::RectTransform& place(platform::GameObject& object, platform::Vector2 anchorMin,
                               platform::Vector2 anchorMax, platform::Vector2 position,
                               platform::Vector2 size) {
    auto& rect = object.addComponent<platform::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

platform::Text& label(platform::World& world, platform::GameObject& parent, const std::string& name,
                      const std::string& text, int fontSize, platform::Vector2 position) {
    platform::GameObject& object = world.createObject(name, &parent.transform());
    // Stretched over the parent with no extra size, so position shifts the text from the parent's
    // middle.
    place(object, {0, 0}, {1, 1}, position, {0, 0});
    auto& t = object.addComponent<platform::Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
}

platform::GameObject& canvas(platform::World& world, const std::string& name) {
    platform::GameObject& root = world.createObject(name);
    auto& c = root.addComponent<platform::Canvas>();
    c.referenceResolution = {1280, 720};
    c.sortingOrder = kAdSortingOrder;
    // An ad must outlast a scene change, or a load would take the panel away while showing_ still
    // counts.
    world.keepAcrossLoads(root);
    return root;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(platform::World& world, const AdsSettings& settings,
                                       std::uint64_t seed)
    : world_(world), settings_(settings), random_(seed ^ kSeedSalt) {}

// Maps the public formats to slots. The legacy video has no format of its own and is asked about
// through isLegacyVideoReady.
SimulatedAdNetwork::Slot SimulatedAdNetwork::slotOf(platform::AdFormat format) {
    switch (format) {
        case platform::AdFormat::Banner:
            return Slot::Banner;
        case platform::AdFormat::Interstitial:
            return Slot::Interstitial;
        case platform::AdFormat::RewardedVideo:
            break;
    }
    return Slot::RewardedVideo;
}

const char* SimulatedAdNetwork::nameOf(Slot slot) {
    switch (slot) {
        case Slot::Banner:
            return "banner";
        case Slot::Interstitial:
            return "interstitial";
        case Slot::RewardedVideo:
            return "rewarded video";
        case Slot::LegacyVideo:
        case Slot::Count:
            break;
    }
    return "video";
}

void SimulatedAdNetwork::initialize(InitCallback done) {
    // A second call starts no loads again, so ads already loaded are kept, but its callback still
    // runs.
    if (!initialized_) {
        initialized_ = true;
        for (std::size_t i = 0; i < loads_.size(); ++i) startLoad(static_cast<Slot>(i));
    }
    // Success is reported at once, before any ad has loaded; callers have to ask isLoaded before
    // showing.
    if (done) done(true, {});
}

void SimulatedAdNetwork::setEventCallback(platform::AdFormat format, EventCallback callback) {
    callbacks_[static_cast<std::size_t>(slotOf(format))] = std::move(callback);
}

bool SimulatedAdNetwork::isLoaded(platform::AdFormat format) const {
    return loads_[static_cast<std::size_t>(slotOf(format))].loaded;
}

bool SimulatedAdNetwork::isLegacyVideoReady() const {
    return loads_[static_cast<std::size_t>(Slot::LegacyVideo)].loaded;
}

void SimulatedAdNetwork::startLoad(Slot slot) {
    // Marks the slot empty and gives it the full delay.
    loads_[static_cast<std::size_t>(slot)] = {false, settings_.loadDelaySeconds};
}

void SimulatedAdNetwork::report(Slot slot, platform::AdEvent event, const std::string& error) {
    // A copy: the callback may replace itself.
    EventCallback callback = callbacks_[static_cast<std::size_t>(slot)];
    if (callback) callback(event, error);
}

void SimulatedAdNetwork::advance(float realSeconds) {
    // Before initialize the delays are all 0, so without this check every slot would finish
    // loading on the first frame.
    if (!initialized_) return;
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        Load& load = loads_[i];
        if (load.loaded) continue;
        load.secondsLeft -= realSeconds;
        // Exactly 0 counts as finished.
        if (load.secondsLeft > 0) continue;
        // Only the formats still waiting draw, one draw per finished load, in a fixed order.
        load.loaded = settings_.fillRate >= 1.0 || random_.value() < settings_.fillRate;
        // No ad this time: the slot waits a whole delay and draws again, until it succeeds.
        if (!load.loaded) load.secondsLeft = settings_.loadDelaySeconds;
    }
    if (!showing_) return;
    showing_->secondsLeft -= realSeconds;
    // Nothing may touch the old showing_ after finishShowing, since its callbacks can already have
    // started another ad.
    if (showing_->secondsLeft <= 0)
        finishShowing(true);
    else
        updateCountdown();
}

void SimulatedAdNetwork::showBanner() {
    if (!isLoaded(platform::AdFormat::Banner)) {
        report(Slot::Banner, platform::AdEvent::Error, "no banner loaded");
        return;
    }
    // The strip is built once and then stays; showing it again only reports Shown.
    if (!banner_) {
        platform::GameObject& root = canvas(world_, "AdBanner");
        platform::GameObject& strip = world_.createObject("Strip", &root.transform());
        place(strip, {0.5f, 0}, {0.5f, 0}, {0, 30}, {640, 60});
        strip.addComponent<platform::Image>().color = {0.1f, 0.1f, 0.1f, 0.9f};
        label(world_, strip, "Text", "ADVERTISEMENT", 22, {0, 0});
        banner_ = &root;
    }
    report(Slot::Banner, platform::AdEvent::Shown);
}

void SimulatedAdNetwork::showFullScreen(Slot slot, std::string placement) {
    Load& load = loads_[static_cast<std::size_t>(slot)];
    // Both refusals leave the loads and the ad on the screen as they were, and the caller learns
    // of them through the Error event.
    if (showing_ || !load.loaded) {
        report(slot, platform::AdEvent::Error,
               showing_ ? "another ad is on the screen" : std::string("no ") + nameOf(slot) + " loaded");
        return;
    }
    // The ad is used up and the next load starts now, so it runs on while this ad plays.
    load = {false, settings_.loadDelaySeconds};
    showing_ = Showing{slot, settings_.showSeconds, std::move(placement)};

    platform::GameObject& root = canvas(world_, "AdPanel");
    // Gives the panel its way back to this network, which therefore has to outlive the panel.
    root.addComponent<AdPanel>().network = this;
    platform::GameObject& screen = world_.createObject("Screen", &root.transform());
    place(screen, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    screen.addComponent<platform::Image>().color = {0.02f, 0.02f, 0.03f, 1.0f};
    label(world_, screen, "Title", "ADVERTISEMENT", 48, {0, 60});
    countdown_ = &label(world_, screen, "Countdown", {}, 28, {0, -20});
    platform::GameObject& close = world_.createObject("btnClose", &root.transform());
    place(close, {1, 1}, {1, 1}, {-60, -40}, {100, 50});
    close.addComponent<platform::Image>().color = {0.3f, 0.3f, 0.3f, 0.9f};
    auto& button = close.addComponent<platform::Button>();
    platform::UiCall call;
    // The button calls the method by name on the root, where the AdPanel sits, not on the button's
    // own object.
    call.target = &root;
    call.method = "Close";
    button.onClick.push_back(call);
    label(world_, close, "Label", "X", 28, {0, 0});
    panel_ = &root;
    // Fills in the text before the first frame, as advance has not run for this ad yet.
    updateCountdown();
    // Reported last, so a callback that closes the ad at once finds the panel complete.
    report(slot, platform::AdEvent::Shown);
}

void SimulatedAdNetwork::updateCountdown() {
    if (!countdown_ || !showing_) return;
    // Rounded up, so 4.2 seconds left reads as 5 and the text does not reach 0 while the ad still
    // plays.
    const int seconds = static_cast<int>(std::ceil(showing_->secondsLeft));
    std::string what = nameOf(showing_->slot);
    if (!showing_->placement.empty()) what += " \"" + showing_->placement + "\"";
    countdown_->text = what + ", " + std::to_string(seconds) + " s";
}

void SimulatedAdNetwork::closeShowing() {
    if (showing_) finishShowing(false);
}

// Needs an ad in showing_; both callers check for one first.
void SimulatedAdNetwork::finishShowing(bool playedToEnd) {
    // Copied out because the reset below destroys the value it is read from.
    const Slot slot = showing_->slot;
    // Cleared before the reports, so a callback sees no ad on the screen and may show the next
    // one.
    showing_.reset();
    if (platform::GameObject* panel = panel_.get()) {
        // Switched off first, so the panel stops taking part at once, whenever the object itself
        // goes.
        panel->setActive(false);
        world_.destroy(*panel);
    }
    panel_ = nullptr;
    countdown_ = nullptr;
    // The reward comes before Closed, so a game that sums up on Closed already knows of it.
    if (slot == Slot::RewardedVideo && playedToEnd) report(slot, platform::AdEvent::RewardEarned);
    report(slot, platform::AdEvent::Closed);
}

void SimulatedAdNetwork::showLegacyVideo(std::string_view placement) {
    showFullScreen(Slot::LegacyVideo, std::string(placement));
}

}  // namespace skraal::engine
