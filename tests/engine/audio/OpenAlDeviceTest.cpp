#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/InstallAudio.h"
#include "engine/audio/OpenAlDevice.h"
#include "platform/GameObject.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace skraal::test {
namespace {

constexpr int kRate = 44100;

// Both ears of the loopback device over a stretch of what it plays.
struct Levels {
    float left = 0.0f;
    float right = 0.0f;
};

// The game on OpenAL's loopback device, which renders into memory: what a player would hear, measured.
class Loopback : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        auto device = engine::OpenAlDevice::openLoopback(kRate, why);
        if (!device) GTEST_SKIP() << why;
        device_ = device.get();
        scene_ = std::make_unique<AudioTestScene>(std::move(device));
    }

    // A looping 441 Hz tone of amplitude 0.5, playing at a position.
    platform::AudioSource& tone(platform::Vector3 position, float spatialBlend = 1.0f) {
        std::vector<float> samples(kRate);
        for (int i = 0; i < kRate; ++i)
            samples[static_cast<std::size_t>(i)] =
                0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 441.0f * static_cast<float>(i) / kRate);
        auto& s =
            scene_->source(&scene_->add(std::make_unique<platform::AudioClip>(kRate, samples)), position);
        s.spatialBlend = spatialBlend;
        s.loop = true;
        s.play();
        return s;
    }

    // The root mean square of each ear over 0.1 s, after the device has settled on the new settings.
    Levels levels() {
        scene_->game.frames(1);
        std::vector<float> out(2 * 4096);
        device_->render(out);  // gains glide to their new values over the first few hundred frames
        out.assign(2 * kRate / 10, 0.0f);
        device_->render(out);
        Levels l;
        for (std::size_t i = 0; i < out.size(); i += 2) {
            l.left += out[i] * out[i];
            l.right += out[i + 1] * out[i + 1];
        }
        const auto frames = static_cast<float>(out.size() / 2);
        return {std::sqrt(l.left / frames), std::sqrt(l.right / frames)};
    }

    engine::OpenAlDevice* device_ = nullptr;
    std::unique_ptr<AudioTestScene> scene_;
};

TEST_F(Loopback, ASourceOnTheRightIsHeardOnTheRight) {
    auto& s = tone({2.0f, 0.0f, 0.0f});
    Levels l = levels();
    EXPECT_GT(l.right, 0.05f);
    EXPECT_GT(l.right, 4.0f * l.left);
    s.transform().setPosition({-2.0f, 0.0f, 0.0f});
    l = levels();
    EXPECT_GT(l.left, 4.0f * l.right) << "moved to the left";
    scene_->listener->transform().setRotation(platform::Quaternion::euler(0.0f, 180.0f, 0.0f));
    l = levels();
    EXPECT_GT(l.right, 4.0f * l.left) << "turned around, the listener has it on the right again";
}

struct DistanceCase {
    float spatialBlend;
    float distance;
    float heard;
    platform::AudioRolloffMode mode = platform::AudioRolloffMode::Logarithmic;
};

void PrintTo(const DistanceCase& c, std::ostream* out) {
    *out << "blend " << c.spatialBlend << " at " << c.distance << " " << platform::enumName(c.mode);
}

constexpr auto kLinear = platform::AudioRolloffMode::Linear;

class LoopbackDistance : public Loopback, public ::testing::WithParamInterface<DistanceCase> {};

