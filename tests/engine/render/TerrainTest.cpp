// The island's ground: exact on the level's own floors, eased into hills and down to the sea bed round
// them, solid where it is drawn, and in the night level walked on where it is drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Terrain.h"
#include "tests/support/TestContext.h"

namespace {

using namespace platform;

// A small island with a floor in the middle and a lower landing overlapping its south side.
class SmallIsland : public ::testing::Test {
  protected:
    SmallIsland() {
        auto& object = game.world().createObject("Island");
        object.setActive(false);
        collider = &object.addComponent<MeshCollider>();
        terrain = &object.addComponent<Terrain>();
        terrain->extent = {80, 80};
        terrain->cellSize = 1;
        terrain->islandRadii = {30, 30};
        terrain->hillHeight = 6;
        terrain->flats = {{{-10, -10, 20, 20}, 0.0f}, {{-12, -14, 24, 6}, -0.05f}};
        terrain->flatMargin = 6;
        object.setActive(true);
    }
    skraal::test::TestContext game;
    Terrain* terrain = nullptr;
    MeshCollider* collider = nullptr;
};

TEST_F(SmallIsland, TheGroundLiesExactlyOnTheFloorsTheHighestWhereTheyOverlap) {
    struct Case {
        float x, z, height;
    };
    for (Case c : {Case{0, 0, 0}, Case{9.5f, 9.5f, 0}, Case{-10, -10, 0}, Case{0, -9, 0},
                   Case{0, -12, -0.05f}, Case{11.5f, -13.5f, -0.05f}, Case{-12, -11, -0.05f}}) {
        EXPECT_EQ(terrain->heightAt(c.x, c.z), c.height) << c.x << ", " << c.z;
        EXPECT_EQ(terrain->shapeHeight(c.x, c.z), c.height) << c.x << ", " << c.z;
    }
}

TEST_F(SmallIsland, HillsRiseInlandAndTheSeaBedFallsAwayOffshore) {
    EXPECT_LT(terrain->heightAt(38, 38), terrain->seaLevel - 1.0f) << "offshore is under the sea";
    float highest = -100;
    for (float x = 12; x < 26; x += 1) highest = std::max(highest, terrain->heightAt(x, 18));
    EXPECT_GT(highest, 1.0f) << "hills inland, away from the floors";
    // No cliff where the floor ends: a cell off its edge the ground has risen less than half a metre,
    // far less than it does over the margin.
    EXPECT_NEAR(terrain->heightAt(11, 0), 0.0f, 0.5f);
    EXPECT_LT(terrain->heightAt(11, 0), terrain->heightAt(16, 0) * 0.25f);
}

TEST_F(SmallIsland, DrawnHeightsInterpolateTheGridAndAreContinuous) {
    for (float x : {-20.0f, 13.0f, 25.0f})
        for (float z : {-17.0f, 4.0f, 22.0f})
            EXPECT_FLOAT_EQ(terrain->heightAt(x, z), terrain->shapeHeight(x, z));
    // Across a cell the surface changes by no more than its corners do.
    for (float x = 14.0f; x < 15.0f; x += 0.125f)
        EXPECT_NEAR(terrain->heightAt(x, 20.3f), terrain->heightAt(x + 0.125f, 20.3f), 0.5f);
}

TEST_F(SmallIsland, TheColliderIsTheDrawnGroundLessTheFloors) {
    const std::vector<Vector3> points = collider->vertices();
    const std::vector<int> triangles = collider->triangles();
    ASSERT_EQ(points.size(), 81u * 81u);
    ASSERT_FALSE(triangles.empty());
    const std::vector<MeshVertex>& drawn = terrain->sharedMesh->data().vertices;
    ASSERT_EQ(drawn.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        ASSERT_EQ(drawn[i].position, points[i])
            << "the collider's vertex " << i << " is not where it is drawn";
    int covered = 0;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        Vector3 centre = (points[static_cast<std::size_t>(triangles[t])] +
                          points[static_cast<std::size_t>(triangles[t + 1])] +
                          points[static_cast<std::size_t>(triangles[t + 2])]) /
                         3.0f;
        covered += terrain->inFlat(centre.x, centre.z);
        EXPECT_NEAR(centre.y, terrain->heightAt(centre.x, centre.z), 1e-4f);
    }
    EXPECT_EQ(covered, 0) << "the floors themselves take the collisions there";
    // Everything else: 80 x 80 cells, less the 20 x 20 floor and the landing's 24 x 6 with its 20 x 2
    // overlap.
    EXPECT_EQ(triangles.size() / 6, 80u * 80u - (400u + 144u - 40u));
}

TEST(TerrainGrid, AGridThatCannotBeMadeIsRefusedWithItsReason) {
    for (Vector2 shape : {Vector2{0.0f, 1.0f}, Vector2{-2.0f, 1.0f}, Vector2{100000.0f, 1.0f}}) {
        skraal::test::TestContext game;
        auto& object = game.world().createObject("Ground");
        object.setActive(false);
        auto& terrain = object.addComponent<Terrain>();
        terrain.extent = {shape.x, 80};
        terrain.cellSize = shape.y;
        object.setActive(true);
        EXPECT_EQ(terrain.sharedMesh, nullptr) << shape.x;
        ASSERT_FALSE(game.log().records().empty()) << shape.x;
        EXPECT_NE(game.log().records().back().text.find("Terrain on /Ground refused"), std::string::npos)
            << game.log().records().back().text;
    }
}

TEST(IslandOfTheNight, WhatIsDrawnIsWhatIsWalkedOn) {
    skraal::test::TestContext game;
    game.context().scenes().loadNow("GamePlay");
    game.frames(1);
    auto* terrain = game.world().findObjectOfType<Terrain>(true);
    ASSERT_NE(terrain, nullptr);
    int ground = 0;
    for (float x = -100; x <= 100; x += 7.3f)
        for (float z = -100; z <= 100; z += 6.1f) {
            RaycastHit hit;
            const float drawn = terrain->heightAt(x, z);
            if (drawn < terrain->seaLevel - 3.0f) continue;
            ASSERT_TRUE(game.world().physics().raycast({x, 60, z}, Vector3::down(), hit, 200.0f))
                << "no ground under " << x << ", " << z;
            // Trees, rocks, walls and the like stand on it; the ground itself is where it is drawn.
            const std::string& name = hit.collider->gameObject().name();
            if (name != "Island" && name != "Ground" && name != "Shore") continue;
            EXPECT_NEAR(hit.point.y, drawn, 0.01f) << "at " << x << ", " << z << " on " << name;
            ++ground;
        }
    EXPECT_GT(ground, 500);
}

}  // namespace
