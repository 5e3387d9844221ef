// The player's comfort and control settings in the preferences store: their keys, ranges and defaults,
// and what a store with values out of range gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/ComfortSettings.h"
#include "engine/prefs/SqlitePrefs.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "tests/support/TestContext.h"

namespace {

// ComfortSettings is called without naming a store, so each test works from two sides: through
// those calls, and directly through `store`, which can plant values that a write would have
// clamped.
class ComfortSettingsTest : public ::testing::Test {
  protected:
    // Counts only warnings that begin with "ComfortSettings:", so other lines in the game's log do
    // not disturb the figure. The count covers the whole test so far, which is why later checks
    // expect a running total.
    int warnings() {
        const auto& records = game.log().records();
        return static_cast<int>(std::count_if(records.begin(), records.end(), [](const auto& r) {
            return r.level == platform::LogLevel::Warning && r.text.starts_with("ComfortSettings:");
        }));
    }
    skraal::test::TestContext game;
    // Must stay below `game`: members are initialised in the order they are declared, and this
    // reference is taken from it.
    platform::Prefs& store = game.world().prefs();
};

TEST_F(ComfortSettingsTest, AFreshStoreReadsTheGameAsDesignedAndReadingWritesNothing) {
    EXPECT_EQ(ComfortSettings::read(comfort::FieldOfView), 60);
    EXPECT_FLOAT_EQ(ComfortSettings::fieldOfViewScale(), 1.0f);
    EXPECT_FLOAT_EQ(ComfortSettings::factor(comfort::HeadBob), 1.0f);
    EXPECT_FLOAT_EQ(ComfortSettings::factor(comfort::CameraShake), 1.0f);
    EXPECT_FLOAT_EQ(ComfortSettings::factor(comfort::MouseSensitivity), 1.0f);
    EXPECT_FLOAT_EQ(ComfortSettings::factor(comfort::StickSensitivity), 1.0f);
    EXPECT_FALSE(ComfortSettings::enabled(comfort::InvertLook));
    // Runs after the reads above, so a read that stored its default would leave a key behind and
    // fail here.
    for (const ComfortSetting& setting : comfort::all) EXPECT_FALSE(store.hasKey(setting.key)) << setting.key;
}

TEST_F(ComfortSettingsTest, WritesAreClampedIntoTheirRange) {
    const struct {
        const ComfortSetting& setting;
        int written, stored;
    } cases[] = {
        {comfort::FieldOfView, 90, 90},     {comfort::FieldOfView, 30, 60},
        {comfort::FieldOfView, 200, 110},   {comfort::HeadBob, 0, 0},
        {comfort::HeadBob, -5, 0},          {comfort::CameraShake, 150, 100},
        {comfort::MouseSensitivity, 0, 10}, {comfort::StickSensitivity, 400, 300},
        {comfort::InvertLook, 7, 1},
    };
    // A write returns what it stored, so the result and the store must agree. For the field of
    // view 30 is raised to 60 and 200 lowered to 110, while 90 passes unchanged; the InvertLook
    // switch turns 7 into 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting.key) + " " + std::to_string(c.written));
        EXPECT_EQ(ComfortSettings::write(c.setting, c.written), c.stored);
        EXPECT_EQ(store.getInt(c.setting.key), c.stored);
    }
}

TEST_F(ComfortSettingsTest, AStoredValueOutOfRangeIsClampedWithOneWarningNamingIt) {
    store.setInt("HeadBobScale", 250);
    EXPECT_EQ(ComfortSettings::read(comfort::HeadBob), 100);
    EXPECT_EQ(ComfortSettings::read(comfort::HeadBob), 100);
    ASSERT_EQ(warnings(), 1) << "a value read every frame warns once";
    // Looks at the newest record, so nothing else may be logged between the read and this check.
    EXPECT_EQ(game.log().records().back().text,
              "ComfortSettings: stored HeadBobScale 250 is outside 0..100; using 100");
    store.setInt("HeadBobScale", -3);
    EXPECT_EQ(ComfortSettings::read(comfort::HeadBob), 0);
    EXPECT_EQ(warnings(), 2) << "another bad value warns again";
    // A text under an integer's key is not clamped to the nearest limit: the read gives the
    // default, 60.
    store.setString("FieldOfView", "wide");
    EXPECT_EQ(ComfortSettings::read(comfort::FieldOfView), 60) << "a text reads as absent";
}

