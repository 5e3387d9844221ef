/*
 * Loads small graveyard scenes and checks the registry that leads from the instance id of a
 * collider or body to the state machine it belongs to. The zombies are registered by the time
 * loadNow() returns, so the tests ask the registry without running a frame first. Ids and registry
 * both belong to the loaded scene: a test loads first, reads ids through find(), and fetches the
 * instance anew after another load. The later tests register keys by hand to settle which
 * registration holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/GameSceneManager.h"
#include "ai/Noct_AIWaypointNetwork.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "tests/ai/EnemyRig.h"

namespace skraal::test {
namespace {

using platform::GameObject;

// The graveyard scenes hold a scene manager (except "Unmanaged") and one zombie with a sensor, a target
// sphere, a route of three slots (the middle one empty) and a ragdoll below "Hips": the hips and the head
// on layer "AI Body Part", a pouch body on the default layer and an inactive arm.
class GraveyardTest : public ::testing::Test {
  protected:
    // The journal is static and outlives a test, so entries of an earlier test would otherwise
    // show up in the exact comparison of calls.
    GraveyardTest() { ScriptedState::journal.clear(); }
    void load(const char* scene) { game.context().scenes().loadNow(scene); }
    GameObject& find(const std::string& path) {
        GameObject* o = game.world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    TestStateMachine& zombie(const std::string& name) {
        return *find("/" + name).getComponent<TestStateMachine>();
    }
    platform::InstanceId colliderId(const std::string& path) {
        return find(path).getComponent<platform::Collider>()->instanceId();
    }
    // A body's id differs from that of a collider on the same object, so the choice between this
    // and colliderId() decides which key is looked up.
    platform::InstanceId bodyId(const std::string& path) {
        return find(path).getComponent<platform::Rigidbody>()->instanceId();
    }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content", .seed = 3}};
};

TEST_F(GraveyardTest, AZombieRegistersItsBodyColliderSensorAndRagdollBodies) {
    load("GraveyardA");
    GameSceneManager* registry = GameSceneManager::instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry, find("Scene Manager").getComponent<GameSceneManager>());
    TestStateMachine& a = zombie("Zombie A");
    EXPECT_EQ(registry->GetAIStateMachine(colliderId("/Zombie A")), &a);
    EXPECT_EQ(registry->GetAIStateMachine(colliderId("/Zombie A/Sensor")), &a);
    EXPECT_EQ(registry->GetAIStateMachine(bodyId("/Zombie A/Hips")), &a);
    EXPECT_EQ(registry->GetAIStateMachine(bodyId("/Zombie A/Hips/Head")), &a);
    // Bodies, not their colliders; only active bodies on the body-part layer.
    EXPECT_EQ(registry->GetAIStateMachine(colliderId("/Zombie A/Hips/Head")), nullptr);
    EXPECT_EQ(registry->GetAIStateMachine(bodyId("/Zombie A/Hips/Pouch")), nullptr);
    // One body collider, one sensor and two ragdoll bodies (hips and head) make 4; the pouch and
    // the inactive arm would raise the count if they slipped in.
    EXPECT_EQ(registry->_stateMachines.size(), 4u);
    ASSERT_EQ(a._bodyParts.size(), 2u);
    EXPECT_EQ(a._bodyParts[0].get(), find("/Zombie A/Hips").getComponent<platform::Rigidbody>());
    EXPECT_EQ(a._aiBodyPartLayer, platform::layers::nameToLayer("AI Body Part"));
}

// The scene's fields reach the zombie, and its patrol state is entered first.
TEST_F(GraveyardTest, TheZombieIsConfiguredFromTheScene) {
    load("GraveyardA");
    // A single frame already brings attaching, entering and one update. More frames would let the
    // machine call the state again and break the exact list below.
    game.frames(1, platform::Time::kFixedStep);
    TestStateMachine& a = zombie("Zombie A");
    EXPECT_EQ(a._currentStateType, AIStateType::Patrol);
    std::vector<std::string> calls;
    // The sensor also touches the zombie's own body and limbs; the state is told of them like of anything.
    for (const std::string& e : ScriptedState::journal)
        if (e.find(" sensor ") == std::string::npos) calls.push_back(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"patrol attached", "patrol enter", "patrol update"}));
    EXPECT_EQ(a._targetTrigger.get(), find("Target").getComponent<platform::SphereCollider>());
    EXPECT_EQ(a._rootBoneAlignment, AIBoneAlignmentType::YAxisInverted);
    EXPECT_FLOAT_EQ(a._stoppingDistance, 1.5f);
    EXPECT_FLOAT_EQ(a.sensorRadius(), 5.0f);
    ASSERT_NE(a._waypointNetwork.get(), nullptr);
    EXPECT_EQ(a._waypointNetwork->DisplayMode, PathDisplayMode::Paths);
    // The order of these three calls matters: false reads the current slot, true moves on to the
    // next one first. So they read slot 0, then the empty slot 1, then slot 2. The empty slot is
    // not skipped but gives the zero vector.
    EXPECT_EQ(a.GetWaypointPosition(false), (platform::Vector3{5, 0, 0}));
    EXPECT_EQ(a.GetWaypointPosition(true), platform::Vector3::zero()) << "the empty slot";
    EXPECT_EQ(a.GetWaypointPosition(true), (platform::Vector3{0, 0, 5}));
    // The target sphere has taken on the stopping distance of 1.5 checked above.
    EXPECT_FLOAT_EQ(a._targetTrigger->radius(), 1.5f);
}

TEST_F(GraveyardTest, TheRegistryIsLookedUpAgainAfterASceneLoad) {
    load("GraveyardA");
    GameSceneManager* first = GameSceneManager::instance();
    ASSERT_NE(first, nullptr);
    // Read while the first scene is still loaded, since the collider can't be found by path after
    // the next load. The old id must then mean nothing to the second registry.
    const platform::InstanceId oldBody = colliderId("/Zombie A");

    load("GraveyardB");
    GameSceneManager* second = GameSceneManager::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, find("Scene Manager").getComponent<GameSceneManager>());
    EXPECT_EQ(second->GetAIStateMachine(colliderId("/Zombie B")), &zombie("Zombie B"));
    EXPECT_EQ(second->GetAIStateMachine(oldBody), nullptr);

    load("Unmanaged");
    EXPECT_EQ(GameSceneManager::instance(), nullptr);
    EXPECT_EQ(zombie("Zombie C")._bodyParts.size(), 2u) << "the ragdoll is still collected";
}

TEST_F(GraveyardTest, TheFirstRegistrationOfAKeyWins) {
    load("GraveyardA");
    GameSceneManager& registry = *GameSceneManager::instance();
    TestStateMachine& a = zombie("Zombie A");
    // A second machine, so that a lookup shows which of two registrations was kept.
    auto& other = game.world().createObject("Other").addComponent<TestStateMachine>();
    registry.RegisterAIStateMachine(77, &a);
    registry.RegisterAIStateMachine(77, &other);
    EXPECT_EQ(registry.GetAIStateMachine(77), &a);
    // This key was taken during the scene load, so a registration by hand can't displace it
    // either.
    registry.RegisterAIStateMachine(colliderId("/Zombie A"), &other);
    EXPECT_EQ(registry.GetAIStateMachine(colliderId("/Zombie A")), &a);
    // A missing machine claims no key.
    registry.RegisterAIStateMachine(78, nullptr);
    registry.RegisterAIStateMachine(78, &other);
    EXPECT_EQ(registry.GetAIStateMachine(78), &other);
    EXPECT_EQ(registry.GetAIStateMachine(79), nullptr);

    PlayerInfo firstPlayer;
    // The first record carries a collider to tell it from the blank record registered next under
    // the same key 5.
    firstPlayer.collider = find("Target").getComponent<platform::Collider>();
    registry.RegisterPlayerInfo(5, firstPlayer);
    registry.RegisterPlayerInfo(5, PlayerInfo{});
    ASSERT_NE(registry.GetPlayerInfo(5), nullptr);
    EXPECT_EQ(registry.GetPlayerInfo(5)->collider.get(), firstPlayer.collider.get());
    EXPECT_EQ(registry.GetPlayerInfo(6), nullptr);
}

TEST_F(GraveyardTest, ADestroyedZombieIsNoLongerFound) {
    load("GraveyardA");
    GameSceneManager& registry = *GameSceneManager::instance();
    // The id has to be read before the zombie is destroyed. The lookup comes after one more frame,
    // so nothing is tested about the answer between destroy() and that frame.
    const platform::InstanceId body = colliderId("/Zombie A");
    game.world().destroy(find("/Zombie A"));
    game.frames(1);
    EXPECT_EQ(registry.GetAIStateMachine(body), nullptr);
}

}  // namespace
}  // namespace skraal::test
