// A store that cannot be used for a reason other than damage (space, permissions, the disk itself) keeps
// the player's progress: it is left exactly as it was, this run plays what could be read from it, and the
// next start finds everything again.
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/engine/prefs/StoreFiles.h"
#include "tests/engine/prefs/StoreFixture.h"

namespace skraal::test {
namespace {

namespace fs = std::filesystem;

// The progress of a player who reached the fifth stage carrying the fuel.
void saveProgress(StoreFixture& store) {
    // The store is closed when prefs leaves this function, so a snapshot the caller takes next
    // shows it at rest.
    auto prefs = store.open();
    prefs->setInt("levelComplete", 4);
    prefs->setString("PICKABLE", "FUEL");
}

// What a start with the store in trouble shows, and that it plays on.
void expectPlayFromMemory(StoreFixture& store, engine::SqlitePrefs& prefs, bool showsSaved) {
    // With showsSaved the values of saveProgress come back, 4 and "FUEL"; without it the keys read
    // as if never set, 0 and "".
    EXPECT_EQ(prefs.getInt("levelComplete"), showsSaved ? 4 : 0);
    EXPECT_EQ(prefs.getString("PICKABLE"), showsSaved ? "FUEL" : "");
    // These values differ from the saved ones on purpose: a later start that still reads 4 and
    // "FUEL" proves that none of them reached the disk.
    prefs.setInt("levelComplete", 5);
    prefs.setString("PICKABLE", "NONE");
    prefs.deleteKey("USEABLE");
    EXPECT_EQ(prefs.getInt("levelComplete"), 5);
    EXPECT_EQ(prefs.getString("PICKABLE"), "NONE");
    // The callers have already seen one report after opening, so a count that is still 1 here
    // means the two writes and the delete added none.
    EXPECT_EQ(store.errors().size(), 1u) << "one report for the whole run";
}

void expectOneReport(StoreFixture& store, const std::string& problem) {
    const auto errors = store.errors();
    // The assertion guards errors[0] below. It leaves only this helper when it fails; the calling
    // test goes on, including any clean-up it does afterwards.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"" + store.file().string() + "\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(problem), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("left as it is"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("preferences last only for this run"), std::string::npos) << errors[0];
}

struct Trouble {
    const char* name;
    DiskFault fault;
    const char* problem;  // what the report says is wrong
    bool showsSaved;      // whether the saved values can still be read in this run
};

// Faults that stop only writing leave the saved values readable (true); faults that stop reading
// start the run with nothing (false).
const Trouble kTroubles[] = {
    {"a full disk", DiskFault::FullDisk, "disk I/O error", true},
    {"a store this user may not write", DiskFault::WriteProtectedStore, "the file is write-protected", true},
    {"a read-only data directory", DiskFault::ReadOnlyDirectory, "the file is write-protected", true},
    {"a store this user may not read", DiskFault::UnreadableStore, "Permission denied", false},
    {"a disk that fails every read", DiskFault::ReadErrors, "disk I/O error", false},
};

TEST(UnusableStore, IsLeftAsItIsPlayedFromMemoryAndFoundAgainAtTheNextStart) {
    for (const Trouble& trouble : kTroubles) {
        SCOPED_TRACE(trouble.name);
        // A fresh fixture for each trouble starts the error count at zero and gives the fault an
        // unharmed store.
        StoreFixture store;
        saveProgress(store);
        const std::string before = snapshot(store.file());
        {
            // Declared before prefs and so destroyed after it: the store is also closed while the
            // disk is still in trouble, and the snapshot below covers what closing does.
            FaultyDisk disk(trouble.fault);
            auto prefs = store.open();
            expectOneReport(store, trouble.problem);
            expectPlayFromMemory(store, *prefs, trouble.showsSaved);
        }
        EXPECT_EQ(snapshot(store.file()), before);
        // snapshot() looks only at the store and its "-wal" neighbour, so a copy set aside under
        // another name needs its own check.
        EXPECT_FALSE(fs::exists(withSuffix(store.file(), ".corrupt-1")));

        auto next = store.open();
        EXPECT_EQ(next->getInt("levelComplete"), 4);
        EXPECT_EQ(next->getString("PICKABLE"), "FUEL");
        // The log spans both starts, so a total of 1 means the second one reported nothing.
        EXPECT_EQ(store.errors().size(), 1u);
    }
}

TEST(UnusableStore, ADirectoryWhereTheStoreShouldBeIsLeftAlone) {
    StoreFixture store;
    fs::create_directories(store.file());
    // Gives the snapshot something to lose: with no log beside it, the directory reads as "left
    // here=keep me;||".
    writeBytes(store.file() / "left here", "keep me");
    const std::string before = snapshot(store.file());

    auto prefs = store.open();

    expectOneReport(store, "Is a directory");
    expectPlayFromMemory(store, *prefs, false);
    EXPECT_EQ(snapshot(store.file()), before);
    EXPECT_FALSE(fs::exists(withSuffix(store.file(), ".corrupt-1")));
}

TEST(UnusableStore, ADiskThatFillsDuringPlayIsReportedOnceAndPlayGoesOnInMemory) {
    StoreFixture store;
    saveProgress(store);
    {
        // Starts without a fault, so that the store opens and takes one write normally before the
        // disk fills.
        FaultyDisk disk;
        auto prefs = store.open();
        prefs->setInt("levelComplete", 5);
        // The 5 has to be written without complaint, since the end of the test expects it as the
        // last value on the disk.
        ASSERT_TRUE(store.errors().empty());

        disk.set(DiskFault::FullDisk);
        // This first failing write is the one the report names; the three changes after it must
        // work in memory and stay silent.
        prefs->setInt("levelComplete", 6);
        prefs->setString("USEABLE", "GENERATOR");
        prefs->deleteKey("PICKABLE");
        prefs->setInt("Cash", 120);

        const auto errors = store.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("could not write \"levelComplete\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("database or disk is full"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("preferences last only for this run"), std::string::npos) << errors[0];
        EXPECT_EQ(prefs->getInt("levelComplete"), 6);
        EXPECT_EQ(prefs->getString("USEABLE"), "GENERATOR");
        EXPECT_FALSE(prefs->hasKey("PICKABLE"));
        EXPECT_EQ(prefs->getInt("Cash"), 120);
    }
    // The next start sees the disk as it was before the fault: 5 rather than 6, "FUEL" although it
    // was deleted in memory, and no "USEABLE".
    auto next = store.open();
    EXPECT_EQ(next->getInt("levelComplete"), 5) << "the last write that reached the disk";
    EXPECT_EQ(next->getString("PICKABLE"), "FUEL");
    EXPECT_FALSE(next->hasKey("USEABLE"));
    EXPECT_EQ(store.errors().size(), 1u);
}

// The same troubles made with permission bits, which deny nothing to root.
struct Permissions {
    const char* name;
    fs::perms store;
    fs::perms directory;
    const char* problem;
    bool showsSaved;
};

// The directory case expects other words than its namesake in kTroubles: here the file keeps its
// own write bit, and "readonly database" comes from SQLite's message about the refused write.
const Permissions kPermissions[] = {
    {"a store this user may not write", fs::perms::owner_read, fs::perms::owner_all,
     "the file is write-protected", true},
    {"a read-only data directory", fs::perms::owner_read | fs::perms::owner_write,
     fs::perms::owner_read | fs::perms::owner_exec, "readonly database", true},
    {"a store this user may not read", fs::perms::none, fs::perms::owner_all, "Permission denied", false},
};

TEST(UnusableStore, PermissionBitsThatDenyAccessKeepTheStoreToo) {
    if (geteuid() == 0) GTEST_SKIP() << "permission bits deny nothing to root";
    for (const Permissions& case_ : kPermissions) {
        SCOPED_TRACE(case_.name);
        StoreFixture store;
        saveProgress(store);
        // Taken before the permissions change, because readBytes gives an empty string for a file
        // it cannot open.
        const std::string before = snapshot(store.file());
        fs::permissions(store.file(), case_.store);
        fs::permissions(store.dir(), case_.directory);
        {
            auto prefs = store.open();
            expectOneReport(store, case_.problem);
            expectPlayFromMemory(store, *prefs, case_.showsSaved);
        }
        // Access must be back before the comparison: an unreadable store would give empty bytes
        // and look changed, and the last check has to open it normally.
        fs::permissions(store.dir(), fs::perms::owner_all);
        fs::permissions(store.file(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(snapshot(store.file()), before);
        EXPECT_FALSE(fs::exists(withSuffix(store.file(), ".corrupt-1")));
        EXPECT_EQ(store.open()->getInt("levelComplete"), 4);
    }
}

// A second copy of the game (or any program) holding the store locked: the first write waits, then says
// once what happened and the run goes on in memory; the other program's store is left to it.
TEST(UnusableStore, AStoreLockedByAnotherProgramIsReportedOnceAndPlayGoesOnInMemory) {
    StoreFixture store;
    saveProgress(store);
    // Opened before the other connection takes its lock, so it is the first write, not the
    // opening, that meets the lock.
    auto prefs = store.open();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.file().c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once instead of at the first write, so this connection blocks
    // others without changing anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs->setInt("levelComplete", 6);
    prefs->setInt("Cash", 120);
    // Ends the lock with nothing written, so the store can be opened again below.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    const auto errors = store.errors();
    ASSERT_EQ(errors.size(), 1u);
    // The whole text is compared, and it names only "levelComplete": the later write of "Cash"
    // neither fails aloud nor adds a second report.
    EXPECT_EQ(errors[0], "Preferences store \"" + store.file().string() +
                             "\": could not write \"levelComplete\" (database is locked); from now on, "
                             "preferences last only for this run");
    EXPECT_EQ(prefs->getInt("levelComplete"), 6);
    EXPECT_EQ(prefs->getInt("Cash"), 120);
    // prefs is still open and answers 6 from memory, while a second store on the same file reads
    // the saved 4.
    EXPECT_EQ(store.open()->getInt("levelComplete"), 4) << "the store on the disk is as it was";
}

}  // namespace
}  // namespace skraal::test
