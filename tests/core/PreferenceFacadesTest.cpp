/*
 * Checks the game's accessors for progress, money, sound, quality and carried items against the
 * preference store beneath them. Most tests write on one side and read on the other, which fixes
 * the key names as well as the way values are encoded, clamped or defaulted. The accessors share
 * their state only through the store, so a direct change to it shows in their next read. The last
 * test turns to the log instead, where a flag in an asset decides whether a line is written.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Constants.h"
#include "core/DebugModule.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "platform/Asset.h"
#include "platform/Prefs.h"
#include "tests/support/TestContext.h"

using Skraal::SettingEnums;

namespace {

class PreferenceFacadesTest : public ::testing::Test {
  protected:
    // Must be declared first, since the store below is taken from it. The content directory
    // supplies the LogsOn and LogsOff assets of the last test.
    skraal::test::TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content"}};
    platform::Prefs& store = game.world().prefs();
    UserData& data = UserData::_Instance();
    GameManager& progress = GameManager::instance();
};

TEST_F(PreferenceFacadesTest, AFreshStoreReadsTheDefaultsOfEachKey) {
    EXPECT_EQ(Constants::Cash(), 100);
    EXPECT_EQ(Constants::Coins(), 100);
    // An absent balance reads as 10, which is just enough for level 1 in the experience table.
    EXPECT_EQ(Constants::playerXP(), 10);
    EXPECT_EQ(Constants::playerLevel(), 1);
    EXPECT_TRUE(Constants::IsSound());
    EXPECT_EQ(progress.getSelectedLevel(), 0);
    EXPECT_EQ(progress.getLevelComplete(), 0);
    EXPECT_TRUE(progress.soundState());
    EXPECT_EQ(data.getPickItem(), "") << "an absent carried item is not \"NONE\"";
    EXPECT_EQ(data.getUsableItem(), "");
    // Despite its name, the form with one argument reads the setting; the form with two writes it.
    EXPECT_TRUE(data.setSoundSetting(SettingEnums::SOUND));
    EXPECT_TRUE(data.setSoundSetting(SettingEnums::MUSIC));
    EXPECT_EQ(data.getQualityDetail(SettingEnums::QualityValue), 0);
    EXPECT_EQ(data.getData(GameEnums::showOnlyOnce), 0);
    EXPECT_FALSE(store.hasKey("Sound")) << "reading never writes";
}

TEST_F(PreferenceFacadesTest, WritersUseTheKeysOfTheKeyTable) {
    struct Case {
        const char* key;
        std::function<void()> write;
        int expected;
    };
    // The sound keys do not share one encoding: switching off stores 1 under "SOUND" and "sound"
    // but 0 under "Sound". UnlockNextLevel takes the level just before the one it opens, so 11
    // writes "Level12".
    const Case cases[] = {
        {"levelComplete", [&] { progress.setCompleteLevel(4); }, 4},
        {"currenLevel", [&] { progress.selectedLevel(5); }, 5},
        {"showOnlyOnce", [&] { data.setData(GameEnums::showOnlyOnce, 1); }, 1},
        {"savePlayer", [&] { data.setData(GameEnums::savePlayer, 9); }, 9},
        {"QualityValue", [&] { data.setQualityDetails(SettingEnums::QualityValue, 2); }, 2},
        {"SOUND", [&] { data.setSoundSetting(SettingEnums::SOUND, false); }, 1},
        {"MUSIC", [&] { data.setSoundSetting(SettingEnums::MUSIC, true); }, 0},
        {"sound", [&] { progress.SoundDisable(); }, 1},
        {"Sound", [&] { Constants::IsSound(false); }, 0},
        {"Cash", [&] { Constants::Cash(35); }, 35},
        {"Coins", [&] { Constants::Coins(7); }, 7},
        {"star2", [&] { (void)Constants{}.setLevelStars(2, 1); }, 1},
        {"Level12", [&] { Constants::UnlockNextLevel(11); }, 1},
    };
    for (const Case& c : cases) {
        // Empties the store so that the key can only come from this case's own write.
        store.deleteAll();
        c.write();
        EXPECT_TRUE(store.hasKey(c.key)) << c.key;
        // The fallback of -1 is none of the expected values, so a missing key cannot pass for a
        // stored 0.
        EXPECT_EQ(store.getInt(c.key, -1), c.expected) << c.key;
    }
    data.setPickItem("FUEL_GALLON");
    data.setUseableItem("CUTTER");
    EXPECT_EQ(store.getString("PICKABLE"), "FUEL_GALLON");
    EXPECT_EQ(store.getString("USEABLE"), "CUTTER");
}

TEST_F(PreferenceFacadesTest, MoneyNeverStoresBelowZero) {
    const int writes[][2] = {{-20, 0}, {0, 0}, {1, 1}, {250, 250}};
    for (auto [written, stored] : writes) {
        Constants::Cash(written);
        Constants::Coins(written);
        // A stored 0 reads as 0, not as the 100 given for an absent key.
        EXPECT_EQ(Constants::Cash(), stored) << written;
        EXPECT_EQ(Constants::Coins(), stored) << written;
    }
}

TEST_F(PreferenceFacadesTest, PlayerLevelComesFromTheExperienceTable) {
    // The pairs sit on both sides of a threshold: 9 gives level 0 and 10 gives 1, 109 gives 1 and
    // 110 gives 2. From 5000000 the level is 11, and 9000000 goes no higher; a negative balance
    // gives -1.
    const int table[][2] = {{0, 0},    {9, 0},      {10, 1},       {109, 1},      {110, 2},      {4999, 6},
                            {5000, 7}, {20000, 10}, {4999999, 10}, {5000000, 11}, {9000000, 11}, {-3, -1}};
    for (auto [experience, level] : table) {
        // Sets the balance directly, because Constants::playerXP with an argument adds to it.
        store.setInt("playerXP", experience);
        EXPECT_EQ(Constants::playerLevel(), level) << experience;
        EXPECT_TRUE(Constants::isXpReached(level)) << experience;
        EXPECT_FALSE(Constants::isXpReached(level + 1)) << experience;
    }
}

TEST_F(PreferenceFacadesTest, AddingExperienceCountsAnAbsentBalanceAsZero) {
    // Adding starts from 0 although reading an absent balance gives 10, so the store holds 100,
    // not 110. The 10 added next brings it to 110, exactly the threshold of level 2.
    Constants::playerXP(100);
    EXPECT_EQ(store.getInt("playerXP", -1), 100);
    EXPECT_EQ(Constants::playerLevel(), 1);
    Constants::playerXP(10);
    EXPECT_EQ(Constants::playerXP(), 110);
    EXPECT_EQ(Constants::playerLevel(), 2);
}

TEST_F(PreferenceFacadesTest, StarsAreClampedToThree) {
    Constants constants;
    EXPECT_EQ(constants.setLevelStars(2, 5), 3);
    EXPECT_EQ(store.getInt("star2", -1), 3);
    EXPECT_EQ(constants.GetLevelStars(2), 3);
    // A lower rating replaces a higher one: the 3 stored above becomes 2, so the best result is
    // not kept.
    EXPECT_EQ(constants.setLevelStars(2, 2), 2);
    EXPECT_EQ(constants.GetLevelStars(3), 0);
}

TEST_F(PreferenceFacadesTest, LevelZeroIsNeverLockedAndUnlockingHappensOnce) {
    EXPECT_FALSE(Constants::isLevelLocked(0));
    EXPECT_TRUE(Constants::isLevelLocked(1));
    // Returns true only when it opens something. Level 0 opens level 1, a second call finds it
    // open and returns false, and level 2 stays locked.
    EXPECT_TRUE(Constants::UnlockNextLevel(0));
    EXPECT_FALSE(Constants::isLevelLocked(1));
    EXPECT_FALSE(Constants::UnlockNextLevel(0));
    EXPECT_TRUE(Constants::isLevelLocked(2));
}

TEST_F(PreferenceFacadesTest, TheCompletedRecordOnlyRises) {
    // Each row is the stored record, the level offered and the record kept: 3 offered against 5
    // leaves 5, while 4 against 2 raises it to 4.
    const int cases[][3] = {{5, 3, 5}, {3, 3, 3}, {2, 4, 4}, {0, 0, 0}};
    for (auto [stored, offered, kept] : cases) {
        store.setInt("levelComplete", stored);
        progress.setCompleteLevel(offered);
        EXPECT_EQ(progress.getLevelComplete(), kept) << stored << " then " << offered;
        EXPECT_EQ(progress.unlockedLevels(), kept);
    }
}

TEST_F(PreferenceFacadesTest, SoundFlagsAreInvertedAndOnlyExactlyOneMeansOff) {
    data.setSoundSetting(SettingEnums::MUSIC, false);
    EXPECT_EQ(store.getInt("MUSIC", -1), 1);
    EXPECT_FALSE(data.setSoundSetting(SettingEnums::MUSIC));
    // Any value but 1 counts as on, so 2 and -1 read the same as 0.
    for (int other : {0, 2, -1}) {
        store.setInt("MUSIC", other);
        EXPECT_TRUE(data.setSoundSetting(SettingEnums::MUSIC)) << other;
    }
    progress.SoundDisable();
    EXPECT_FALSE(progress.soundState());
    EXPECT_TRUE(Constants::IsSound()) << "\"Sound\" and \"sound\" are different keys";
    progress.SoundEnable();
    EXPECT_TRUE(progress.soundState());
}

TEST_F(PreferenceFacadesTest, FacadesKeepNothingInMemory) {
    progress.selectedLevel(3);
    // Changes the value behind the accessor's back; a remembered 3 would show in the next line.
    store.setInt("currenLevel", 6);
    EXPECT_EQ(progress.getSelectedLevel(), 6);
    store.deleteAll();
    EXPECT_EQ(progress.getSelectedLevel(), 0);
    EXPECT_EQ(Constants::Cash(), 100);
}

TEST_F(PreferenceFacadesTest, DebugModuleGatesItsLinesByTheAssetFlag) {
    auto* on = game.world().assets().get<DebugModule>("LogsOn");
    auto* off = game.world().assets().get<DebugModule>("LogsOff");
    // Stops the test here if either asset is missing, since both pointers are used below.
    ASSERT_TRUE(on && off);
    on->showLog("garage ready");
    off->showLog("level list ready");
    // The module puts its own prefix before the text, while the switched-off one leaves no trace
    // of its text in the log.
    EXPECT_TRUE(game.log().contains("Log Module Activate ===>garage ready"));
    EXPECT_FALSE(game.log().contains("level list ready"));
    EXPECT_EQ(game.world().assets().get<DebugModule>("LogsOn"), on) << "one shared asset per id";
}

}  // namespace
