// The shipped Loading scene against a local server holding the shipped bundle: it downloads, makes the
// bundle's objects and offers continue; without a content address it shows the error panel, whose retry
// works once the address is set.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/engine/download/LocalServer.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

class LoadingSceneTest : public ::testing::Test {
  protected:
    // Runs after the server and the game are built, so the shipped bundle can be served before a
    // test loads the scene.
    LoadingSceneTest() {
        std::ifstream in(SKRAAL_CONTENT_DIR "/bundles/NightProps.json");
        std::stringstream text;
        text << in.rdbuf();
        server.serve("NightProps.json", text.str());
    }
    // Writes the settings into the game's data directory. A test that doesn't call this starts
    // without a content address.
    void setAddress() {
        std::ofstream(game.dataDir() + "/downloads.json")
            << nlohmann::json{{"address", server.address("/files")}}.dump();
    }
    platform::GameObject* find(const std::string& path) { return game.world().find(path); }
    // Frames until the path shows (downloads run beside the game).
    bool waitFor(const std::string& path) {
        // Each round runs a frame, since the scene reacts to a finished download only while frames
        // run, then sleeps to give the download time. It gives up after 1000 rounds, at least 5 s.
        for (int i = 0; i < 1000 && !find(path); ++i) {
            game.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return find(path) != nullptr;
    }
    // Presses the button and runs one frame so that its effect takes place. The ASSERTs leave only
    // this function; the test itself goes on.
    void tap(const std::string& path) {
        ASSERT_TRUE(find(path)) << path;
        ASSERT_TRUE(find(path)->getComponent<platform::Button>()->press()) << path;
        game.frames(1);
    }

    LocalServer server;
    TestContext game;
};

TEST_F(LoadingSceneTest, TheBundleIsDownloadedItsObjectsMadeAndContinueLeadsToTheIsland) {
    // The address has to be there before the scene loads, or the error panel appears instead.
    setAddress();
    game.context().scenes().loadNow("Loading");
    ASSERT_TRUE(waitFor("/Canvas/btnContinue"));
    EXPECT_TRUE(find("Lantern"));
    EXPECT_TRUE(find("/Lantern/Flame"));
    EXPECT_TRUE(find("Crate"));
    EXPECT_FALSE(find("/Canvas/Busy"));
    EXPECT_FALSE(find("/Canvas/pnlError"));
    EXPECT_EQ(find("/Canvas/FileCounter")->getComponent<platform::Text>()->text, "1/1");
    // The objects above must all come from a single download.
    EXPECT_EQ(server.requests("NightProps.json"), 1);
    tap("/Canvas/btnContinue");
    // The one frame run by tap is enough for the scene change to take effect.
    EXPECT_EQ(game.context().scenes().activeScene().name, "GamePlay");
}

TEST_F(LoadingSceneTest, WithoutAContentAddressTheErrorPanelOffersRetry) {
    game.context().scenes().loadNow("Loading");
    ASSERT_TRUE(waitFor("/Canvas/pnlError"));
    EXPECT_FALSE(find("/Canvas/btnContinue"));
    EXPECT_TRUE(game.log().contains(
        "\"NightProps.json\": not a web address, and no content address is set (\"address\" in " +
        game.dataDir() + "/downloads.json)"));
    // Set while the scene is running, so the retry has to read the settings again and not reuse
    // the earlier refusal.
    setAddress();
    tap("/Canvas/pnlError/btnRetry");
    ASSERT_TRUE(waitFor("/Canvas/btnContinue"));
    EXPECT_TRUE(find("Lantern"));
}

}  // namespace
}  // namespace skraal::test
