// A sound object plays one of its clips, chosen at random, at its volume, and tells whether it plays.
#include <gtest/gtest.h>

#include <set>

#include "inventory/Noct_PlayableAudio.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The radio starts with three clips and a source that does not play on its own, so any sound comes
// from PlaySound.
class PlayableAudioTest : public ::testing::Test {
  protected:
    PlayableAudioTest() {
        platform::GameObject& object = game.world().createObject("Radio");
        source = &object.addComponent<platform::AudioSource>();
        source->playOnAwake = false;
        radio = &object.addComponent<Noct_PlayableAudio>();
        radio->SourceAudio = source;
        radio->AudioVolume = 0.7f;
        radio->Sounds = {&a, &b, &c};
        game.frames(1);
    }

    TestContext game;
    // Half a second each.
    platform::AudioClip a{1000, std::vector<float>(500)};
    platform::AudioClip b{1000, std::vector<float>(500)};
    platform::AudioClip c{1000, std::vector<float>(500)};
    platform::AudioSource* source = nullptr;
    Noct_PlayableAudio* radio = nullptr;
};

TEST_F(PlayableAudioTest, ItPlaysARandomClipAtItsVolumeAndFollowsTheSource) {
    EXPECT_FALSE(radio->isPlaying);
    std::set<platform::AudioClip*> heard;
    // With three equally likely clips, 30 draws miss one of them about once in 64,000 runs.
    for (int i = 0; i < 30; ++i) {
        radio->gameObject().sendMessage("PlaySound");
        heard.insert(source->clip);
        EXPECT_EQ(source->volume, 0.7f);
        // isPlaying is read after a frame, as the component refreshes it from the source in its
        // update.
        game.frames(1);
        EXPECT_TRUE(radio->isPlaying);
    }
    EXPECT_EQ(heard.size(), 3u) << "every clip comes up";
    // At 60 frames a second 40 frames are about 0.67 seconds, longer than the half-second clip
    // started last.
    game.frames(40);
    EXPECT_FALSE(radio->isPlaying) << "once the clip has ended";
}

TEST_F(PlayableAudioTest, WithoutClipsItStaysSilent) {
    // With an empty list there is no clip to choose, and PlaySound must return without starting
    // the source.
    radio->Sounds.clear();
    radio->PlaySound();
    game.frames(1);
    EXPECT_FALSE(radio->isPlaying);
}

}  // namespace
}  // namespace skraal::test
