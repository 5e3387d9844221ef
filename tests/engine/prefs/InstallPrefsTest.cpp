/*
 * Checks where a game's preferences go: to a file in its data directory, or to memory with a
 * notice in the log.
 */
#include <gtest/gtest.h>

#include "engine/prefs/InstallPrefs.h"
#include "platform/Prefs.h"
#include "tests/engine/prefs/StoreFixture.h"

namespace skraal::test {
namespace {

TEST(InstallPrefs, TheWorldsStoreIsTheFileInTheDataDirectory) {
    TestContext game;
    game.world().prefs().setInt("cash", 300);
    StoreFixture reader;
    // The game is still running here, so the value must reach the file without a close.
    EXPECT_EQ(reader.open(std::filesystem::path(game.dataDir()) / "prefs.sqlite")->getInt("cash"), 300);
    EXPECT_TRUE(reader.errors().empty());
}

TEST(InstallPrefs, WithoutADataDirectoryNothingIsWrittenAndTheLogSaysSo) {
    // A leftover file in the working directory would spoil the last check.
    ASSERT_FALSE(std::filesystem::exists("prefs.sqlite"));
    platform::Context game;
    auto log = std::make_shared<platform::MemoryLogSink>();
    game.log().addSink(log);
    engine::installPrefs(game);
    game.world().prefs().setInt("cash", 300);
    EXPECT_EQ(game.world().prefs().getInt("cash"), 300);
    EXPECT_TRUE(log->contains("No data directory: preferences last only for this run"));
    EXPECT_FALSE(std::filesystem::exists("prefs.sqlite"));
}

}  // namespace
}  // namespace skraal::test
