#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace skraal::test {
namespace {

struct VolumeCase {
    const char* what;
    float listenerVolume;
    bool listenerMuted;
    float sourceVolume;
    bool sourceMuted;
    float heard;
};

void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << c.what;
}

class ListenerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(ListenerVolume, ScalesOrSilencesWhatIsHeard) {
    const VolumeCase& c = GetParam();
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f));
    s.volume = c.sourceVolume;
    s.mute = c.sourceMuted;
    scene.audio().setListenerVolume(c.listenerVolume);
    scene.audio().setListenerMuted(c.listenerMuted);
    const engine::AudibleSource heard = scene.audio().heard(s);
    EXPECT_FLOAT_EQ(heard.left, c.heard) << c.what;
    EXPECT_FLOAT_EQ(heard.right, c.heard) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListenerVolume,
    ::testing::Values(VolumeCase{"full", 1.0f, false, 1.0f, false, 1.0f},
                      VolumeCase{"listener at half", 0.5f, false, 0.8f, false, 0.4f},
                      VolumeCase{"listener above 1 is held at 1", 3.0f, false, 0.5f, false, 0.5f},
                      VolumeCase{"listener below 0 is held at 0", -1.0f, false, 1.0f, false, 0.0f},
                      VolumeCase{"source above 1 is held at 1", 1.0f, false, 2.0f, false, 1.0f},
                      VolumeCase{"muted listener", 1.0f, true, 1.0f, false, 0.0f},
                      VolumeCase{"muted source", 1.0f, false, 1.0f, true, 0.0f}));

TEST(AudioListenerState, VolumeIsKeptAndMutedSourcesStillPlay) {
    AudioTestScene scene;
    scene.audio().setListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(scene.world().audio().listenerVolume(), 0.25f);
    scene.audio().setListenerMuted(true);
    EXPECT_TRUE(scene.world().audio().listenerMuted());
    auto& s = scene.source(&scene.clip(1.0f));
    s.play();
    scene.game.frames(6);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f) << "mute silences; it does not hold playback";
}

TEST(AudioListenerState, NothingIsHeardWithoutAnEnabledListener) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f));
    scene.listener->setEnabled(false);
    EXPECT_FLOAT_EQ(scene.audio().heard(s).left, 0.0f);
    auto& second = scene.world().createObject("Security camera").addComponent<platform::AudioListener>();
    EXPECT_FLOAT_EQ(scene.audio().heard(s).left, 1.0f) << "another listener takes over";
    scene.world().destroy(second.gameObject());
    scene.game.frames(1);
    EXPECT_FLOAT_EQ(scene.audio().heard(s).left, 0.0f);
}

struct DistanceCase {
    float spatialBlend;
    float distance;
    float heard;
};

void PrintTo(const DistanceCase& c, std::ostream* out) {
    *out << "blend " << c.spatialBlend << " at " << c.distance;
}

class Attenuation : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(Attenuation, FallsWithDistanceBetweenMinAndMax) {
    const DistanceCase& c = GetParam();
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f), {0.0f, 0.0f, c.distance});  // straight ahead: no pan
    s.spatialBlend = c.spatialBlend;
    s.minDistance = 1.0f;
    s.maxDistance = 10.0f;
    const engine::AudibleSource heard = scene.audio().heard(s);
    EXPECT_NEAR(heard.left, c.heard, 1e-5f) << "blend " << c.spatialBlend << " at " << c.distance;
    EXPECT_NEAR(heard.right, c.heard, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Attenuation,
                         ::testing::Values(DistanceCase{1.0f, 0.5f, 1.0f}, DistanceCase{1.0f, 1.0f, 1.0f},
                                           DistanceCase{1.0f, 2.0f, 0.5f}, DistanceCase{1.0f, 4.0f, 0.25f},
                                           DistanceCase{1.0f, 10.0f, 0.1f}, DistanceCase{1.0f, 50.0f, 0.1f},
                                           DistanceCase{0.5f, 4.0f, 0.625f},
                                           DistanceCase{0.0f, 50.0f, 1.0f}));

TEST(Attenuation, DistanceIsMeasuredFromTheListenerThatMoves) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f), {0.0f, 0.0f, 4.0f});
    s.spatialBlend = 1.0f;
    scene.listener->transform().setPosition({0.0f, 0.0f, 2.0f});
    EXPECT_NEAR(scene.audio().heard(s).left, 0.5f, 1e-5f);
}

TEST(Attenuation, SourceToTheListenersRightIsHeardOnTheRight) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f), {1.0f, 0.0f, 0.0f});
    s.spatialBlend = 1.0f;
    engine::AudibleSource heard = scene.audio().heard(s);
    EXPECT_FLOAT_EQ(heard.right, 1.0f);
    EXPECT_FLOAT_EQ(heard.left, 0.0f);
    scene.listener->transform().setRotation(platform::Quaternion::euler(0.0f, 180.0f, 0.0f));
    heard = scene.audio().heard(s);
    EXPECT_NEAR(heard.left, 1.0f, 1e-5f) << "turned around, the source is on the left";
    EXPECT_NEAR(heard.right, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace skraal::test
