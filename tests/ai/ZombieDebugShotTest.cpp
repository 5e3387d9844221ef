#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "tests/ai/ZombieArenaRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;

struct ShotCase {
    const char* name;
    // The height above the zombie's feet the camera 3 ahead of it aims at, level.
    float height;
    const char* log;
    int health;
    int upper;
};
void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}

// The arena's debug shot fires along the main camera: the player's own is switched off, and the shooter's
// looks the zombie in the face.
class DebugShotTest : public ZombieArenaRig, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(DebugShotTest, TheKeyShootsTheZombiePartInViewAsAWeaponWould) {
    const ShotCase& c = GetParam();
    player->getComponentInChildren<platform::Camera>()->setEnabled(false);
    // No state runs: the zombie stands where it is.
    zombie->_currentState = nullptr;
    const platform::Transform& t = zombie->transform();
    auto& shooter = world().createObject("Shooter");
    shooter.setTag("MainCamera");
    shooter.addComponent<platform::Camera>();
    shooter.transform().setPosition(t.position() + t.forward() * 3 + Vector3{0, c.height, 0});
    shooter.transform().setForward(-t.forward());
    step();
    world().input().setKey("K", true);
    step();
    world().input().setKey("K", false);
    step();
    EXPECT_EQ(game.log().contains(c.log), std::string(c.log) != "") << c.log;
    EXPECT_EQ(zombie->health(), c.health);
    EXPECT_EQ(zombie->_upperBodyDamage, c.upper);
}

INSTANTIATE_TEST_SUITE_P(
    Zombie, DebugShotTest,
    ::testing::Values(ShotCase{"Head", 1.85f, "Debug shot hits Zombie A in the Head", 75, 0},
                      ShotCase{"Chest", 1.45f, "Debug shot hits Zombie A in the Chest", 100, 25},
                      ShotCase{"OverItsHead", 2.5f, "", 100, 0}),
    [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace skraal::test
