// Reverb zones: the listener hears the echo of the room it is in. The zone is the audio service's state
// (kept by the silent backend too); the device is told only when it changes, and the loopback device lets
// the echo be measured.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/ReverbSettings.h"
#include "engine/runtime/ObjectFileLoader.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Reflection.h"
#include "tests/engine/audio/AudioTestScene.h"
#include "tests/engine/audio/RecordingDevice.h"

namespace skraal::test {
namespace {

// Puts a box-shaped zone into the scene's world, centred on the given point. The size is the full
// extent and not the half: a size of 4 around x = 10 reaches from 8 to 12. The world keeps the
// object, so the returned reference is good only as long as the scene.
platform::AudioReverbZone& zone(AudioTestScene& scene, platform::Vector3 at, platform::Vector3 size,
                                platform::ReverbPreset preset = platform::ReverbPreset::Room) {
    platform::GameObject& object = scene.world().createObject("Room");
    object.transform().setPosition(at);
    auto& z = object.addComponent<platform::AudioReverbZone>();
    z.size = size;
    z.preset = preset;
    return z;
}

// Runs one frame after the move, so that the audio service has seen the new position before a test
// asks which zone holds the listener. A test that changes a zone instead has to run that frame
// itself.
void walkTo(AudioTestScene& scene, platform::Vector3 where) {
    scene.listener->transform().setPosition(where);
    scene.game.frames(1);
}

// The room covers x from 8 to 12, y from 0 to 3 and z from -2 to 2. The listener is outside at x =
// 0, inside at 11.5 and outside again at 12.5, so a zone that took its size for a half extent
// would fail the third check.
TEST(ReverbZone, SwitchesOnEnteringAndOffLeaving) {
    AudioTestScene scene;
    auto& room = zone(scene, {10, 1.5f, 0}, {4, 3, 4});
    walkTo(scene, {0, 1.5f, 0});
    EXPECT_EQ(scene.audio().listenerReverbZone(), nullptr) << "outdoors";
    walkTo(scene, {11.5f, 1.5f, 1});
    EXPECT_EQ(scene.audio().listenerReverbZone(), &room) << "inside";
    walkTo(scene, {12.5f, 1.5f, 0});
    EXPECT_EQ(scene.audio().listenerReverbZone(), nullptr) << "past the far wall";
    // Back inside first, so that the null that follows can only come from switching the object
    // off.
    walkTo(scene, {10, 1.5f, 0});
    room.gameObject().setActive(false);
    scene.game.frames(1);
    EXPECT_EQ(scene.audio().listenerReverbZone(), nullptr) << "a zone switched off holds no one";
}

// The box is 10 long in its own x and 2 deep in its own z. After a quarter turn about y it reaches
// 5 along the world's z and only 1 along x, so (0, 0, 4) is inside and (4, 0, 0) is not. Without
// the turn both answers would be the other way round.
TEST(ReverbZone, FollowsTheZonesTurnAndSize) {
    AudioTestScene scene;
    auto& hall = zone(scene, {0, 0, 0}, {10, 4, 2});
    hall.transform().setRotation(platform::Quaternion::euler(0, 90, 0));
    walkTo(scene, {0, 0, 4});
    EXPECT_EQ(scene.audio().listenerReverbZone(), &hall) << "turned, its length runs along z";
    walkTo(scene, {4, 0, 0});
    EXPECT_EQ(scene.audio().listenerReverbZone(), nullptr);
}

// The first zone covers x from -3 to 3 and the second from -1 to 5, so the listener at x = 2 is in
// both. It stands at the very centre of the second, yet the first one made holds it: nearness does
// not decide.
TEST(ReverbZone, WhereZonesOverlapTheFirstEnabledHolds) {
    AudioTestScene scene;
    auto& first = zone(scene, {0, 0, 0}, {6, 6, 6});
    auto& second = zone(scene, {2, 0, 0}, {6, 6, 6}, platform::ReverbPreset::Storeroom);
    walkTo(scene, {2, 0, 0});
    EXPECT_EQ(scene.audio().listenerReverbZone(), &first);
    // Here only the component is disabled and its object stays active; that alone must hand the
    // listener on to the next zone.
    first.setEnabled(false);
    scene.game.frames(1);
    EXPECT_EQ(scene.audio().listenerReverbZone(), &second);
}

// The recording device counts each setReverb call, with a reverb or with null, so the count shows
// how often the service spoke and not just what it said last. The record is shared because the
// device itself moves into the scene.
TEST(ReverbZone, TheDeviceIsToldOnlyOfChanges) {
    auto record = std::make_shared<DeviceRecord>();
    AudioTestScene scene(std::make_unique<RecordingDevice>(record));
    auto& store = zone(scene, {0, 0, 0}, {4, 4, 4}, platform::ReverbPreset::Storeroom);
    store.mix = {0.25f};
    walkTo(scene, {10, 0, 0});
    EXPECT_EQ(record->reverbChanges, 0) << "outdoors from the start: nothing to tell";
    walkTo(scene, {0, 0, 0});
    // Five more frames without moving: a service that repeated the reverb every frame would bring
    // the count to 6.
    scene.game.frames(5);
    ASSERT_TRUE(record->reverb.has_value());
    EXPECT_EQ(*record->reverb, engine::reverbSettings(store));
    EXPECT_FLOAT_EQ(record->reverb->mix, 0.25f);
    EXPECT_EQ(record->reverbChanges, 1) << "once on entering, not every frame inside";
    walkTo(scene, {10, 0, 0});
    // Leaving reaches the device as a null reverb, which the record keeps as an empty optional.
    // That is the second and last change.
    EXPECT_FALSE(record->reverb.has_value());
    EXPECT_EQ(record->reverbChanges, 2);
}

// Compares the settings worked out from the zones directly, so no frame has to run and it does not
// matter where the zones lie.
TEST(ReverbZone, PresetsSoundDifferent) {
    AudioTestScene scene;
    auto& room = zone(scene, {}, {1, 1, 1}, platform::ReverbPreset::Room);
    auto& store = zone(scene, {}, {1, 1, 1}, platform::ReverbPreset::Storeroom);
    EXPECT_LT(engine::reverbSettings(room).decayTime, engine::reverbSettings(store).decayTime)
        << "bare walls ring longer than a furnished room";
}

// One setting to refuse: the component is a whole JSON object that is pasted into a scene, and the
// reason is a piece of text the error has to contain.
struct RefusedCase {
    const char* name;
    const char* component;
    const char* reason;
};

// GoogleTest finds this by the type's namespace, so it has to stay beside the struct. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedSoundSetting : public ::testing::TestWithParam<RefusedCase> {};

// A sound setting a player could never hear right is refused at load, with the file and the reason.
TEST_P(RefusedSoundSetting, NamesTheFileAndTheReason) {
    TestContext game;
    platform::ObjectFileLoader loader(game.world(), game.context().assets());
    // The scene has a single object with a single component, which is why each case can expect the
    // same path, objects[0].components[0], in its message.
    const std::string text =
        std::string(R"({"objects": [{"name": "Room", "components": [)") + GetParam().component + "]}]}";
    try {
        loader.loadSceneText(text, "Sounds.json");
        // Records the failure without throwing, so the catch below does not see it and the check
        // of the world still runs.
        ADD_FAILURE() << "accepted";
    } catch (const platform::ContentError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test. The closing dot requires the path to go on below the component.
        EXPECT_EQ(message.rfind("Sounds.json: objects[0].components[0].", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
    // A refused scene must leave nothing behind, not even the object whose component was at fault.
    EXPECT_TRUE(game.world().objects().empty());
}

// The mix is tried on both sides of its range. The "Lava" entry also has too few sounds, but the
// message must name the surface; "OneFootstep" uses a known surface, so that only the count can be
// the reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSoundSetting,
    ::testing::Values(
        RefusedCase{"MixAboveOne", R"({"class": "AudioReverbZone", "mix": 1.5})", "a number from 0 to 1"},
        RefusedCase{"NegativeMix", R"({"class": "AudioReverbZone", "mix": -0.1})", "a number from 0 to 1"},
        RefusedCase{"UnknownPreset", R"({"class": "AudioReverbZone", "preset": "Cathedral"})",
                    "one of Room, Storeroom"},
        RefusedCase{"UnknownRolloff", R"({"class": "AudioSource", "rolloffMode": "Steep"})",
                    "one of Logarithmic, Linear"},
        RefusedCase{"ShortStride", R"({"class": "CreatureSounds", "strideLength": 0})",
                    "a number from 0.1 to 10"},
        RefusedCase{"LoudStep", R"({"class": "CreatureSounds", "stepVolume": 2})", "a number from 0 to 1"},
        RefusedCase{
            "UnknownGround",
            R"({"class": "SurfaceFootsteps", "surfaces": [{"surface": "Lava", "footstepsounds": []}]})",
            "one of Sand, Grass, Wood, Metal, Concrete, Water"},
        RefusedCase{"OneFootstep",
                    R"({"class": "SurfaceFootsteps", "surfaces": [{"surface": "Sand",
                        "footstepsounds": ["sfx/footstep_sand_01"]}]})",
                    "a surface with at least two footstep sounds"},
        RefusedCase{"SlowPanic", R"({"class": "HeartbeatDread", "panicRate": 0.5})",
                    "a number from 1 to 4"}));

