#pragma once
// The small gameplay scene of content/scenes/LevelPlay.json beside these tests, with front-end stand-ins
// that record what level play asks of them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "level/AdvertisingHook.h"
#include "level/RateUsHook.h"
#include "level/SoundHook.h"
#include "level/UIController.h"
#include "platform/Prefs.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

class FrontEndStandIn : public platform::Behaviour,
                        public AdvertisingHook,
                        public RateUsHook,
                        public SoundHook {
  public:
    std::vector<std::string> calls;
    // The two fail flags make the matching call throw before it is recorded, so a failed call
    // leaves no entry in the list.
    bool failLogEvent = false;
    bool failSound = false;
    bool rewardedReady = true;

    void ShowAdds() override { calls.push_back("ShowAdds"); }
    void LogEvent(std::string_view information) override {
        if (failLogEvent) throw std::runtime_error("no analytics");
        calls.push_back("LogEvent " + std::string(information));
    }
    // Answers from the flag and is not recorded, so asking for readiness adds nothing to the list
    // of calls.
    bool IsRewardedAd() override { return rewardedReady; }
    void ShowRewardedAdd(std::string_view rewardType, int reward) override {
        calls.push_back("ShowRewardedAdd " + std::string(rewardType) + " " + std::to_string(reward));
    }
    bool CheckRateUS() override {
        calls.push_back("CheckRateUS");
        return false;
    }
    void playButtonSound() override {
        if (failSound) throw std::runtime_error("no audio");
        calls.push_back("playButtonSound");
    }
    void playBoatSound() override { calls.push_back("playBoatSound"); }
};

class LevelPlayScene : public ::testing::Test {
  protected:
    // Loads the scene and plays its first frame (first activations run there).
    void start() {
        game.context().scenes().loadNow("LevelPlay");
        game.frames(1);
    }
    FrontEndStandIn& addFrontEnd() {
        auto& object = game.world().createObject("FrontEnd");
        game.world().keepAcrossLoads(object);
        return object.addComponent<FrontEndStandIn>();
    }
    // Any object of the running scene by path, active or not.
    platform::GameObject& object(const std::string& path) {
        // The search starts after the leading slash. "/Levels/Level0" splits into the root
        // "Levels" and the rest "Level0"; for "/Level" no slash is found and substr stops at the
        // end of the text, giving "Level".
        const auto slash = path.find('/', 1);
        const std::string root = path.substr(1, slash - 1);
        for (auto* o : game.world().rootObjects()) {
            if (o->name() != root) continue;
            if (slash == std::string::npos) return *o;
            // A root of the right name without the wanted child doesn't end the search, so a
            // second root of the same name still gets its turn.
            if (auto* t = o->transform().find(path.substr(slash + 1))) return t->gameObject();
        }
        throw std::runtime_error("no object " + path);
    }
    bool active(const std::string& path) { return object(path).activeSelf(); }
    UIController& controller() { return *object("/Level").getComponent<UIController>(); }
    void raise(EventRelay::GameState state) { EventRelay::eventRelay(state, sender()); }
    void raise(Skraal::ObjectNames objectNames) { EventRelay::objectEvent(objectNames, sender()); }
    // The scene must hold a root named Raiser with a behaviour on it, as the pointer is
    // dereferenced unchecked.
    platform::Behaviour& sender() { return *object("/Raiser").getComponent<platform::Behaviour>(); }
    float timeScale() { return game.context().time().timeScale(); }

    // Must stay declared above store, whose initializer reaches into it: members are initialized
    // in the order of declaration.
    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content"}};
    platform::Prefs& store = game.world().prefs();
};

}  // namespace skraal::test
