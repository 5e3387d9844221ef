/*
 * Checks that the voices on a sound device follow the audio sources of the game. A RecordingDevice
 * stands in for the hardware and writes what it is asked into a DeviceRecord that the test shares.
 * The usual course is to change a source or the listener, step a frame so that the output passes
 * the change on, and then read the record. The record also works the other way: by setting
 * connected or freeVoices a test makes the device fail or fill up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/DeviceOutput.h"
#include "platform/GameObject.h"
#include "tests/engine/audio/AudioTestScene.h"
#include "tests/engine/audio/RecordingDevice.h"

namespace skraal::test {
namespace {

// A scene playing on a recording device.
struct DeviceScene {
    // Members are initialised in the order they are declared, so record must stay above scene,
    // whose device is built from it. The device itself is moved into the scene; the shared record
    // is what the test keeps hold of.
    DeviceScene()
        : record(std::make_shared<DeviceRecord>()), scene(std::make_unique<RecordingDevice>(record)) {}
    // The record knows buffers and not clips, hence the two lookups. A restart replaces the voice,
    // so ask again after stepping the game and do not keep the pointer.
    const RecordedVoice* voiceOf(const platform::AudioClip& clip) const {
        return record->playing(record->bufferOf(clip));
    }
    std::shared_ptr<DeviceRecord> record;
    AudioTestScene scene;
};

TEST(DeviceOutput, PlayStartsAVoiceWhereTheSourceIsInItsClip) {
    DeviceScene d;
    auto& clip = d.scene.clip(1.0f);
    auto& s = d.scene.source(&clip);
    d.scene.game.frames(1);
    EXPECT_TRUE(d.record->voices.empty()) << "nothing plays yet";
    s.play();
    d.scene.game.frames(10);
    const RecordedVoice* voice = d.voiceOf(clip);
    ASSERT_NE(voice, nullptr);
    // Still 0 after 10 frames, because the offset is where the voice was started and not where it
    // has got to.
    EXPECT_FLOAT_EQ(voice->offset, 0.0f);
    s.setTime(0.5f);
    d.scene.game.frames(1);
    ASSERT_EQ(d.record->voices.size(), 1u) << "a jump starts the voice over";
    EXPECT_FLOAT_EQ(d.voiceOf(clip)->offset, 0.5f);
    s.play();
    d.scene.game.frames(1);
    ASSERT_EQ(d.record->voices.size(), 1u);
    EXPECT_FLOAT_EQ(d.voiceOf(clip)->offset, 0.0f) << "playing again starts from the beginning";
    // 70 frames are about 1.17 s, enough to run past the end of the 1 s clip.
    d.scene.game.frames(70);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(d.record->voices.empty()) << "the clip is over and so is its voice";
}

TEST(DeviceOutput, OneShotsGetVoicesOfTheirOwnAndStopEndsThemAll) {
    DeviceScene d;
    auto& shot = d.scene.clip(0.5f);
    auto& s = d.scene.source(&d.scene.clip(2.0f));
    s.volume = 0.5f;
    s.play();
    s.playOneShot(&shot, 0.8f);
    d.scene.game.frames(1);
    s.playOneShot(&shot);
    d.scene.game.frames(1);
    ASSERT_EQ(d.record->voices.size(), 3u);
    std::vector<float> gains;
    for (const auto& [id, voice] : d.record->voices) gains.push_back(voice.settings.gain);
    // The clip plays at the source's volume of 0.5, the first one-shot at 0.5 times 0.8 and the
    // second at 0.5 times the default scale of 1. The exact comparison of floats works because
    // halving 0.8f changes just its exponent and gives 0.4f without rounding.
    EXPECT_EQ(gains, (std::vector<float>{0.5f, 0.4f, 0.5f}));
    s.stop();
    d.scene.game.frames(1);
    EXPECT_TRUE(d.record->voices.empty());
}

TEST(DeviceOutput, SourceAndListenerPausesHoldVoices) {
    DeviceScene d;
    auto& clip = d.scene.clip(2.0f);
    auto& s = d.scene.source(&clip);
    s.play();
    d.scene.game.frames(1);
    s.pause();
    d.scene.game.frames(1);
    // A paused source keeps its voice on the device, held; ending it would lose the place to
    // resume from.
    ASSERT_NE(d.voiceOf(clip), nullptr);
    EXPECT_TRUE(d.voiceOf(clip)->held);
    s.unPause();
    d.scene.game.frames(1);
    EXPECT_FALSE(d.voiceOf(clip)->held);
    d.scene.audio().setListenerPaused(true);
    d.scene.game.frames(1);
    EXPECT_TRUE(d.voiceOf(clip)->held);

    auto& later = d.scene.clip(1.0f);
    auto& other = d.scene.source(&later);
    other.play();
    d.scene.game.frames(5);
    // A buffer of 0 means that the clip has not even been loaded.
    EXPECT_EQ(d.record->bufferOf(later), 0u) << "a sound started during the pause waits for its end";
    d.scene.audio().setListenerPaused(false);
    d.scene.game.frames(1);
    EXPECT_FALSE(d.voiceOf(clip)->held);
    ASSERT_NE(d.voiceOf(later), nullptr);
    // The 5 frames spent waiting did not move the source on, so the sound is heard from its
    // beginning.
    EXPECT_FLOAT_EQ(d.voiceOf(later)->offset, 0.0f);
}

TEST(DeviceOutput, PitchZeroHoldsTheVoice) {
    DeviceScene d;
    auto& clip = d.scene.clip(2.0f);
    auto& s = d.scene.source(&clip);
    s.play();
    d.scene.game.frames(1);
    s.pitch = 0.0f;
    d.scene.game.frames(1);
    // Pitch 0 reaches the device as a hold, like a pause, although the source itself still counts
    // as playing.
    EXPECT_TRUE(d.voiceOf(clip)->held);
    s.pitch = 1.5f;
    d.scene.game.frames(1);
    EXPECT_FALSE(d.voiceOf(clip)->held);
    EXPECT_FLOAT_EQ(d.voiceOf(clip)->settings.pitch, 1.5f);
}

TEST(DeviceOutput, SettingsFollowTheSourceAndTheListenerEveryFrame) {
    DeviceScene d;
    auto& clip = d.scene.clip(2.0f);
    auto& s = d.scene.source(&clip, {0.0f, 0.0f, 4.0f});
    s.spatialBlend = 1.0f;
    s.play();
    d.scene.game.frames(1);
    // The z axis is mirrored on the way to the device: the game looks along positive z, while
    // OpenAL's default listener looks along negative z. x and y pass through unchanged.
    EXPECT_EQ(d.voiceOf(clip)->settings.position, (platform::Vector3{0.0f, 0.0f, -4.0f}));
    s.transform().setPosition({2.0f, 0.0f, 0.0f});
    s.volume = 0.25f;
    s.loop = true;
    d.scene.listener->transform().setPosition({0.0f, 1.0f, 0.0f});
    d.scene.audio().setListenerVolume(0.5f);
    d.scene.game.frames(1);
    const RecordedVoice& voice = *d.voiceOf(clip);
    // The position stays in world coordinates. The listener has moved up by 1, and that shows in
    // the listener's own position below, not as an offset here.
    EXPECT_EQ(voice.settings.position, (platform::Vector3{2.0f, 0.0f, 0.0f}));
    // The listener volume of 0.5 is not multiplied in; it goes to the device once, as the
    // listener's gain, and would otherwise count twice.
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.25f);
    EXPECT_TRUE(voice.settings.looping);
    EXPECT_EQ(d.record->listener.position, (platform::Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(d.record->listener.gain, 0.5f);
}

TEST(DeviceOutput, BlendedSourceIsAFlatAndAPositionedVoice) {
    DeviceScene d;
    auto& s = d.scene.source(&d.scene.clip(2.0f), {5.0f, 0.0f, 0.0f});
    s.spatialBlend = 0.5f;
    s.play();
    d.scene.game.frames(1);
    ASSERT_EQ(d.record->voices.size(), 2u);
    // Comparing the two flags shows that there is one voice of each kind without relying on which
    // was started first.
    EXPECT_NE(d.record->voices.begin()->second.settings.positioned,
              std::next(d.record->voices.begin())->second.settings.positioned);
    s.spatialBlend = 0.0f;
    d.scene.game.frames(1);
    ASSERT_EQ(d.record->voices.size(), 1u) << "made flat, the positioned voice ends";
    EXPECT_FALSE(d.record->voices.begin()->second.settings.positioned);
}

TEST(DeviceOutput, DisabledOrDestroyedSourcesEndTheirVoicesAtOnce) {
    DeviceScene d;
    auto& first = d.scene.source(&d.scene.clip(2.0f));
    auto& second = d.scene.source(&d.scene.clip(2.0f));
    first.play();
    second.play();
    d.scene.game.frames(1);
    ASSERT_EQ(d.record->voices.size(), 2u);
    // No frame is stepped before the check: disabling has to end the voice by itself. The
    // destroyed source below is given a frame.
    first.setEnabled(false);
    EXPECT_EQ(d.record->voices.size(), 1u);
    d.scene.world().destroy(second.gameObject());
    d.scene.game.frames(1);
    EXPECT_TRUE(d.record->voices.empty());
}

// Clips are synthesised the first time a device plays them, once; a silent run never makes them.
TEST(DeviceOutput, ClipsAreMadeWhenFirstPlayedAndLoadedOnce) {
    // Counts across both scenes below, so the silent run must leave it at 0 for the later checks
    // to mean anything.
    int made = 0;
    auto lazy = [&made] {
        return std::make_unique<platform::AudioClip>(1000, 500, [&made] {
            ++made;
            return std::vector<float>(500, 0.25f);
        });
    };
    {
        AudioTestScene silent;
        auto& s = silent.source(&silent.add(lazy()));
        s.play();
        silent.game.frames(10);
        EXPECT_EQ(made, 0);
    }
    DeviceScene d;
    auto& clip = d.scene.add(lazy());
    auto& s = d.scene.source(&clip);
    d.scene.game.frames(1);
    EXPECT_EQ(made, 0);
    s.play();
    d.scene.game.frames(1);
    // A one-shot and a restart of the same clip need new voices, but they share the buffer that is
    // already loaded.
    s.playOneShot(&clip);
    s.play();
    d.scene.game.frames(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(d.record->loaded.size(), 1u);
}

TEST(DeviceOutput, LostDeviceLeavesTheGamePlayingSilently) {
    DeviceScene d;
    auto& s = d.scene.source(&d.scene.clip(0.5f));
    s.play();
    d.scene.game.frames(5);
    d.record->connected = false;
    d.scene.game.frames(5);
    // Taken after the loss has been noticed, so later calls of any kind would show up as a
    // difference.
    const int calls = d.record->calls;
    s.playOneShot(&d.scene.clip(0.2f));
    // 5 + 5 + 20 frames add up to the clip's 0.5 s. The one-shot of 0.2 s is over after 12 of the
    // last 20, so it does not keep the source playing.
    d.scene.game.frames(20);
    EXPECT_EQ(d.record->calls, calls) << "nothing more is asked of a lost device";
    EXPECT_EQ(d.scene.game.log().count("the sound device was lost, playing silently"), 1u);
    EXPECT_FALSE(s.isPlaying()) << "the clip still ends on time";
    // The output object stays in place after the loss and has just let go of its device and
    // voices.
    auto* output = dynamic_cast<engine::DeviceOutput*>(d.scene.audio().output());
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->hasDevice());
    EXPECT_EQ(output->voiceCount(), 0u);
}

TEST(DeviceOutput, AFullDeviceDropsSoundsWithOneWarning) {
    DeviceScene d;
    // The clip and two one-shots compete for a single voice.
    d.record->freeVoices = 1;
    auto& s = d.scene.source(&d.scene.clip(2.0f));
    s.play();
    s.playOneShot(&d.scene.clip(1.0f));
    s.playOneShot(&d.scene.clip(1.0f));
    d.scene.game.frames(3);
    EXPECT_EQ(d.record->voices.size(), 1u);
    // Two sounds go without a voice and three frames pass, and still the log gets one line.
    EXPECT_EQ(d.scene.game.log().count("the sound device has no free voice; some sounds go unheard"), 1u);
    EXPECT_TRUE(s.isPlaying());
}

}  // namespace
}  // namespace skraal::test