// On the loopback device: a click in the room rings on after it ends; outdoors it stops dead.
class ReverbLoopback : public ::testing::Test {
  protected:
    static constexpr int kRate = 44100;
    void SetUp() override {
        std::string why;
        // Skipping inside SetUp also skips the test body, so the body may use the scene and the
        // device without checking them for null.
        auto device = engine::OpenAlDevice::openLoopback(kRate, why);
        if (!device) GTEST_SKIP() << why;
        if (!device->hasReverb()) GTEST_SKIP() << "this OpenAL has no effects extension";
        // Taken before the device is moved into the scene. The scene owns it from then on, so this
        // pointer is good only while scene_ lives.
        device_ = device.get();
        scene_ = std::make_unique<AudioTestScene>(std::move(device));
        std::vector<float> click(kRate / 50, 0.0f);
        // The sign flips every 20 samples, which makes a square wave of 44100 / 40, about 1100 Hz.
        // The 882 samples last 0.02 s.
        for (std::size_t i = 0; i < click.size(); ++i) click[i] = (i / 20) % 2 ? 0.8f : -0.8f;
        click_ = &scene_->add(std::make_unique<platform::AudioClip>(kRate, click));
    }

    // The level of what is heard from 0.1 s to 0.3 s after a click 2 m ahead (which lasts 0.02 s).
    float tailAfterClick() {
        // Placed relative to the listener, so the distance, and with it the direct sound, is the
        // same wherever the listener has walked.
        auto& s =
            scene_->source(click_, scene_->listener->transform().position() + platform::Vector3{0, 0, 2});
        s.spatialBlend = 1.0f;
        scene_->game.frames(1);
        s.play();
        scene_->game.frames(1);
        // Two channels interleaved: 0.3 s is 26460 floats. The sum below starts at float 8820,
        // which is 0.1 s in and well after the click, so only what rings on is counted.
        std::vector<float> out(2 * kRate * 3 / 10);
        device_->render(out);
        double sum = 0.0;
        for (std::size_t i = 2 * kRate / 10; i < out.size(); ++i) sum += out[i] * out[i];
        // Each call adds a source of its own; switching this one off keeps it out of the next
        // measure.
        s.gameObject().setActive(false);
        // Let the echo die away before the next measure.
        std::vector<float> rest(2 * kRate * 2);
        device_->render(rest);
        return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size() - 2 * kRate / 10)));
    }

    engine::OpenAlDevice* device_ = nullptr;
    std::unique_ptr<AudioTestScene> scene_;
    platform::AudioClip* click_ = nullptr;
};

// Measures outside, inside and outside again; the last one would catch a reverb that stays on
// after the listener has left. The two limits lie a factor of ten apart, so a faint remainder
// cannot pass for an echo.
TEST_F(ReverbLoopback, AClickRingsOnInsideAndStopsOutside) {
    zone(*scene_, {0, 0, 0}, {8, 4, 8}, platform::ReverbPreset::Storeroom).mix = {1.0f};
    walkTo(*scene_, {30, 0, 0});
    const float outdoors = tailAfterClick();
    walkTo(*scene_, {0, 0, 0});
    const float indoors = tailAfterClick();
    EXPECT_LT(outdoors, 1e-4f);
    EXPECT_GT(indoors, 1e-3f);
    walkTo(*scene_, {30, 0, 0});
    EXPECT_LT(tailAfterClick(), 1e-4f) << "dry again after leaving";
}

}  // namespace
}  // namespace skraal::test
