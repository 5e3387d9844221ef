// Finding objects by name, path, tag and component type among the live ones.
#include <gtest/gtest.h>

#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::GameObject;

// Checks which objects and components a world's lookups return, in what order, and what inactivity
// hides. Each test gets a fresh scene: a player with a camera below it, two enemies sharing a
// name, an inactive object with the enemies' tag, and a second camera at the root. SetUp adds the
// tags and one probe, and the tests compare returned pointers with the fixture's members.
class Find : public ::testing::Test {
  protected:
    void SetUp() override {
        player.setTag("Player");
        enemy.setTag("Enemy");
        enemy2.setTag("Enemy");
        hidden.setActive(false);
        hidden.setTag("Enemy");
        camera.addComponent<Probe>().label = "camera probe";
    }
    void TearDown() override { journal().clear(); }
    TestContext game;
    platform::World& world = game.world();
    // Members are built in declaration order, so the player must precede the camera that takes its
    // transform. This is also the creation order the name lookups depend on.
    GameObject& player = world.createObject("Player");
    GameObject& camera = world.createObject("Camera", &player.transform());
    GameObject& enemy = world.createObject("Enemy");
    GameObject& enemy2 = world.createObject("Enemy");
    GameObject& hidden = world.createObject("Hidden");
    GameObject& otherCamera = world.createObject("Camera");
};

TEST_F(Find, ByNameGivesTheFirstActiveInCreationOrder) {
    EXPECT_EQ(world.find("Enemy"), &enemy);
    EXPECT_EQ(world.find("Camera"), &camera);
    EXPECT_EQ(world.find("Hidden"), nullptr);
    EXPECT_EQ(world.find("Nobody"), nullptr);
    enemy.setActive(false);
    EXPECT_EQ(world.find("Enemy"), &enemy2);
}

TEST_F(Find, ByPathFromARoot) {
    EXPECT_EQ(world.find("/Player/Camera"), &camera);
    EXPECT_EQ(world.find("/Player"), &player);
    // The leading slash starts at a root, so this skips the older camera below the player, which a
    // plain "Camera" finds.
    EXPECT_EQ(world.find("/Camera"), &otherCamera);
    EXPECT_EQ(world.find("/Enemy/Camera"), nullptr);
    EXPECT_EQ(world.find("/Hidden"), nullptr);
    EXPECT_EQ(camera.path(), "/Player/Camera");
}

TEST_F(Find, ByTag) {
    EXPECT_EQ(world.findWithTag("Player"), &player);
    // The hidden object has this tag too, but is left out as inactive.
    EXPECT_EQ(world.findAllWithTag("Enemy"), (std::vector<GameObject*>{&enemy, &enemy2}));
    EXPECT_EQ(world.findWithTag("Nothing"), nullptr);
    EXPECT_TRUE(player.compareTag("Player"));
}

TEST_F(Find, ByComponentType) {
    EXPECT_EQ(world.findObjectOfType<Probe>(), camera.getComponent<Probe>());
    // The probe is on the camera; deactivating its parent is enough to hide it.
    player.setActive(false);
    EXPECT_EQ(world.findObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(world.findObjectOfType<Probe>(true), camera.getComponent<Probe>());
}

TEST_F(Find, ComponentsOnSelfChildrenAndParents) {
    Probe& onPlayer = player.addComponent<Probe>();
    Probe* onCamera = camera.getComponent<Probe>();
    EXPECT_EQ(camera.getComponentInParent<Probe>(), onCamera);
    EXPECT_EQ(player.getComponentInChildren<Probe>(), &onPlayer);
    EXPECT_EQ(player.getComponentsInChildren<Probe>(), (std::vector<Probe*>{&onPlayer, onCamera}));
    // Upwards, the object's own component comes before its parent's.
    EXPECT_EQ(camera.getComponentsInParent<Probe>(), (std::vector<Probe*>{onCamera, &onPlayer}));
    camera.setActive(false);
    EXPECT_EQ(player.getComponentsInChildren<Probe>(), (std::vector<Probe*>{&onPlayer}));
    EXPECT_EQ(player.getComponentsInChildren<Probe>(true).size(), 2u);
}

}  // namespace
}  // namespace skraal::test
