// Meshes shipped with the game: a first run with an empty data directory reads the shipped mesh of
// its geometry instead of baking; a shipped file of other geometry is passed over, a damaged one is
// refused with the reason, and either way the run bakes into its own cache as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/navigation/CourtyardRun.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using engine::NavMeshSource;
namespace fs = std::filesystem;

class ShippedNavMesh : public ::testing::Test {
  protected:
    // The courtyard's mesh, baked once, shipped as the build ships it.
    ShippedNavMesh() {
        TempDir baking;
        CourtyardRun bake(baking.path());
        baked = bake.pathRoundTheWall();
        shippedFile = shipped.path() + "/" + fs::path(bake.cacheFile()).filename().string();
        fs::copy_file(bake.cacheFile(), shippedFile);
    }
    static bool hasCacheFile(const TempDir& data) {
        for (const auto& entry : fs::directory_iterator(data.path()))
            if (entry.path().extension() == ".bin") return true;
        return false;
    }

    TempDir shipped, data;
    std::string shippedFile;
    platform::NavMeshPath baked;
};

TEST_F(ShippedNavMesh, AFirstRunReadsTheShippedMeshAndWritesNoCache) {
    CourtyardRun run(data.path(), shipped.path());
    EXPECT_EQ(run.navigation().meshSource(), NavMeshSource::Shipped);
    EXPECT_TRUE(sameCorners(baked, run.pathRoundTheWall()));
    EXPECT_FALSE(hasCacheFile(data)) << "nothing was baked";
    EXPECT_TRUE(run.log->records().empty()) << testing::PrintToString(run.log->lines());
}

TEST_F(ShippedNavMesh, AMeshOfOtherGeometryIsPassedOverAndTheSceneBakes) {
    fs::rename(shippedFile, shipped.path() + "/navmesh-0000000000000001.bin");
    CourtyardRun run(data.path(), shipped.path());
    EXPECT_EQ(run.navigation().meshSource(), NavMeshSource::Baked);
    EXPECT_TRUE(hasCacheFile(data));
    EXPECT_TRUE(run.log->records().empty()) << testing::PrintToString(run.log->lines());
}

TEST_F(ShippedNavMesh, ADamagedShippedMeshIsRefusedWithItsReasonAndTheSceneBakes) {
    std::ofstream(shippedFile, std::ios::binary | std::ios::trunc) << "not a navigation mesh";
    CourtyardRun run(data.path(), shipped.path());
    EXPECT_EQ(run.navigation().meshSource(), NavMeshSource::Baked);
    EXPECT_TRUE(sameCorners(baked, run.pathRoundTheWall()));
    EXPECT_EQ(loggedStartingWith(*run.log, "shipped navigation mesh"),
              "shipped navigation mesh " + shippedFile +
                  " is refused: it is shorter than its header; using the cache or baking");
    CourtyardRun again(data.path(), shipped.path());
    EXPECT_EQ(again.navigation().meshSource(), NavMeshSource::Cache) << "the bake was cached";
}

}  // namespace
}  // namespace skraal::test
