/*
 * Runs the arena's zombie past a piece of food and checks that hunger decides whether it stops to
 * eat. The hungry case follows the whole cycle: reaching the food, the feeding animation, rising
 * satisfaction, blood at the mouth and the return to the route.
 */
#include <gtest/gtest.h>

#include "ai/GameSceneManager.h"
#include "platform/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/ai/ZombieArenaRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// Food lies on the first zombie's route, 3 ahead of where it starts.
class FeedingArenaTest : public ZombieArenaRig {
  protected:
    // The base SetUp is not called, so the zombie must already exist once the rig is constructed.
    void SetUp() override {
        auto& food = world().createObject("Carcass");
        food.setTag("AI Food");
        food.setLayer(platform::layers::nameToLayer("Visual Aggravator"));
        food.transform().setPosition(zombie->transform().position() + Vector3{0, 0.2f, 3});
        food.addComponent<platform::SphereCollider>().setRadius(0.3f);
    }
    bool stepUntil(AIStateType type, float limit) {
        // The state is checked before each step, and the return checks once more for a change made
        // by the last one.
        for (float t = 0; t < limit && zombie->_currentStateType != type; t += platform::Time::kFixedStep)
            step();
        return zombie->_currentStateType == type;
    }
};

TEST_F(FeedingArenaTest, AHungryZombieEatsWhileTheEatingAnimationPlaysAndBleedsItsFood) {
    zombie->setSatisfaction(0.5f);
    ASSERT_TRUE(stepUntil(AIStateType::Feeding, 6));
    EXPECT_TRUE(game.log().contains("Food Reached"));
    seconds(0.5f);
    EXPECT_EQ(playing("Cinematic"), "Feeding State");
    EXPECT_TRUE(zombie->cinematicEnabled());
    platform::ParticleSystem* blood = GameSceneManager::instance()->bloodParticles();
    const float before = zombie->satisfaction();
    seconds(2);
    // Half a hundredth a second at the default replenish rate.
    EXPECT_NEAR(zombie->satisfaction() - before, 2 * 0.5f / 100, 0.002f);
    EXPECT_GT(blood->particleCount(), 0);
    const Vector3 mouth = zombie->transform().find("Hips/Spine/Chest/Neck/Head/Mouth")->position();
    EXPECT_LT(Vector3::distance(blood->transform().position(), mouth), 0.3f);

    // Fed: back to the route.
    zombie->setSatisfaction(0.899f);
    ASSERT_TRUE(stepUntil(AIStateType::Alerted, 2));
    EXPECT_EQ(zombie->targetType(), AITargetType::Waypoint);
    seconds(0.5f);
    EXPECT_EQ(playing("Cinematic"), "Rest");
}

TEST_F(FeedingArenaTest, AFedZombieWalksPastFood) {
    // As long as the hungry zombie is given to reach the same food, so not having stopped by now
    // means it was ignored.
    seconds(6);
    EXPECT_FALSE(game.log().contains("Food Reached"));
    EXPECT_EQ(zombie->_currentStateType, AIStateType::Patrol);
}

}  // namespace
}  // namespace skraal::test
