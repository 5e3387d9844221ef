// A start opens only the libraries it uses: libcurl and the thirty libraries it brings are opened on the
// first download, SDL2 and the forty it brings when a window or the devices first need it, libepoxy when a
// window first draws, OpenAL and its sound libraries when a sound device is first asked for; a headless
// run that downloads nothing opens none of them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

namespace fs = std::filesystem;

TEST(StartLibraries, AHeadlessStartOpensNeitherTheDownloadNorTheWindowNorTheSoundLibraries) {
    TempDir dir;
    // The dynamic loader's own account of every file it opens, one file per process.
    const std::string command =
        "LD_DEBUG=files LD_DEBUG_OUTPUT=" + dir.path() + "/loader " + std::string(SKRAAL_BINARY_DIR) +
        "/skraal --headless --scene GamePlay --frames 1 " + "--data-dir " + dir.path() + "/data > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string opened;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("loader", 0) == 0) {
            std::ifstream in(entry.path());
            opened.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    ASSERT_NE(opened.find("libstdc++"), std::string::npos) << "the loader said nothing of what it opened";
    EXPECT_EQ(opened.find("libcurl"), std::string::npos) << "libcurl was opened at start";
    EXPECT_EQ(opened.find("libSDL2"), std::string::npos) << "SDL2 was opened at start";
    EXPECT_EQ(opened.find("libepoxy"), std::string::npos) << "libepoxy was opened at start";
    EXPECT_EQ(opened.find("libopenal"), std::string::npos) << "OpenAL was opened at start";
}

}  // namespace
}  // namespace skraal::test
