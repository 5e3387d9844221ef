// The night island as it ships, heard: the rooms echo, the ground underfoot sounds like itself, and the
// monster's steps keep pace with its walk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/CreatureSounds.h"
#include "platform/Audio.h"
#include "platform/Enum.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/FirstPersonController.h"
#include "player/SurfaceFootsteps.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// One place to stand in and what should be heard there. The reverb zone is named by its object, so
// renaming that object in the scene breaks the case.
struct PlaceCase {
    const char* name;
    platform::Vector3 at;
    SurfaceMaterial ground;
    // The reverb zone's object, or empty outdoors.
    const char* echo;
};

// GoogleTest finds this by argument-dependent lookup and prints the place's name as the parameter
// instead of the raw bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class IslandAcoustics : public ::testing::TestWithParam<PlaceCase> {
  protected:
    // The scene is loaded and one frame played before a test looks up the player, so a case moves
    // a player that is already running.
    void SetUp() override {
        game.context().scenes().loadNow("GamePlay");
        game.frames(1);
    }
    FirstPersonController& player() {
        return *game.world().find("Player")->getComponent<FirstPersonController>();
    }
    TestContext game;
};

// Each case moves the player to its place, lets the game run, then reads the surface under the
// feet and the reverb zone round the listener.
TEST_P(IslandAcoustics, ThePlaceSoundsLikeItself) {
    player().transform().setPosition(GetParam().at);
    // The surface and the zone are read after these frames, not straight after the jump, so the
    // game has time to take in the new position.
    game.frames(30);
    const auto* steps = player().getComponent<SurfaceFootsteps>();
    ASSERT_NE(steps, nullptr);
    // Has to stop the test when no surface is known, because the next line dereferences the
    // optional.
    ASSERT_TRUE(steps->currentSurface().has_value());
    EXPECT_EQ(platform::enumName(*steps->currentSurface()), platform::enumName(GetParam().ground));
    const platform::AudioReverbZone* zone = game.world().audio().listenerReverbZone();
    // No zone at the listener counts as the empty name, which is what the three outdoor cases
    // expect.
    EXPECT_EQ(zone ? zone->gameObject().name() : "", GetParam().echo);
}

INSTANTIATE_TEST_SUITE_P(
    Places, IslandAcoustics,
    ::testing::Values(PlaceCase{"SafeHouse", {0, 1, 0}, SurfaceMaterial::Wood, "SafeHouseEcho"},
                      PlaceCase{"Storehouse", {29, 1, 24}, SurfaceMaterial::Concrete, "StorehouseEcho"},
                      PlaceCase{"BoatDeck", {6, 1.7f, -57}, SurfaceMaterial::Metal, ""},
                      PlaceCase{"Beach", {20, 1, -63}, SurfaceMaterial::Sand, ""},
                      PlaceCase{"Meadow", {20, 1, 20}, SurfaceMaterial::Grass, ""}));

// The monster patrols from the start: one step per 1.6 m of ground covered, heard only near.
TEST(IslandMonster, StepsKeepPaceWithItsWalkAndAreHeardOnlyNear) {
    TestContext game;
    game.context().scenes().loadNow("GamePlay");
    game.frames(1);
    platform::GameObject* monster = game.world().find("Skraal");
    ASSERT_NE(monster, nullptr);
    auto* steps = monster->transform().find("Steps")->gameObject().getComponent<CreatureSounds>();
    ASSERT_NE(steps, nullptr);
    EXPECT_TRUE(steps->frightening);
    const auto* breath =
        monster->transform().find("Breath")->gameObject().getComponent<platform::AudioSource>();
    ASSERT_NE(breath, nullptr);
    EXPECT_TRUE(breath->isPlaying());
    EXPECT_EQ(breath->rolloffMode, platform::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(breath->distanceGain(breath->maxDistance), 0.0f) << "silent from its far distance on";
    float covered = 0.0f;
    platform::Vector3 last = monster->transform().position();
    // The path is summed frame by frame because a patrol turns: the straight line from start to
    // end would come out shorter than the ground walked.
    for (int i = 0; i < 600; ++i) {
        game.frames(1);
        platform::Vector3 moved = monster->transform().position() - last;
        last = monster->transform().position();
        // Height is dropped, so climbing or sinking adds nothing to the ground covered.
        moved.y = 0;
        covered += moved.magnitude();
    }
    ASSERT_GT(covered, 10.0f) << "it walks";
    // The half step centres the tolerance between two whole counts: 16 m gives 10.5, so 10 or 11
    // steps pass and 9 or 12 fail.
    EXPECT_NEAR(steps->stepsTaken(), covered / 1.6f + 0.5f, 1.0f);
}

}  // namespace
}  // namespace skraal::test
