/*
 * Checks the SQLite store through its public calls: both kinds of value, defaults, replacing,
 * deleting and opening. fill writes the awkward values and kReads lists what each key must then
 * answer, so expectReads can compare a whole store at once. Tests that care about the file close
 * the store and open it again, because the same store could answer from memory. Most end by
 * checking that no error was reported.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "tests/engine/prefs/StoreFixture.h"

namespace skraal::test {
namespace {

using namespace std::string_literals;

// Neither default is a value that fill stores, so a default coming back cannot be mistaken for a
// stored value.
constexpr int kIntDefault = -7;
constexpr std::string_view kTextDefault = "default";

// A store holding one value of each shape that has gone wrong somewhere before: zero and empty values
// (not the same as missing), the 32-bit limits, keys that would break SQL built from text, bytes past a NUL.
void fill(platform::Prefs& prefs) {
    prefs.setInt("cash", 250);
    prefs.setString("name", "Boat");
    prefs.setInt("zero", 0);
    prefs.setString("empty", {});
    prefs.setInt("lowest", INT_MIN);
    prefs.setInt("highest", INT_MAX);
    prefs.setString("it's \"x\"; DELETE FROM prefs; --", "still here");
    prefs.setString("lyhty\xc3\xa4", "\xe2\x9c\x93");
    // The s suffix keeps the bytes after the NUL: the key is 7 bytes long, where a plain literal
    // turned into a string would end at "nul".
    prefs.setString("nul\0key"s, "a\0b"s);
}

// What one key answers to all three questions. A key holding the other kind is present and yet
// gives the default: "cash" reads as 250, but as text it is "default".
struct Read {
    std::string key;
    bool present;
    int asInt;           // getInt(key, kIntDefault)
    std::string asText;  // getString(key, kTextDefault)
};

// The last three keys are never written. "nul" would be found if keys were cut at a NUL, "Cash" if
// case were ignored, and the empty key if it matched something by accident.
const Read kReads[] = {
    {"cash", true, 250, "default"},
    {"name", true, kIntDefault, "Boat"},
    {"zero", true, 0, "default"},
    {"empty", true, kIntDefault, ""},
    {"lowest", true, INT_MIN, "default"},
    {"highest", true, INT_MAX, "default"},
    {"it's \"x\"; DELETE FROM prefs; --", true, kIntDefault, "still here"},
    {"lyhty\xc3\xa4", true, kIntDefault, "\xe2\x9c\x93"},
    {"nul\0key"s, true, kIntDefault, "a\0b"s},
    {"nul", false, kIntDefault, "default"},
    {"Cash", false, kIntDefault, "default"},
    {"", false, kIntDefault, "default"},
};

void expectReads(platform::Prefs& prefs, const char* when) {
    for (const Read& r : kReads) {
        SCOPED_TRACE(std::string(when) + " key \"" + r.key + "\"");
        EXPECT_EQ(prefs.hasKey(r.key), r.present);
        EXPECT_EQ(prefs.getInt(r.key, kIntDefault), r.asInt);
        EXPECT_EQ(prefs.getString(r.key, kTextDefault), r.asText);
    }
}

TEST(SqlitePrefs, ReadsEachKindBackAndGivesTheDefaultForMissingKeysAndTheOtherKind) {
    StoreFixture store;
    auto prefs = store.open();
    fill(*prefs);
    expectReads(*prefs, "same store");
    // Closes the store, so the second round can only be answered from the file.
    prefs.reset();
    // The temporary store lives until the whole call has returned, so the reference passed in
    // stays valid.
    expectReads(*store.open(), "reopened");
    EXPECT_TRUE(store.errors().empty());
}

TEST(SqlitePrefs, DefaultsAreZeroAndEmptyWhenNoneIsGiven) {
    StoreFixture store;
    auto prefs = store.open();
    prefs->setString("text", "x");
    prefs->setInt("number", 3);
    EXPECT_EQ(prefs->getInt("missing"), 0);
    EXPECT_EQ(prefs->getString("missing"), "");
    // A value of the other kind counts as missing here: "x" is not converted, and neither is the 3
    // below.
    EXPECT_EQ(prefs->getInt("text"), 0);
    EXPECT_EQ(prefs->getString("number"), "");
}

TEST(SqlitePrefs, WritingEitherKindReplacesWhatTheKeyHeld) {
    StoreFixture store;
    auto prefs = store.open();
    prefs->setInt("level", 1);
    prefs->setInt("level", 2);
    EXPECT_EQ(prefs->getInt("level", kIntDefault), 2);
    prefs->setString("level", "FUEL");
    // The text took the number's place, so asking for a number gives -7 and not the earlier 2.
    EXPECT_EQ(prefs->getInt("level", kIntDefault), kIntDefault);
    EXPECT_EQ(prefs->getString("level", kTextDefault), "FUEL");
    prefs->setInt("level", 3);
    // After number, text, number, the file must hold only the last write: 3 as a number and no
    // text left behind.
    prefs.reset();
    prefs = store.open();
    EXPECT_EQ(prefs->getInt("level", kIntDefault), 3);
    EXPECT_EQ(prefs->getString("level", kTextDefault), kTextDefault);
    EXPECT_TRUE(store.errors().empty());
}

TEST(SqlitePrefs, DeleteKeyRemovesThatKeyOnly) {
    StoreFixture store;
    auto prefs = store.open();
    prefs->setInt("cash", 10);
    prefs->setString("item", "FUEL");
    prefs->setInt("coins", 20);
    prefs->deleteKey("cash");
    prefs->deleteKey("item");
    // Deleting a key that was never there must pass quietly; the error check at the end covers it.
    prefs->deleteKey("never written");
    prefs.reset();
    prefs = store.open();
    EXPECT_FALSE(prefs->hasKey("cash"));
    EXPECT_EQ(prefs->getInt("cash", kIntDefault), kIntDefault);
    EXPECT_FALSE(prefs->hasKey("item"));
    EXPECT_EQ(prefs->getInt("coins"), 20);
    EXPECT_TRUE(store.errors().empty());
}

TEST(SqlitePrefs, DeleteAllEmptiesTheStoreForGoodAndLeavesItWritable) {
    StoreFixture store;
    auto prefs = store.open();
    fill(*prefs);
    prefs->deleteAll();
    for (const Read& r : kReads) EXPECT_FALSE(prefs->hasKey(r.key)) << r.key;
    // Written after the wipe in the same store, then looked for after reopening: the wipe must
    // last without taking later writes with it.
    prefs->setInt("after", 1);
    prefs.reset();
    prefs = store.open();
    EXPECT_FALSE(prefs->hasKey("cash"));
    EXPECT_EQ(prefs->getInt("after"), 1);
    EXPECT_TRUE(store.errors().empty());
}

// Values already read are answered from memory; every change the store makes must show at once in the
// same store, whatever was read before it.
TEST(SqlitePrefs, ValuesReadBeforeAChangeAreNotAnsweredAfterIt) {
    StoreFixture store;
    auto prefs = store.open();
    fill(*prefs);
    // Has every key answered once, the missing ones too, so that each change below meets an answer
    // already given.
    expectReads(*prefs, "read once");
    prefs->setInt("cash", 300);
    // Changes the kind as well as the value, so the text read before must give way to the default.
    prefs->setInt("name", 5);
    prefs->setString("zero", "now text");
    prefs->deleteKey("empty");
    // expectReads has just found this key missing, and that answer must not outlive the write.
    prefs->setInt("nul", 1);
    EXPECT_EQ(prefs->getInt("cash", kIntDefault), 300);
    EXPECT_EQ(prefs->getInt("name", kIntDefault), 5);
    EXPECT_EQ(prefs->getString("name", kTextDefault), kTextDefault);
    EXPECT_EQ(prefs->getString("zero", kTextDefault), "now text");
    EXPECT_EQ(prefs->getInt("zero", kIntDefault), kIntDefault);
    EXPECT_FALSE(prefs->hasKey("empty"));
    EXPECT_EQ(prefs->getString("empty", kTextDefault), kTextDefault);
    EXPECT_EQ(prefs->getInt("nul", kIntDefault), 1) << "a key read as missing, written later";
    prefs->deleteAll();
    for (const Read& r : kReads) EXPECT_EQ(prefs->getInt(r.key, kIntDefault), kIntDefault) << r.key;
    EXPECT_EQ(prefs->getInt("cash", kIntDefault), kIntDefault);
    EXPECT_TRUE(store.errors().empty());
}

TEST(SqlitePrefs, MakesMissingDataDirectories) {
    StoreFixture store;
    const auto nested = store.dir() / "a" / "b" / "prefs.sqlite";
    // The store closes at the end of the statement, so the next line reads the 5 from the file in
    // the new directories.
    store.open(nested)->setInt("cash", 5);
    EXPECT_EQ(store.open(nested)->getInt("cash"), 5);
    EXPECT_TRUE(store.errors().empty());
}

TEST(SqlitePrefs, WithoutAFileKeepsValuesForTheRunOnly) {
    StoreFixture store;
    auto prefs = store.open("");
    prefs->setString("name", "Boat");
    EXPECT_EQ(prefs->getString("name"), "Boat");
    // The first store is still open here, so its values belong to that one object and are not
    // shared between stores without a file.
    EXPECT_FALSE(store.open("")->hasKey("name"));
    // Asking for no file is a normal choice, so no error is reported.
    EXPECT_TRUE(store.errors().empty());
}

}  // namespace
}  // namespace skraal::test
