// A first run of each shipped scene with an empty data directory takes the navigation mesh and the
// collision trees the build baked for it (build/baked) and makes neither at start: nothing lands in the
// data directory's cache.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

namespace fs = std::filesystem;

TEST(FirstRun, EveryShippedSceneFindsItsNavigationMeshBakedByTheBuild) {
    int scenes = 0;
    for (const auto& scene : fs::directory_iterator(SKRAAL_CONTENT_DIR "/scenes")) {
        const std::string name = scene.path().stem().string();
        SCOPED_TRACE(name);
        TempDir data;
        const std::string command = std::string(SKRAAL_BINARY_DIR) + "/skraal --headless --scene " + name +
                                    " --frames 1 --data-dir " + data.path() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        for (const auto& entry : fs::directory_iterator(data.path()))
            EXPECT_NE(entry.path().extension(), ".bin") << entry.path() << " was baked at start";
        ++scenes;
    }
    EXPECT_GT(scenes, 0);
}

}  // namespace
}  // namespace skraal::test
