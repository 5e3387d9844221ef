// Settings and progress outlive the program: the game binary runs headless several times on one data
// folder, choosing settings in the menu, finishing a stage on the island, and opening the menu again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/SqlitePrefs.h"
#include "platform/Log.h"
#include "tests/support/FileText.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

class MenuPersistenceTest : public ::testing::Test {
  protected:
    // One run of the program on the shared data folder; its log.
    std::string run(const std::string& scene, int frames, const std::string& input) {
        const std::string log = data.path() + "/run.log";
        const std::string errors = data.path() + "/stderr";
        const std::string command = std::string(SKRAAL_BINARY_DIR) + "/skraal --headless --scene " + scene +
                                    " --frames " + std::to_string(frames) + " --input " + input + " --log " +
                                    log + " --data-dir " + data.path() + " > /dev/null 2> " + errors;
        EXPECT_EQ(std::system(command.c_str()), 0) << readFile(errors);
        return readFile(log);
    }
    std::string script(const std::string& name, const std::string& lines) {
        const std::string path = scripts.path() + "/" + name;
        std::ofstream(path) << lines;
        return path;
    }
    int stored(const std::string& key) {
        platform::Log log;
        engine::SqlitePrefs prefs(std::filesystem::path(data.path()) / "prefs.sqlite", log);
        return prefs.getInt(key, -100);
    }
    static bool contains(const std::string& log, const std::string& line) {
        return log.find(" info " + line + "\n") != std::string::npos;
    }

    TempDir data;
    TempDir scripts;
};

TEST_F(MenuPersistenceTest, SettingsAndProgressSurviveRestarts) {
    const std::string menuChoices = script(
        "choices.input", R"({"frame": 5, "send": "/Canvas/pnlSetting/btnHigh", "method": "btnQualitySetting"}
{"frame": 6, "send": "/Canvas/pnlSetting/btnMusic", "method": "btnMusicSetting"}
{"frame": 7, "send": "/Canvas/pnlSetting/btnSound", "method": "btnSoundSetting"}
{"frame": 20, "send": "/Canvas/pnlLevels/Levels/btnLevel0", "method": "levelSelected"}
)");
    std::string log = run("MainMenu", 40, menuChoices);
    EXPECT_TRUE(contains(log, "Quality setting 0")) << log;
    EXPECT_TRUE(contains(log, "completed level0")) << "the island after the level button\n" << log;
    EXPECT_EQ(stored("QualityValue"), 3);
    EXPECT_EQ(stored("MUSIC"), 1);
    EXPECT_EQ(stored("SOUND"), 1);
    EXPECT_EQ(stored("currenLevel"), 0);

    // The first stage finished on the island, in a run of its own.
    log = run("GamePlay", 3000, SKRAAL_CONTENT_DIR "/demos/boat-fuel.input");
    EXPECT_TRUE(contains(log, "Next part1")) << log;
    EXPECT_EQ(stored("levelComplete"), 1);

    // The menu again: the choices are shown and applied, and the second level is open.
    log = run("MainMenu", 10, script("nothing.input", ""));
    EXPECT_TRUE(contains(log, "Quality setting 3")) << log;
    EXPECT_TRUE(contains(log, "Sound value False")) << log;
    EXPECT_TRUE(contains(log, "Log Module Activate ===>unlock level is ==>1")) << log;
    EXPECT_EQ(stored("QualityValue"), 3);
    EXPECT_EQ(stored("MUSIC"), 1);
    EXPECT_EQ(stored("levelComplete"), 1);
    EXPECT_EQ(stored("currenLevel"), 1);
}

}  // namespace
}  // namespace skraal::test
