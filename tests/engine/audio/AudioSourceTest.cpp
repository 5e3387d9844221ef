/*
 * Checks how an audio source keeps its place in a clip and when it counts as playing. The tests
 * start a source, step the game by a number of frames and compare time(), isPlaying() and
 * oneShots() with what that many frames should give. AudioTestScene is built without a device
 * here, so the positions come from stepping the game and not from sound hardware. The last two
 * tests load scene files from the test data instead of building the scene in code.
 */
#include <gtest/gtest.h>

#include "engine/audio/InstallAudio.h"
#include "engine/runtime/Context.h"
#include "platform/Time.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace skraal::test {
namespace {

// The step that frames() advances playback by at pitch 1; expected positions are written as
// multiples of it.
constexpr float kFrame = 1.0f / 60.0f;

TEST(AudioSource, ClipThatDoesNotLoopStopsAtItsEnd) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(0.5f));
    s.play();
    // The 0.5 s clip is 30 frames long. Looking at 28 and then at 31 leaves a margin on both
    // sides, so rounding in the summed frame times cannot decide the result.
    scene.game.frames(28);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 28 * kFrame, 1e-4f);
    scene.game.frames(3);
    EXPECT_FALSE(s.isPlaying());
    // Reaching the end also rewinds: the position goes back to 0 and does not stay at 0.5.
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

struct RateCase {
    const char* what;
    float pitch;
    bool loop;
    int frames;
    bool playing;
    // The expected position within the clip, in seconds, which differs from the time elapsed when
    // the pitch is not 1 or the clip has wrapped.
    float time;
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << c.what;
}

class SourceRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(SourceRate, PitchAndLoopDecideWhereTheClipIs) {
    const RateCase& c = GetParam();
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(0.5f));
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.play();
    scene.game.frames(c.frames);
    EXPECT_EQ(s.isPlaying(), c.playing) << c.what;
    EXPECT_NEAR(s.time(), c.time, 1e-3f) << c.what;
}

// At pitch 2, 14 frames cover 28 frames of the clip and 16 cover 32, past its 30. The loop runs 45
// frames, 0.75 s, and so stands at 0.25 s in its second round. With pitch 0 or below the clip
// stays at 0 and still counts as playing, even after 2 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceRate,
    ::testing::Values(RateCase{"double pitch, before the end", 2.0f, false, 14, true, 28 * kFrame},
                      RateCase{"double pitch ends in half the time", 2.0f, false, 16, false, 0},
                      RateCase{"a loop wraps around", 1.0f, true, 45, true, 0.25f},
                      RateCase{"pitch 0 holds the clip still", 0.0f, false, 120, true, 0},
                      RateCase{"negative pitch counts as 0", -1.0f, false, 120, true, 0}));

TEST(AudioSource, OneShotsOverlapEachOtherAndTheClip) {
    AudioTestScene scene;
    auto& shot = scene.clip(0.5f);
    auto& s = scene.source(&scene.clip(2.0f));
    s.play();
    s.playOneShot(&shot, 0.8f);
    scene.game.frames(15);
    s.playOneShot(&shot);
    ASSERT_EQ(s.oneShots().size(), 2u);
    EXPECT_FLOAT_EQ(s.oneShots()[0].volumeScale, 0.8f);
    scene.game.frames(17);  // the first one-shot is over, the second is not
    // The first one-shot has had 15 + 17 = 32 frames against its length of 30 and is removed, so
    // index 0 is now the second one.
    ASSERT_EQ(s.oneShots().size(), 1u);
    EXPECT_NEAR(s.oneShots()[0].time, 17 * kFrame, 1e-4f);
    EXPECT_NEAR(s.time(), 32 * kFrame, 1e-4f) << "one-shots leave the clip's position alone";
    scene.game.frames(15);
    EXPECT_TRUE(s.oneShots().empty());
    // Asks about the clip alone, because isPlaying() is also true while a one-shot runs.
    EXPECT_TRUE(s.clipPlaying());
}

