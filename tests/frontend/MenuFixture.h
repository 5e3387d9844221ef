#pragma once
// Small menus built in the test: panels, buttons with images, a level list, and a front-end stand-in
// that records the interstitials asked for.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "level/AdvertisingHook.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

class AdsStandIn : public platform::Behaviour, public AdvertisingHook {
  public:
    int shown = 0;
    bool fail = false;
    void ShowAdds() override {
        // Throws before the count goes up, so a failed request is not in the number a test reads.
        if (fail) throw std::runtime_error("no network");
        ++shown;
    }
    void LogEvent(std::string_view) override {}
    bool IsRewardedAd() override { return false; }
    void ShowRewardedAdd(std::string_view, int) override {}
};

class MenuFixture : public ::testing::Test {
  protected:
    explicit MenuFixture(TestContextOptions options = {}) : game(std::move(options)) {}
    platform::World& world() { return game.world(); }
    platform::Prefs& store() { return world().prefs(); }
    platform::Button& button(const std::string& name, platform::GameObject* parent = nullptr) {
        auto& object = world().createObject(name, parent ? &parent->transform() : nullptr);
        object.addComponent<platform::Image>();
        return object.addComponent<platform::Button>();
    }
    AdsStandIn& ads() {
        auto& object = world().createObject("Ads");
        world().keepAcrossLoads(object);
        return object.addComponent<AdsStandIn>();
    }
    // Any object of the running scene by path, active or not.
    platform::GameObject& object(const std::string& path) {
        const auto slash = path.find('/', 1);
        // The first character is skipped as the leading slash. For /Canvas/pnlMain/btnSocial the
        // next slash is at 7, which gives the root Canvas and the rest pnlMain/btnSocial. A root
        // without that rest does not end the search, since another root may have the same name.
        const std::string root = path.substr(1, slash - 1);
        for (auto* o : world().rootObjects()) {
            if (o->name() != root) continue;
            if (slash == std::string::npos) return *o;
            if (auto* t = o->transform().find(path.substr(slash + 1))) return t->gameObject();
        }
        throw std::runtime_error("no object " + path);
    }
    template <class T>
    T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such component on " + path);
        return *found;
    }
    // A UI press as the player makes it.
    void press(const std::string& path) {
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(component<platform::Button>(path).press()) << path << " is not clickable";
    }
    const std::string& scene() { return world().scenes().activeScene().name; }
    bool logged(const std::string& text) { return game.log().contains(text); }

    TestContext game;
};

}  // namespace skraal::test
