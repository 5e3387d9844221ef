/*
 * Plays a player's death through Noct_DeadInstance in a loaded level and checks the sound, the
 * timed fade and the reload. die() sets up the component on its own object, seconds() moves the
 * game on, and the results are read from the world instead of from the component alone.
 * dieSounds() and fadeDraws() recognise their sound and their picture by the addresses of dieClip
 * and black, so the component must be given those very members.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Scenes.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Texture.h"
#include "platform/ui/Ui.h"
#include "player/Noct_DeadInstance.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// A clip can sound as the source's own clip or as a one-shot, and either counts here, so the tests
// do not depend on how the death sound is started.
bool sounds(const platform::AudioSource& source, const platform::AudioClip& clip) {
    if (source.clip == &clip && source.clipPlaying()) return true;
    for (const auto& shot : source.oneShots())
        if (shot.clip == &clip) return true;
    return false;
}

// A build of two scenes, the player dying in the second one ("Cabin", with a "Lamp" in it); frames
// of a tenth of a second.
class DeathFadeTest : public ::testing::Test {
  protected:
    DeathFadeTest() {
        game.context().scenes().loadNow("Cabin");
        game.frames(1);
    }
    platform::World& world() { return game.world(); }

    Noct_DeadInstance& die(Vector3 at) {
        auto& object = world().createObject("DeadPlayer");
        // The fields are filled in while the object is inactive, so that the component becomes
        // active with its position, times, clip and texture already in place.
        object.setActive(false);
        object.transform().setPosition(at);
        auto& dead = object.addComponent<Noct_DeadInstance>();
        dead.secBeforeFade = 1;
        dead.fadeTime = 2;
        dead.dieSound = &dieClip;
        dead.fadeTexture = &black;
        object.setActive(true);
        return dead;
    }
    // Adding 0.5 before the cast rounds to the nearest frame count: 0.7 s gives 7 frames even if
    // the float product lands just under 7.
    void seconds(float s) { game.frames(static_cast<int>(s * 10 + 0.5f), 0.1f); }
    // Searches the sources of all objects, as the sound need not sit on the dead player's object.
    // A source is listed once however many shots it has, so the size counts sources.
    std::vector<platform::AudioSource*> dieSounds() {
        std::vector<platform::AudioSource*> sounding;
        for (platform::GameObject* o : world().objects())
            for (auto* source : o->getComponents<platform::AudioSource>())
                if (source->isPlaying() && sounds(*source, dieClip)) sounding.push_back(source);
        return sounding;
    }
    // What the GUI pass of the last frame drew of the fade texture.
    std::vector<platform::GuiDraw> fadeDraws() {
        std::vector<platform::GuiDraw> draws;
        for (const auto& d : world().ui().guiDraws())
            if (d.texture == &black) draws.push_back(d);
        return draws;
    }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/reload"}};
    // 1500 samples at 1000 a second last 1.5 s.
    platform::AudioClip dieClip{1000, std::vector<float>(1500)};
    platform::Texture black;
};

TEST_F(DeathFadeTest, TheDeathSoundPlaysOnceWhereThePlayerDied) {
    die({3, 1, -2});
    game.frames(1, 0.1f);
    auto sounding = dieSounds();
    ASSERT_EQ(sounding.size(), 1u);
    EXPECT_EQ(sounding[0]->transform().position(), (Vector3{3, 1, -2}));
    EXPECT_EQ(sounding[0]->spatialBlend, 1.0f) << "heard from where it happened";
    // 1.1 s have now passed: the pause of 1 s is over but the clip still runs, so a second start
    // at the beginning of the fade would show up here.
    seconds(1);
    EXPECT_EQ(dieSounds().size(), 1u) << "not started again";
    seconds(0.6f);
    EXPECT_TRUE(dieSounds().empty()) << "over after the clip's 1.5 s";
}

// One second of waiting, then two seconds of fade drawn over the whole screen with the progress as
// its alpha, then the level the player died in is loaded again.
TEST_F(DeathFadeTest, AfterAPauseTheScreenFadesAndTheSameLevelReloads) {
    // The id is kept instead of a pointer, because the reload replaces the lamp with a new object
    // of the same name.
    const auto lampBefore = world().find("Lamp")->instanceId();
    Noct_DeadInstance& dead = die({});
    seconds(0.5f);
    EXPECT_FALSE(dead.fadeIn);
    EXPECT_TRUE(fadeDraws().empty());

    const auto screen = world().device().screen();
    const auto width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    ASSERT_GT(width * height, 0);
    // Progress is the time since the pause divided by fadeTime, so 0.5 s of 2 s gives 0.25.
    const struct {
        float after;  // seconds since the pause ended
        float progress;
    } checks[] = {{0.5f, 0.25f}, {1.0f, 0.5f}, {1.5f, 0.75f}};
    float elapsed = 0;
    seconds(0.5f);  // the pause is over
    for (const auto& c : checks) {
        SCOPED_TRACE(c.after);
        seconds(c.after - elapsed);
        elapsed = c.after;
        ASSERT_TRUE(dead.fadeIn);
        // One frame of 0.1 s moves the progress by 0.1 / 2 = 0.05, so the tolerance allows the
        // fade to be one frame early or late.
        EXPECT_NEAR(dead.tempTime, c.progress, 0.051f);
        EXPECT_FLOAT_EQ(dead.tempTime, dead.time / dead.fadeTime);
        const auto draws = fadeDraws();
        // Must be an ASSERT, since draws[0] is read below. A second draw in the same frame would
        // also darken the screen more than the progress says.
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_TRUE((draws[0].rect == platform::Rect{0, 0, width, height})) << "the whole screen";
        EXPECT_FLOAT_EQ(draws[0].tint.a, dead.tempTime);
        EXPECT_EQ(world().find("Lamp")->instanceId(), lampBefore) << "no reload before the fade is full";
    }

    // 1.5 s and 0.7 s make 2.2 s, two frames more than the fade needs. The dead player's object
    // goes with the old level, so the reference dead must not be used from here on.
    seconds(0.7f);
    EXPECT_EQ(world().find("DeadPlayer"), nullptr) << "the level was loaded again";
    ASSERT_NE(world().find("Lamp"), nullptr) << "the level the player died in";
    EXPECT_NE(world().find("Lamp")->instanceId(), lampBefore);
    EXPECT_EQ(world().scenes().activeScene().name, "Cabin");
    EXPECT_EQ(world().scenes().activeScene().buildIndex, 1);
}

}  // namespace
}  // namespace skraal::test
