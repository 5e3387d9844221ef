/*
 * Checks the listener's half of loudness: its volume, its mute and which listener is the ear.
 * Nothing is rendered or measured; heard() multiplies the gains that listenerSettings and
 * voiceSettings work out from the scene as it stands. The tests therefore change a setting and ask
 * again, and step the game just where playback or a destroyed object needs it.
 */
#include <gtest/gtest.h>

#include "engine/audio/VoiceSettings.h"
#include "platform/GameObject.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace skraal::test {
namespace {

// What the listener hears of a flat source: the device's listener gain times the voice's gain.
float heard(AudioTestScene& scene, const platform::AudioSource& source) {
    const engine::AudioFrame frame = scene.audio().frame();
    return engine::listenerSettings(frame.ear, frame.volume, frame.muted).gain *
           engine::voiceSettings(source, engine::VoiceLayer::Flat).gain;
}

struct VolumeCase {
    const char* what;
    float listenerVolume;
    bool listenerMuted;
    float sourceVolume;
    bool sourceMuted;
    float heard;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VolumeCase.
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
    EXPECT_FLOAT_EQ(heard(scene, s), c.heard) << c.what;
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
    // 6 frames of 1/60 s make the 0.1 s expected below.
    scene.game.frames(6);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f) << "mute silences; it does not hold playback";
}

TEST(AudioListenerState, NothingIsHeardWithoutAnEnabledListener) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f));
    scene.listener->setEnabled(false);
    EXPECT_EQ(scene.audio().frame().ear, nullptr);
    // The source's own gain is still 1; the null ear is what brings the product to 0.
    EXPECT_FLOAT_EQ(heard(scene, s), 0.0f);
    auto& second = scene.world().createObject("Security camera").addComponent<platform::AudioListener>();
    EXPECT_EQ(scene.audio().frame().ear, &second.transform()) << "another listener takes over";
    EXPECT_FLOAT_EQ(heard(scene, s), 1.0f);
    // The first listener is still disabled, so once this one is gone there is no ear left.
    scene.world().destroy(second.gameObject());
    scene.game.frames(1);
    EXPECT_FLOAT_EQ(heard(scene, s), 0.0f);
}

}  // namespace
}  // namespace skraal::test
