// The player's footsteps sound like the ground underfoot, and only the sound changes: the speeds stay
// with the ground types, and the controller draws its random pick of a clip as before.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "platform/Enum.h"
#include "platform/Random.h"
#include "player/FootstepSurface.h"
#include "player/SurfaceFootsteps.h"
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

struct GroundCase {
    const char* name;
    SurfaceMaterial ground;
    const char* clip;
};

void PrintTo(const GroundCase& c, std::ostream* out) {
    *out << c.name;
}

class SurfaceFootstepsTest : public PlayerRig, public ::testing::WithParamInterface<GroundCase> {
  protected:
    FootstepSurface& surface(platform::GameObject& object, SurfaceMaterial kind) {
        auto& s = object.addComponent<FootstepSurface>();
        s.surface = kind;
        return s;
    }
};

// Standing on a collider that says what it is, the player's steps are that ground's.
TEST_P(SurfaceFootstepsTest, TheStepsAreTheGroundsUnderfoot) {
    surface(floor(), GetParam().ground);
    FirstPersonController& player = spawnPlayer();
    const float walk = player.m_WalkSpeed;
    game.frames(2);
    auto* steps = player.getComponent<SurfaceFootsteps>();
    ASSERT_NE(steps, nullptr) << "the player template has it";
    EXPECT_EQ(steps->currentSurface(), GetParam().ground);
    ASSERT_GE(player.m_FootstepSounds.size(), 2u);
    for (const platform::AudioClip* clip : player.m_FootstepSounds)
        EXPECT_EQ(clip->id().rfind(std::string("sfx/") + GetParam().clip + "_", 0), 0u) << clip->id();
    EXPECT_FLOAT_EQ(player.m_WalkSpeed, walk) << "the sound of the ground changes no speed";
}

INSTANTIATE_TEST_SUITE_P(Grounds, SurfaceFootstepsTest,
                         ::testing::Values(GroundCase{"Sand", SurfaceMaterial::Sand, "footstep_sand"},
                                           GroundCase{"Grass", SurfaceMaterial::Grass, "footstep_grass"},
                                           GroundCase{"Wood", SurfaceMaterial::Wood, "footstep_wood"},
                                           GroundCase{"Metal", SurfaceMaterial::Metal, "footstep_metal"},
                                           GroundCase{"Concrete", SurfaceMaterial::Concrete,
                                                      "footstep_concrete"},
                                           GroundCase{"Water", SurfaceMaterial::Water, "footstep_water"}));

class SurfaceAreaTest : public PlayerRig {};

// A floor of boards drawn on a larger ground collider: inside its area the steps are wooden, outside
// they are the ground's own again; walking there draws from the game's generator exactly as a plain
// floor does.
TEST_F(SurfaceAreaTest, AnAreaNamesTheGroundInsideIt) {
    platform::GameObject& ground = floor("Untagged", 200);
    ground.addComponent<FootstepSurface>().surface = SurfaceMaterial::Grass;
    platform::GameObject& boards = world().createObject("Boards");
    boards.transform().setPosition({0, 0, 6});
    auto& area = boards.addComponent<FootstepSurface>();
    area.surface = SurfaceMaterial::Wood;
    area.size = {4, 0.6f, 4};
    FirstPersonController& player = spawnPlayer();
    auto& steps = *player.getComponent<SurfaceFootsteps>();
    game.frames(1);
    EXPECT_EQ(steps.currentSurface(), SurfaceMaterial::Grass);
    input().setAxis("Vertical", 1);
    ASSERT_TRUE(framesUntil([&] { return steps.currentSurface() == SurfaceMaterial::Wood; }));
    EXPECT_GT(player.transform().position().z, 3.5f);
    ASSERT_TRUE(framesUntil([&] { return steps.currentSurface() == SurfaceMaterial::Grass; }));
    EXPECT_GT(player.transform().position().z, 7.5f) << "past the boards";
}

// An area asked about once and then moved, itself or with what it hangs on, is where it went.
TEST_F(SurfaceAreaTest, AMovedAreaIsWhereItWent) {
    platform::GameObject& deck = world().createObject("Deck");
    platform::GameObject& boards = world().createObject("Boards", &deck.transform());
    auto& area = boards.addComponent<FootstepSurface>();
    area.size = {2, 1, 2};
    EXPECT_TRUE(area.contains({0.5f, 0, 0.5f}));
    boards.transform().setLocalPosition({10, 0, 0});
    EXPECT_FALSE(area.contains({0.5f, 0, 0.5f}));
    EXPECT_TRUE(area.contains({10.5f, 0, 0.5f}));
    deck.transform().setRotation(platform::Quaternion::euler(0, 90, 0));
    EXPECT_FALSE(area.contains({10.5f, 0, 0.5f}));
    const platform::Vector3 turned = boards.transform().position();
    EXPECT_NEAR(std::abs(turned.z), 10, 1e-4f);
    EXPECT_TRUE(area.contains(turned + platform::Vector3{0.5f, 0, 0.5f}));
}

// With nothing to say what the ground is, the controller keeps the clips it has.
TEST_F(SurfaceAreaTest, AnUnnamedGroundKeepsTheClips) {
    floor("Concrete");
    FirstPersonController& player = spawnPlayer();
    const auto before = player.m_FootstepSounds;
    game.frames(5);
    EXPECT_FALSE(player.getComponent<SurfaceFootsteps>()->currentSurface().has_value());
    EXPECT_EQ(player.m_FootstepSounds.size(), before.size());
}

}  // namespace
}  // namespace skraal::test