// Straight ahead, against the same tone heard flat: full up to minDistance (1), then minDistance /
// distance down to maxDistance (10), then no further; a half-positioned source crossfades the two. A
// linear one falls straight to silence at maxDistance. What the source says it keeps (the captions
// read it) is what the device plays.
TEST_P(LoopbackDistance, FallsWithDistanceBetweenMinAndMax) {
    const DistanceCase& c = GetParam();
    auto& flat = tone({}, 0.0f);
    const Levels reference = levels();
    ASSERT_GT(reference.left, 0.05f);
    flat.stop();
    auto& s = tone({0.0f, 0.0f, c.distance}, c.spatialBlend);
    s.minDistance = 1.0f;
    s.maxDistance = 10.0f;
    s.rolloffMode = c.mode;
    const Levels l = levels();
    EXPECT_NEAR(l.left / reference.left, c.heard, 0.02f);
    EXPECT_NEAR(l.right / reference.right, c.heard, 0.02f);
    if (c.spatialBlend == 1.0f) {
        EXPECT_NEAR(s.distanceGain(c.distance), c.heard, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopbackDistance,
    ::testing::Values(DistanceCase{1.0f, 0.5f, 1.0f}, DistanceCase{1.0f, 1.0f, 1.0f},
                      DistanceCase{1.0f, 2.0f, 0.5f}, DistanceCase{1.0f, 4.0f, 0.25f},
                      DistanceCase{1.0f, 10.0f, 0.1f}, DistanceCase{1.0f, 50.0f, 0.1f},
                      DistanceCase{0.5f, 4.0f, 0.625f}, DistanceCase{0.0f, 50.0f, 1.0f},
                      DistanceCase{1.0f, 0.5f, 1.0f, kLinear}, DistanceCase{1.0f, 5.5f, 0.5f, kLinear},
                      DistanceCase{1.0f, 8.2f, 0.2f, kLinear}, DistanceCase{1.0f, 10.0f, 0.0f, kLinear},
                      DistanceCase{1.0f, 50.0f, 0.0f, kLinear}, DistanceCase{0.0f, 50.0f, 1.0f, kLinear}));

TEST_F(Loopback, DistanceIsMeasuredFromTheListenerThatMoves) {
    auto& s = tone({0.0f, 0.0f, 1.0f});
    const Levels near = levels();
    scene_->listener->transform().setPosition({0.0f, 0.0f, -3.0f});
    const Levels far = levels();
    EXPECT_NEAR(far.left / near.left, 0.25f, 0.02f);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(Loopback, VolumesPausesAndStopAreHeard) {
    auto& s = tone({}, 0.0f);
    const Levels full = levels();
    s.playerVolume = 0.5f;
    scene_->audio().setListenerVolume(0.5f);
    EXPECT_NEAR(levels().left / full.left, 0.25f, 0.02f) << "the player's volume times the listener's";
    s.pause();
    EXPECT_LT(levels().left, 1e-4f);
    s.unPause();
    EXPECT_GT(levels().left, 0.05f);
    scene_->audio().setListenerPaused(true);
    EXPECT_LT(levels().left, 1e-4f);
    scene_->audio().setListenerPaused(false);
    s.stop();
    EXPECT_LT(levels().left, 1e-4f);
}

TEST_F(Loopback, PitchPlaysTheClipFaster) {
    // The same tone an octave up crosses zero twice as often.
    auto& s = tone({}, 0.0f);
    auto crossings = [this] {
        scene_->game.frames(1);
        std::vector<float> out(2 * 4096);
        device_->render(out);
        int count = 0;
        for (std::size_t i = 2; i < out.size(); i += 2) count += (out[i - 2] < 0.0f) != (out[i] < 0.0f);
        return count;
    };
    const int normal = crossings();
    s.pitch = 2.0f;
    crossings();  // the new pitch takes hold
    EXPECT_NEAR(static_cast<float>(crossings()) / static_cast<float>(normal), 2.0f, 0.1f);
}

TEST_F(Loopback, TwoDevicesAtOnceKeepTheirVoicesApart) {
    tone({}, 0.0f);
    std::string why;
    auto second = engine::OpenAlDevice::openLoopback(kRate, why);
    ASSERT_NE(second, nullptr) << why;
    engine::OpenAlDevice* quiet = second.get();
    {
        AudioTestScene other(std::move(second));
        other.game.frames(1);
        EXPECT_GT(levels().left, 0.05f) << "the first device still plays its tone";
        std::vector<float> out(2 * 4096);
        quiet->render(out);
        EXPECT_LT(*std::max_element(out.begin(), out.end()), 1e-4f) << "the second one plays nothing";
    }
    EXPECT_GT(levels().left, 0.05f) << "and the first goes on when the second has closed";
}

// CI has no sound card: the game then plays silently after one line of log, and never fails for it.
TEST(SoundDevice, AnOutputThatDoesNotOpenLeavesTheGameSilentWithOneWarning) {
    TestContext game;
    engine::installAudio(game.context(), engine::AudioBackend::SoundDevice, "Skraal test: no such output");
    EXPECT_EQ(
        game.log().count("no sound device, playing silently: \"Skraal test: no such output\" does not open"),
        1u);
    auto& object = game.world().createObject("Radio");
    object.addComponent<platform::AudioListener>();
    auto& source = object.addComponent<platform::AudioSource>();
    source.clip = game.world().assets().get<platform::AudioClip>("sfx/button");
    source.play();
    game.frames(2);
    EXPECT_TRUE(source.isPlaying());
    game.frames(3);
    EXPECT_FALSE(source.isPlaying()) << "the 0.06 s click is over";
}

}  // namespace
}  // namespace skraal::test
