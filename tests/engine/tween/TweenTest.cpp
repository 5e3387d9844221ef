#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Tween.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
  protected:
    Tween& tween() { return game.world().tween(); }
    Transform& object(const char* name) { return game.world().createObject(name).transform(); }
    skraal::test::TestContext game;
};

TEST_F(TweenTest, EveryEasingLandsExactlyOnTheEndValue) {
    for (int e = 0; e < enumCount<Ease>(); ++e) {
        auto easing = static_cast<Ease>(e);
        SCOPED_TRACE(std::string(enumName(easing)));
        std::vector<float> values;
        bool completed = false;
        TweenOptions options;
        options.ease = easing;
        options.onComplete = [&] {
            completed = true;
            EXPECT_EQ(values.back(), 0.7f);
        };
        tween().value(
            0.1f, 0.7f, 0.3f, [&](float v) { values.push_back(v); }, options);
        game.frames(30, kFrame);
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), 0.7f);
        EXPECT_TRUE(completed);
    }
}

TEST_F(TweenTest, TransformTweensLandExactlyInTheirSpace) {
    Transform& parent = object("Parent");
    parent.setPosition({5, 0, 0});
    Transform& door = game.world().createObject("Door", &parent).transform();
    // Transforms keep their rotations normalised.
    const Quaternion open = Quaternion::euler(0, 90, 0).normalized();
    tween().rotate(door, open, 0.5f, Space::Self);
    tween().move(door, {0, 0, 2}, 0.5f, Space::Self);
    tween().scale(door, {0, 0, 0}, 0.5f);
    Transform& panel = object("Panel");
    tween().move(panel, {0, 3, 0}, 0.5f, Space::World);

    game.frames(10, kFrame);
    EXPECT_LT(door.localPosition().z, 2.0f);
    EXPECT_TRUE(tween().isTweening(door));
    game.frames(30, kFrame);
    EXPECT_EQ(door.localRotation(), open);
    EXPECT_EQ(door.localPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(door.localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(panel.position(), Vector3(0, 3, 0));
    EXPECT_FALSE(tween().isTweening(door));
}

TEST_F(TweenTest, CancelledTweensStopWhereTheyAreWithoutCompleting) {
    Transform& a = object("A");
    Transform& b = object("B");
    int completions = 0;
    TweenOptions options;
    options.onComplete = [&] { ++completions; };
    TweenId byId = tween().move(a, {1, 0, 0}, 1.0f, Space::World, options);
    tween().move(b, {1, 0, 0}, 1.0f, Space::World, options);
    tween().scale(b, {2, 2, 2}, 1.0f, options);
    game.frames(6, kFrame);

    EXPECT_TRUE(tween().cancel(byId));
    EXPECT_FALSE(tween().cancel(byId));
    EXPECT_EQ(tween().cancel(b), 2);
    Vector3 stoppedAt = a.position();
    game.frames(120, kFrame);
    EXPECT_EQ(a.position(), stoppedAt);
    EXPECT_LT(b.position().x, 1.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ValueTweenEndsWithItsTargetObject) {
    GameObject& image = game.world().createObject("Filler");
    int calls = 0;
    TweenOptions options;
    options.target = &image;
    tween().value(
        0, 1, 1.0f, [&](float) { ++calls; }, options);
    game.frames(2, kFrame);
    EXPECT_TRUE(tween().isTweening(image));
    game.world().destroy(image);
    game.frames(1, kFrame);
    int callsAtDestroy = calls;
    game.frames(10, kFrame);
    EXPECT_EQ(calls, callsAtDestroy);
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenTheTweenStarts) {
    Transform& panel = object("Panel");
    TweenOptions options;
    options.delay = 0.25f;
    tween().move(panel, {0, 10, 0}, 0.25f, Space::World, options);
    game.frames(6, kFrame);
    EXPECT_EQ(panel.position(), Vector3(0, 0, 0));
    panel.setPosition({0, 5, 0});
    game.frames(12, kFrame);
    EXPECT_GT(panel.position().y, 5.0f);
    EXPECT_LT(panel.position().y, 10.0f);
    game.frames(20, kFrame);
    EXPECT_EQ(panel.position(), Vector3(0, 10, 0));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    game.world().time().setTimeScale(0);
    float scaled = 0, unscaled = 0;
    TweenOptions realTime;
    realTime.unscaledTime = true;
    tween().value(0, 1, 0.5f, [&](float v) { scaled = v; });
    tween().value(
        0, 1, 0.5f, [&](float v) { unscaled = v; }, realTime);
    game.frames(60, kFrame);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, TypedTextGrowsByWholeCharactersToTheFullText) {
    const std::string text = "DÉJÀ VU";
    std::vector<std::string> shown;
    tween().typeText(text, 0.5f, [&](const std::string& s) { shown.push_back(s); });
    game.frames(40, kFrame);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "");
    EXPECT_EQ(shown.back(), text);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_EQ(text.rfind(shown[i], 0), 0u);
        EXPECT_GT(shown[i].size(), shown[i - 1].size());
        // A shown prefix never ends inside a two-byte character.
        EXPECT_NE(static_cast<unsigned char>(shown[i].back()), 0xC3);
    }
    EXPECT_EQ(shown.size(), 8u);  // the empty start, then one more character at a time
}

TEST_F(TweenTest, CompletionCallbackMayStartTheNextTween) {
    Transform& panel = object("Panel");
    TweenOptions chain;
    chain.onComplete = [&] { tween().scale(panel, {0, 0, 0}, 0.1f); };
    tween().scale(panel, {2, 2, 2}, 0.1f, chain);
    game.frames(30, kFrame);
    EXPECT_EQ(panel.localScale(), Vector3(0, 0, 0));
}

}  // namespace
