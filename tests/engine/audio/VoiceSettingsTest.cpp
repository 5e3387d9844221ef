/*
 * Checks how a source's fields and the listener's transform become the plain numbers a sound
 * device is given, by calling the conversion functions directly, without a device of its own
 * making or a frame being run. A source is first split into layers, flat, positioned or both, and
 * each layer then gets its own settings. The tables cover the gain, the blend and the pitch; the
 * single tests cover distances, the listener and the change from the game's axes to the device's,
 * where z is mirrored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/VoiceSettings.h"
#include "platform/GameObject.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace skraal::test {
namespace {

using engine::VoiceLayer;

// The expected gain of each layer. -1 can stand for a missing voice because no case expects a real
// gain below 0.
struct BlendCase {
    const char* what;
    float spatialBlend;
    float flatGain;        // -1: no flat voice
    float positionedGain;  // -1: no positioned voice
};

void PrintTo(const BlendCase& c, std::ostream* out) {
    *out << c.what;
}

class SpatialBlend : public ::testing::TestWithParam<BlendCase> {};

// A source between flat and positioned is two voices whose gains add up to its volume.
TEST_P(SpatialBlend, CrossfadesAFlatAndAPositionedVoice) {
    const BlendCase& c = GetParam();
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f), {3.0f, 0.0f, 0.0f});
    s.spatialBlend = c.spatialBlend;
    s.volume = 0.8f;
    // Both start at the mark for "no voice", so a layer that layersOf leaves out keeps -1 and one
    // that it adds without need is noticed.
    float flat = -1.0f;
    float positioned = -1.0f;
    for (const VoiceLayer layer : engine::layersOf(s.spatialBlend)) {
        const engine::VoiceSettings v = engine::voiceSettings(s, layer);
        EXPECT_EQ(v.positioned, layer == VoiceLayer::Positioned) << c.what;
        (layer == VoiceLayer::Flat ? flat : positioned) = v.gain;
    }
    EXPECT_FLOAT_EQ(flat, c.flatGain) << c.what;
    EXPECT_FLOAT_EQ(positioned, c.positionedGain) << c.what;
}

// The gains share the volume linearly: at a blend of 0.25 and a volume of 0.8 the positioned voice
// gets 0.2 and the flat one 0.6. At or beyond either end there is one voice with the full 0.8, not
// a second one at gain 0.
INSTANTIATE_TEST_SUITE_P(Cases, SpatialBlend,
                         ::testing::Values(BlendCase{"flat", 0.0f, 0.8f, -1.0f},
                                           BlendCase{"below 0 counts as flat", -2.0f, 0.8f, -1.0f},
                                           BlendCase{"positioned", 1.0f, -1.0f, 0.8f},
                                           BlendCase{"above 1 counts as positioned", 3.0f, -1.0f, 0.8f},
                                           BlendCase{"a quarter positioned", 0.25f, 0.6f, 0.2f}));

TEST(VoiceSettings, PositionedVoiceFallsOffAsTheSourceDeclares) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f), {1.0f, 2.0f, 3.0f});
    s.spatialBlend = 1.0f;
    s.minDistance = 2.5f;
    s.maxDistance = 40.0f;
    const engine::VoiceSettings v = engine::voiceSettings(s, VoiceLayer::Positioned);
    EXPECT_FLOAT_EQ(v.referenceDistance, 2.5f);
    EXPECT_FLOAT_EQ(v.maxDistance, 40.0f);
    EXPECT_FLOAT_EQ(v.rolloff, 1.0f) << "inverse distance: minDistance / distance";
    EXPECT_EQ(v.position, (platform::Vector3{1.0f, 2.0f, -3.0f})) << "z is mirrored for the device";

    // The same source, still fully positioned, is asked for its flat layer: the layer passed in
    // decides, not the source's blend.
    const engine::VoiceSettings flat = engine::voiceSettings(s, VoiceLayer::Flat);
    EXPECT_FALSE(flat.positioned);
    EXPECT_FLOAT_EQ(flat.rolloff, 0.0f) << "a flat voice is as loud everywhere";
    EXPECT_EQ(flat.position, platform::Vector3{}) << "at the listener";
}

// A nearest distance of 0 and a farthest one below 0 must still give a positive reference distance
// and a maximum that is not below it. The test fixes this relation only, not which numbers are
// chosen.
TEST(VoiceSettings, DistancesTheDeviceCannotTakeAreMadeSafe) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f));
    s.minDistance = 0.0f;
    s.maxDistance = -5.0f;
    const engine::VoiceSettings v = engine::voiceSettings(s, VoiceLayer::Positioned);
    EXPECT_GT(v.referenceDistance, 0.0f);
    EXPECT_GE(v.maxDistance, v.referenceDistance);
}

// The three factors, the mute switch and the gain they should give together.
struct GainCase {
    const char* what;
    float volume;
    float playerVolume;
    float volumeScale;
    bool mute;
    float gain;
};

void PrintTo(const GainCase& c, std::ostream* out) {
    *out << c.what;
}

class VoiceGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(VoiceGain, MultipliesTheDesignedVolumeThePlayersAndTheOneShots) {
    const GainCase& c = GetParam();
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f));
    s.volume = c.volume;
    s.playerVolume = c.playerVolume;
    s.mute = c.mute;
    // The scale is an argument and not a field of the source, as it belongs to a single one-shot.
    EXPECT_FLOAT_EQ(engine::voiceSettings(s, VoiceLayer::Flat, c.volumeScale).gain, c.gain) << c.what;
}

// The factors multiply: 0.5 * 0.4 * 0.5 gives 0.1. The player's volume is held at 1 before that,
// so 2.0 leaves the designed 0.5 as it is, and a negative scale gives 0 and not a negative gain.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceGain,
    ::testing::Values(GainCase{"as designed", 0.5f, 1.0f, 1.0f, false, 0.5f},
                      GainCase{"the player's setting", 0.5f, 0.4f, 1.0f, false, 0.2f},
                      GainCase{"a one-shot's scale", 0.5f, 0.4f, 0.5f, false, 0.1f},
                      GainCase{"player's above 1 is held at 1", 0.5f, 2.0f, 1.0f, false, 0.5f},
                      GainCase{"negative scale is silence", 1.0f, 1.0f, -1.0f, false, 0.0f},
                      GainCase{"muted", 1.0f, 1.0f, 1.0f, true, 0.0f}));

// The source's pitch, whether its voice is to be held, and the pitch the device is told.
struct PitchCase {
    float pitch;
    bool held;
    float told;
};

void PrintTo(const PitchCase& c, std::ostream* out) {
    *out << "pitch " << c.pitch;
}

class VoicePitch : public ::testing::TestWithParam<PitchCase> {};

// The device refuses a pitch of 0: a source that holds still has its voice held instead.
TEST_P(VoicePitch, IsToldOrHeld) {
    const PitchCase& c = GetParam();
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f));
    s.pitch = c.pitch;
    s.loop = true;
    const engine::VoiceSettings v = engine::voiceSettings(s, VoiceLayer::Flat);
    EXPECT_EQ(v.held, c.held);
    EXPECT_FLOAT_EQ(v.pitch, c.told);
    EXPECT_TRUE(v.looping);
}

// Pitches above 0 pass unchanged. 0 and -1 both hold the voice and tell the device 1, a value it
// accepts; a negative pitch is not played backwards.
INSTANTIATE_TEST_SUITE_P(Cases, VoicePitch,
                         ::testing::Values(PitchCase{1.0f, false, 1.0f}, PitchCase{2.0f, false, 2.0f},
                                           PitchCase{0.5f, false, 0.5f}, PitchCase{0.0f, true, 1.0f},
                                           PitchCase{-1.0f, true, 1.0f}));

// The quarter turn makes the listener face +x, where mirroring z changes nothing in the direction.
// Only the unturned listener further down, facing the game's +z, shows that the direction is
// mirrored as well as the position.
TEST(ListenerSettings, FollowTheEarAndItsVolume) {
    AudioTestScene scene;
    platform::Transform& ear = scene.listener->transform();
    ear.setPosition({1.0f, 2.0f, 3.0f});
    ear.setRotation(platform::Quaternion::euler(0.0f, 90.0f, 0.0f));  // facing +x
    engine::ListenerSettings l = engine::listenerSettings(&ear, 0.5f, false);
    EXPECT_FLOAT_EQ(l.gain, 0.5f);
    EXPECT_EQ(l.position, (platform::Vector3{1.0f, 2.0f, -3.0f}));
    EXPECT_NEAR(l.forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(l.forward.z, 0.0f, 1e-5f);
    EXPECT_NEAR(l.up.y, 1.0f, 1e-5f);

    ear.setRotation(platform::Quaternion::identity());
    l = engine::listenerSettings(&ear, 0.5f, false);
    EXPECT_NEAR(l.forward.z, -1.0f, 1e-5f) << "the game's forward is the device's -z";
    EXPECT_FLOAT_EQ(engine::listenerSettings(&ear, 0.5f, true).gain, 0.0f) << "muted";
    // A null transform is allowed and means silence, even with the volume at 1.
    EXPECT_FLOAT_EQ(engine::listenerSettings(nullptr, 1.0f, false).gain, 0.0f) << "no listener";
}

}  // namespace
}  // namespace skraal::test
