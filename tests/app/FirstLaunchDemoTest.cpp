// The whole game from a first launch, headless: consent in the opening scene, the menu (settings changed,
// the chest opened by a day on the device's clock and claimed), the island from the menu, a death in the
// campfire before the first stage and a continue after a rewarded video, every stage of the boat repair to
// the finished boat, and home from the level-complete panel. Played twice from empty data folders it logs
// the same, and the store holds what the player did.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/SqlitePrefs.h"
#include "platform/Log.h"
#include "tests/support/FileText.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

const std::string kSkraal = SKRAAL_BINARY_DIR "/skraal";
const std::string kDemo = SKRAAL_CONTENT_DIR "/demos/first-launch-to-menu.input";

// The demo played into its own empty data folder below `root`; its log.
std::string play(const std::string& root, const std::string& name) {
    const std::string data = root + "/" + name, log = root + "/" + name + ".log",
                      out = root + "/" + name + ".out";
    const std::string command = kSkraal + " --headless --scene Opening --frames 12600 --seed 0 --input " +
                                kDemo + " --log " + log + " --data-dir " + data + " > " + out + " 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << readFile(out);
    return readFile(log);
}

TEST(FirstLaunchDemo, EndsInTheMenuWithProgressCashAndSettingsStored) {
    TempDir dir;
    const std::string first = play(dir.path(), "first");
    EXPECT_EQ(play(dir.path(), "second"), first) << "the same input gives the same log, dates included";
    EXPECT_NE(first.find(" info Chest opens at 2027-01-02 00:00:02\n"), std::string::npos) << first;
    EXPECT_NE(first.find(" info Rewarded video event 2001\n"), std::string::npos) << first;
    // A step of the route that misses (an item not in sight, a button not shown) logs an error.
    EXPECT_EQ(first.find(" error "), std::string::npos) << first;

    platform::Log log;
    engine::SqlitePrefs store(std::filesystem::path(dir.path()) / "first" / "prefs.sqlite", log);
    const struct {
        const char* key;
        int value;
    } stored[] = {
        {"isConsentYes", 1},   // accepted on the consent screen
        {"QualityValue", 3},   // High
        {"SOUND", 1},          // sound switched off
        {"Cash", 100 + 500},   // the starting cash and the claimed chest
        {"levelComplete", 7},  // all seven stages of the boat
        {"currenLevel", 7},
    };
    for (const auto& s : stored) EXPECT_EQ(store.getInt(s.key, -1), s.value) << s.key;
    EXPECT_EQ(store.getString("PICKABLE", ""), "NONE") << "the last part was delivered";
    EXPECT_FALSE(store.hasKey("MUSIC")) << "music left on";
    EXPECT_TRUE(store.hasKey("UnlockChestTime"));

    // The continue came before the first stage, the boat was finished, and the menu shown after it offers
    // the levels the stages unlocked; the death was reported once.
    const auto video = first.find(" info Rewarded video event 2001\n");
    EXPECT_LT(video, first.find(" info completed level1\n")) << first;
    const auto finished = first.find(" info Level complete panel shown\n");
    EXPECT_NE(finished, std::string::npos) << first;
    EXPECT_LT(first.find(" info completed level7\n"), finished);
    const auto menu = first.rfind(" info Log Module Activate ===>unlock level is ==>7\n");
    EXPECT_NE(menu, std::string::npos) << first;
    EXPECT_GT(menu, finished);
    std::size_t deaths = 0;
    for (auto at = first.find(" info Ads LogEvent\n"); at != std::string::npos;
         at = first.find(" info Ads LogEvent\n", at + 1))
        ++deaths;
    EXPECT_EQ(deaths, 1u);
}

}  // namespace
}  // namespace skraal::test
