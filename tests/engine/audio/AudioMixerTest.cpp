/*
 * Mixes sources with given gains into a stereo buffer and compares the samples. The sources come
 * from the test scene and the ear gains are passed in directly, so no placing in space takes part.
 * Mixing does not move a source's play position, so a test can mix the same source again after
 * changing it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace skraal::test {
namespace {

// Mixed at the clips' own rate, so one output frame is one clip sample at pitch 1.
const engine::AudioMixer kMixer(1000);

std::vector<float> mix(std::initializer_list<engine::AudibleSource> sources, std::size_t frames) {
    // Left and right alternate. The 7 would show up wherever the mixer added to the buffer or left
    // it unwritten.
    std::vector<float> out(frames * 2, 7.0f);
    kMixer.mix(std::vector<engine::AudibleSource>(sources), out);
    return out;
}

TEST(AudioMixer, EachEarGetsItsGain) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f, 0.4f));
    s.play();
    const auto out = mix({{&s, 0.5f, 0.25f}}, 4);
    for (std::size_t i = 0; i < out.size(); i += 2) {
        EXPECT_FLOAT_EQ(out[i], 0.2f);
        EXPECT_FLOAT_EQ(out[i + 1], 0.1f);
    }
}

TEST(AudioMixer, OneShotsAddToTheClipAndTheSumIsClipped) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f, 0.3f));
    s.play();
    s.playOneShot(&scene.clip(1.0f, 0.3f), 0.5f);
    // 0.3 from the clip plus 0.3 * 0.5 from the one-shot. With the next one the sum is 1.35, which
    // is cut to 1.
    EXPECT_FLOAT_EQ(mix({{&s, 1.0f, 1.0f}}, 1)[0], 0.45f);
    s.playOneShot(&scene.clip(1.0f, 0.9f));
    EXPECT_FLOAT_EQ(mix({{&s, 1.0f, 1.0f}}, 1)[0], 1.0f);
}

TEST(AudioMixer, SilenceAfterTheEndUnlessTheClipLoops) {
    AudioTestScene scene;
    auto& clip = scene.clip(0.004f, 0.5f);  // four samples
    auto& s = scene.source(&clip);
    s.play();
    // Two of the four samples are left, so two frames sound and two are silent; with loop set,
    // reading goes on from the start.
    s.setTime(0.002f);
    auto out = mix({{&s, 1.0f, 1.0f}}, 4);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0}));
    s.loop = true;
    out = mix({{&s, 1.0f, 1.0f}}, 4);
    EXPECT_EQ(out, std::vector<float>(8, 0.5f));
}

TEST(AudioMixer, PitchReadsTheClipFaster) {
    AudioTestScene scene;
    auto& ramp = static_cast<platform::AudioClip&>(scene.world().assets().add(
        "test/ramp",
        std::make_unique<platform::AudioClip>(1000, std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f})));
    auto& s = scene.source(&ramp);
    s.pitch = 2.0f;
    s.play();
    const auto out = mix({{&s, 1.0f, 0.0f}}, 3);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);
    EXPECT_NEAR(out[2], 0.2f, 1e-6f);
    EXPECT_NEAR(out[4], 0.4f, 1e-6f);
    s.pitch = 0.5f;
    // The second frame reads position 0.5, halfway between 0.0 and 0.1.
    const auto slow = mix({{&s, 1.0f, 0.0f}}, 2);
    EXPECT_NEAR(slow[2], 0.05f, 1e-6f) << "between two samples the value is interpolated";
}

TEST(AudioMixer, StoppedAndPausedSourcesAreSilent) {
    AudioTestScene scene;
    auto& s = scene.source(&scene.clip(1.0f, 0.5f));
    EXPECT_EQ(mix({{&s, 1.0f, 1.0f}}, 2), std::vector<float>(4, 0.0f));
    s.play();
    s.pause();
    EXPECT_EQ(mix({{&s, 1.0f, 1.0f}}, 2), std::vector<float>(4, 0.0f));
}

}  // namespace
}  // namespace skraal::test