TEST_F(ComfortSettingsTest, TheChoicesAreInTheStoreFileTheNextStartReads) {
    ComfortSettings::write(comfort::FieldOfView, 95);
    ComfortSettings::write(comfort::CameraShake, 0);
    platform::Log log;
    // The first game is still running here, so the values must have reached the file at the time
    // of the write, not when the game closes.
    skraal::engine::SqlitePrefs nextStart(std::filesystem::path(game.dataDir()) / "prefs.sqlite", log);
    EXPECT_EQ(nextStart.getInt("FieldOfView"), 95);
    EXPECT_EQ(nextStart.getInt("CameraShakeScale"), 0);
}

// A value once read is kept, but any change to the store reaches the next read, whoever makes it.
TEST_F(ComfortSettingsTest, EveryChangeToTheStoreReachesTheNextRead) {
    const struct {
        const char* change;
        void (*apply)(platform::Prefs&);
        int read;
    } cases[] = {
        {"an integer set", [](platform::Prefs& p) { p.setInt("FieldOfView", 80); }, 80},
        {"a text set", [](platform::Prefs& p) { p.setString("FieldOfView", "wide"); }, 60},
        {"the key deleted", [](platform::Prefs& p) { p.deleteKey("FieldOfView"); }, 60},
        {"every key deleted", [](platform::Prefs& p) { p.deleteAll(); }, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from 100 and reads it once, so that there is a kept value for the
        // change to displace. Without that read, a kept value that is never refreshed would go
        // unnoticed.
        store.setInt("FieldOfView", 100);
        ASSERT_EQ(ComfortSettings::read(comfort::FieldOfView), 100);
        const std::uint64_t before = store.version();
        c.apply(store);
        EXPECT_NE(store.version(), before);
        EXPECT_EQ(ComfortSettings::read(comfort::FieldOfView), c.read);
    }
    const std::uint64_t unchanged = store.version();
    ComfortSettings::read(comfort::HeadBob);
    store.getInt("FieldOfView");
    store.hasKey("FieldOfView");
    EXPECT_EQ(store.version(), unchanged) << "reading changes nothing";
}

// Each game reads its own store, even one made where an earlier game's store was.
TEST(ComfortSettingsGames, AGameAfterAnotherReadsItsOwnStore) {
    // The first game is gone before the second is made. Reading 70 in the second turn would mean a
    // value had been carried over from the first.
    for (int fieldOfView : {70, 105}) {
        skraal::test::TestContext game;
        game.world().prefs().setInt("FieldOfView", fieldOfView);
        EXPECT_EQ(ComfortSettings::read(comfort::FieldOfView), fieldOfView);
    }
}

TEST(ComfortSettingKeys, EveryKeyIsFoundAndNoneIsAKeyOfTheParts) {
    for (const ComfortSetting& setting : comfort::all) {
        // Compares addresses, so the lookup must return the table's own entry. Two settings
        // sharing a key would fail, since one lookup can return only one of them.
        EXPECT_EQ(comfort::find(setting.key), &setting);
        EXPECT_LE(setting.minimum, setting.fallback);
        EXPECT_LE(setting.fallback, setting.maximum);
        for (const char* partKey : {"SOUND", "MUSIC", "QualityValue", "Sound", "sound", "IsFirstTime"})
            EXPECT_NE(setting.key, partKey);
    }
    EXPECT_EQ(comfort::find("Nope"), nullptr);
}

}  // namespace
