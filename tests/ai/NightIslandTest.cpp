// The night island ("GamePlayNight"): the day island as it ships, with zombies on patrol routes under a
// darker moon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/GameSceneManager.h"
#include "ai/Noct_AIWaypointNetwork.h"
#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

struct Island {
    std::vector<std::string> roots;  // top-level objects in creation order
    float moonlight = 0;
};

Island look(TestContext& game, const std::string& scene) {
    game.context().scenes().loadNow(scene);
    Island island;
    for (const platform::GameObject* object : game.world().objects())
        if (!object->transform().parent()) island.roots.push_back(object->name());
    island.moonlight = game.world().find("/Moon")->getComponent<platform::Light>()->intensity;
    return island;
}

TEST(NightIsland, IsTheDayIslandFirstThenItsZombiesUnderADarkerMoon) {
    TestContext dayGame;
    const Island day = look(dayGame, "GamePlay");
    TestContext nightGame;
    const Island night = look(nightGame, "GamePlayNight");
    ASSERT_GT(night.roots.size(), day.roots.size());
    EXPECT_EQ(std::vector<std::string>(night.roots.begin(), night.roots.begin() + day.roots.size()),
              day.roots);
    EXPECT_LT(night.moonlight, day.moonlight);
    EXPECT_TRUE(nightGame.log().records().empty()) << nightGame.log().records().front().text;

    platform::World& world = nightGame.world();
    for (const char* name : {"Zombie A", "Zombie B", "Zombie C"}) {
        SCOPED_TRACE(name);
        auto* zombie = world.find(name)->getComponent<Noct_AIZombieStateMachine>();
        ASSERT_NE(zombie, nullptr);
        ASSERT_TRUE(zombie->_waypointNetwork);
        EXPECT_GE(zombie->_waypointNetwork->Waypoints.size(), 3u);
        for (const auto& waypoint : zombie->_waypointNetwork->Waypoints) EXPECT_TRUE(waypoint);
        ASSERT_TRUE(zombie->_targetTrigger);
        // Each zombie has a target sphere of its own, and the scene's registry knows its collider.
        for (const char* other : {"Zombie A", "Zombie B", "Zombie C"}) {
            if (std::string(other) == name) continue;
            EXPECT_NE(zombie->_targetTrigger.get(),
                      world.find(other)->getComponent<Noct_AIZombieStateMachine>()->_targetTrigger.get());
        }
        ASSERT_NE(GameSceneManager::instance(), nullptr);
        EXPECT_EQ(GameSceneManager::instance()->GetAIStateMachine(
                      zombie->getComponent<platform::Collider>()->instanceId()),
                  zombie);
    }
}

// The player stays in the safe house: the zombies walk their routes, and the hungry one by the carcass
// goes to it and eats.
TEST(NightIsland, ZombiesPatrolAndTheHungryOneFeeds) {
    TestContext game;
    game.context().scenes().loadNow("GamePlayNight");
    platform::World& world = game.world();
    auto* hungry = world.find("Zombie C")->getComponent<Noct_AIZombieStateMachine>();
    auto* walker = world.find("Zombie A")->getComponent<Noct_AIZombieStateMachine>();
    bool walked = false;
    for (int step = 0; step < 10 * 50; ++step) {
        game.frames(1, platform::Time::kFixedStep);
        walked = walked || walker->_currentStateType == AIStateType::Patrol;
    }
    EXPECT_EQ(hungry->_currentStateType, AIStateType::Feeding);
    EXPECT_TRUE(game.log().contains("Food Reached"));
    EXPECT_TRUE(walked);
    const platform::Vector3 start{-10, 0, 12};
    EXPECT_GT(platform::Vector3::distance(walker->transform().position(), start), 3.0f);
}

}  // namespace
}  // namespace skraal::test
