// A shipped zombie is heard where it is: it groans on a loop and steps as it patrols, heard only near;
// once its health is gone it falls silent for good.
#include <gtest/gtest.h>

#include "level/CreatureSounds.h"
#include "platform/Audio.h"
#include "tests/ai/ZombieArenaRig.h"

namespace skraal::test {
namespace {

TEST_F(ZombieArenaRig, AZombieGroansAndStepsWhileItWalksAndIsSilentOnceDead) {
    platform::Transform* groanObject = zombie->transform().find("Groan");
    platform::Transform* stepsObject = zombie->transform().find("Steps");
    ASSERT_NE(groanObject, nullptr);
    ASSERT_NE(stepsObject, nullptr);
    auto* groan = groanObject->gameObject().getComponent<platform::AudioSource>();
    auto* steps = stepsObject->gameObject().getComponent<CreatureSounds>();
    ASSERT_NE(groan, nullptr);
    ASSERT_NE(steps, nullptr);
    EXPECT_TRUE(groan->isPlaying());
    EXPECT_EQ(groan->rolloffMode, platform::AudioRolloffMode::Linear);
    EXPECT_FALSE(steps->frightening) << "only the monster quickens the heart";
    seconds(6);
    EXPECT_GT(steps->stepsTaken(), 0) << "it patrols";
    EXPECT_TRUE(groan->isPlaying());

    zombie->TakeDamage({}, {0, 0, 30}, 100, &part("Head"), 0);
    ASSERT_EQ(zombie->health(), 0);
    step(2);
    EXPECT_FALSE(groan->isPlaying()) << "the dead do not groan";
    const int taken = steps->stepsTaken();
    seconds(3);
    EXPECT_FALSE(groan->isPlaying());
    EXPECT_LE(steps->stepsTaken(), taken + 1) << "a body lying still takes no steps";
}

}  // namespace
}  // namespace skraal::test
