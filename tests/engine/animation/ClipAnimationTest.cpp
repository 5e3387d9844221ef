/*
 * Plays two opposite clips on one arm and checks fading, wrap modes, timing and refusals by the
 * arm's height. The clips move linearly between 0 and 1 in one second, so a height gives the play
 * time directly. Each clip also fires an event at its end, which reaches the receiver on the
 * player's object and raises a counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "tests/support/TestContext.h"

using namespace platform;

namespace {

// Global, so the fixture sets it back for each test.
int completions = 0;

class EventReceiver : public Behaviour {
  public:
    void OnAnimationComplete() { ++completions; }
};

}  // namespace

SKRAAL_CLASS(EventReceiver) {
    c.base<Behaviour>();
    // The clip event names its method as text, so the method must be registered under exactly that
    // name.
    c.method("OnAnimationComplete", &EventReceiver::OnAnimationComplete);
}

namespace {

constexpr float kStep = 0.125f;

// An arm that a clip lifts from height `from` to `to` over one second.
class ClipAnimationTest : public ::testing::Test {
  protected:
    ClipAnimationTest() {
        completions = 0;
        GameObject& holder = game.world().createObject("Holder");
        arm = &game.world().createObject("Arm", &holder.transform()).transform();
        holder.addComponent<EventReceiver>();
        player = &holder.addComponent<ClipAnimation>();
        // Keeps clips from starting by themselves; the tests decide when time begins to run.
        player->playAutomatically = false;
        player->addClip(clip("Raise", 0, 1));
        player->addClip(clip("Lower", 1, 0));
    }

    // Gives the clip to the world's assets, which own it from then on. The cast holds because the
    // asset handed over is this very clip.
    AnimationClip& clip(const std::string& name, float from, float to) {
        auto made = std::make_unique<AnimationClip>();
        made->name = name;
        made->tracks.push_back({"Arm", TrackProperty::Position, {{0, {0, from, 0}}, {1, {0, to, 0}}}});
        made->events.push_back({1, "OnAnimationComplete"});
        return static_cast<AnimationClip&>(game.world().assets().add("test/" + name, std::move(made)));
    }

    skraal::test::TestContext game;
    Transform* arm = nullptr;
    ClipAnimation* player = nullptr;
};

TEST_F(ClipAnimationTest, CrossFadeBlendsAndThenStopsTheOthers) {
    ASSERT_TRUE(player->play("Raise"));
    game.frames(4, kStep);
    EXPECT_NEAR(arm->localPosition().y, 0.5f, 1e-5f);

    player->crossFade("Lower", 0.5f);
    game.frames(2, kStep);
    // Half way through the fade: Raise at 0.75 and Lower at 0.25, weighted equally.
    EXPECT_TRUE(player->isPlaying("Raise"));
    EXPECT_FLOAT_EQ(player->state("Lower")->weight, 0.5f);
    EXPECT_NEAR(arm->localPosition().y, (0.75f + 0.75f) / 2, 1e-5f);

    // The fade's 0.5 seconds are now over. Raise is stopped, and Lower, at 0.5 seconds, sets the
    // height alone.
    game.frames(2, kStep);
    EXPECT_FALSE(player->isPlaying("Raise"));
    EXPECT_TRUE(player->isPlaying("Lower"));
    EXPECT_NEAR(arm->localPosition().y, 0.5f, 1e-5f);
}

TEST_F(ClipAnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        WrapMode mode;
        bool playing;
        float height;
    };
    const Case cases[] = {
        {WrapMode::Once, false, 1.0f},
        {WrapMode::Loop, true, 0.25f},
        {WrapMode::Clamp, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.mode)));
        player->stop();
        player->wrapMode = c.mode;
        completions = 0;
        player->play("Raise");
        // Ten frames are 1.25 seconds, a quarter past the end. Once stops and leaves the arm up,
        // Loop is at 0.25 of its second round, and Clamp goes on playing at the top. The end event
        // comes once in each mode, so Clamp does not repeat it while holding.
        game.frames(10, kStep);
        EXPECT_EQ(player->isPlaying("Raise"), c.playing);
        EXPECT_NEAR(arm->localPosition().y, c.height, 1e-5f);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(ClipAnimationTest, PlayKeepsTimeWhileRewindAndSpeedChangeIt) {
    player->play("Raise");
    game.frames(2, kStep);
    // Playing a clip that already runs does not restart it: the time reaches 3 * 0.125 = 0.375.
    player->play("Raise");
    game.frames(1, kStep);
    EXPECT_FLOAT_EQ(player->state("Raise")->time, 0.375f);

    player->rewind("Raise");
    player->state("Raise")->speed = 2;
    // From 0 again, one frame at double speed gives 0.25. The length stays 1, as speed does not
    // change it.
    game.frames(1, kStep);
    EXPECT_NEAR(arm->localPosition().y, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(player->state("Raise")->length(), 1.0f);
}

TEST_F(ClipAnimationTest, PlayStopsOthersAndUnknownClipsWarnOnce) {
    player->play("Raise");
    player->play("Lower");
    EXPECT_FALSE(player->isPlaying("Raise"));
    EXPECT_TRUE(player->isPlaying());
    player->stop();
    EXPECT_FALSE(player->isPlaying());

    EXPECT_FALSE(player->play("Reload"));
    EXPECT_FALSE(player->play("Reload"));
    EXPECT_EQ(game.log().count("ClipAnimation on \"Holder\" has no clip \"Reload\""), 1u);
}

}  // namespace