TEST(AudioSource, OneShotAloneMakesTheSourcePlayUntilItEnds) {
    AudioTestScene scene;
    // Without a clip, the one-shot is the one thing that can make the source play. Its 0.25 s last
    // 15 frames, so 16 are enough to end it.
    auto& s = scene.source(nullptr);
    s.playOneShot(&scene.clip(0.25f));
    EXPECT_TRUE(s.isPlaying());
    scene.game.frames(16);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, StopPauseAndUnPause) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f));
    s.play();
    s.playOneShot(&scene.clip(1.0f));
    scene.game.frames(10);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    scene.game.frames(30);
    EXPECT_NEAR(s.time(), 10 * kFrame, 1e-4f) << "a paused clip holds its place";
    EXPECT_NEAR(s.oneShots().at(0).time, 10 * kFrame, 1e-4f);
    s.unPause();
    scene.game.frames(5);
    EXPECT_NEAR(s.time(), 15 * kFrame, 1e-4f);
    // Unlike pause(), stop() gives up the position and drops the one-shots, so the play() below
    // starts from 0 and not from frame 15.
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.oneShots().empty());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.play();
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST(AudioSource, PlaybackRunsInRealTimeAndStopsForTheListenerPause) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f));
    s.play();
    scene.world().time().setTimeScale(0.0f);
    scene.game.frames(6);
    EXPECT_NEAR(s.time(), 6 * kFrame, 1e-4f) << "a game paused by its time scale still finishes its sounds";
    scene.audio().setListenerPaused(true);
    scene.game.frames(6);
    EXPECT_NEAR(s.time(), 6 * kFrame, 1e-4f);
    // This differs from the source's own pause(), after which isPlaying() is false.
    EXPECT_TRUE(s.isPlaying()) << "the listener pause holds sounds without stopping them";
    scene.audio().setListenerPaused(false);
    scene.game.frames(6);
    // 18 frames have passed, but the 6 under the listener pause do not count.
    EXPECT_NEAR(s.time(), 12 * kFrame, 1e-4f);
}

TEST(AudioSource, PlaysOnAwakeWhenEnabledWithAClip) {
    AudioTestScene scene;
    auto& clip = scene.clip(1.0f);
    platform::GameObject& object = scene.world().createObject("Radio");
    // The object is inactive while the source is added and given its clip; otherwise the source
    // would awake before it had anything to play. playOnAwake is left at its default, which the
    // test needs to be on.
    object.setActive(false);
    auto& s = object.addComponent<platform::AudioSource>();
    s.clip = &clip;
    EXPECT_FALSE(s.isPlaying());
    object.setActive(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioSource, DisabledSourceStopsAndRefusesToPlay) {
    AudioTestScene scene;
    auto& clip = scene.clip(1.0f);
    auto& s = scene.source(&clip);
    s.play();
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    s.playOneShot(&clip);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(scene.game.log().contains("cannot play the disabled audio source of \"Source\""));
    EXPECT_TRUE(
        scene.game.log().contains("cannot play a one-shot on the disabled audio source of \"Source\""));
    // Enabling again does not make up for the refused play(): had the clip started, the position
    // would be one frame on.
    s.setEnabled(true);
    scene.game.frames(1);
    EXPECT_FLOAT_EQ(s.time(), 0.0f) << "a disabled source is not stepped";
}

TEST(AudioSource, MissingClipsAreWarnedAbout) {
    AudioTestScene scene;
    auto& s = scene.source(nullptr);
    s.play();
    s.playOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(scene.game.log().contains("the audio source of \"Source\" has no clip to play"));
    EXPECT_TRUE(scene.game.log().contains("a one-shot without a clip was asked of \"Source\""));
}

// The range is 0 to the clip's length with both ends included, and it holds for a source that is
// not playing.
TEST(AudioSource, SetTimeStaysInsideTheClip) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(0.5f));
    s.setTime(0.2f);
    EXPECT_FLOAT_EQ(s.time(), 0.2f);
    s.setTime(3.0f);
    EXPECT_FLOAT_EQ(s.time(), 0.5f);
    s.setTime(-1.0f);
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST(AudioSource, SceneFileSetsEveryFieldAndGeneratedClip) {
    TestContextOptions options;
    options.contentDir = SKRAAL_TEST_DATA;
    TestContext game(options);
    game.context().scenes().loadNow("Night");
    auto* heart = game.world().find("Heart")->getComponent<platform::AudioSource>();
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(heart->clip, nullptr);
    // The same pointer, not an equal copy: the scene file and the asset store share one clip
    // object.
    EXPECT_EQ(heart->clip, game.world().assets().get<platform::AudioClip>("sfx/heartbeat"));
    EXPECT_TRUE(heart->loop);
    EXPECT_FLOAT_EQ(heart->volume, 0.5f);
    EXPECT_FLOAT_EQ(heart->pitch, 1.5f);
    EXPECT_FLOAT_EQ(heart->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(heart->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(heart->maxDistance, 30.0f);
    EXPECT_TRUE(heart->isPlaying()) << "played on awake";
    EXPECT_FALSE(game.world().find("Door")->getComponent<platform::AudioSource>()->isPlaying());

    // The copy takes over the field values and points to the same clip as the original.
    platform::GameObject& copy = game.world().instantiate(*game.world().find("Heart"));
    auto* copied = copy.getComponent<platform::AudioSource>();
    EXPECT_EQ(copied->clip, heart->clip);
    EXPECT_FLOAT_EQ(copied->pitch, 1.5f);
}

TEST(AudioSource, SceneFileNamingAnUnknownClipIsRefused) {
    TestContextOptions options;
    options.contentDir = SKRAAL_TEST_DATA;
    TestContext game(options);
    // A clip name that cannot be resolved fails the whole load, whereas playing a source without a
    // clip just logs a warning.
    EXPECT_THROW(game.context().scenes().loadNow("UnknownClip"), platform::ContentError);
}

}  // namespace
}  // namespace skraal::test
