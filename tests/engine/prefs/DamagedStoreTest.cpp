/*
 * Damages a preferences store on disk in several ways, opens it through the fixture and checks how
 * opening copes. The main test runs the table of damages: each maker spoils the file, a snapshot
 * is taken, and opening must report one error, keep the old bytes under a ".corrupt-1" name and
 * start an empty store at the old path. The other tests cover repeated damage, a path where no
 * store can be made, and a store that is locked but sound, which must not be moved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/SqliteConnection.h"
#include "tests/engine/prefs/StoreFiles.h"
#include "tests/engine/prefs/StoreFixture.h"

namespace skraal::test {
namespace {

namespace fs = std::filesystem;

// 300 lines of 25 to 27 bytes, 7990 in all: more than enough to fill SQLite's 100-byte file header
// with text it cannot accept.
std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += "this is not a database " + std::to_string(i) + "\n";
    return bytes;
}

// A real store whose table pages were overwritten, as a bad sector or a stray write would leave it.
void damagedPages(const fs::path& file) {
    {
        // A log of its own keeps anything said while making the store out of the errors the test
        // counts. The block closes the store before its bytes are read and overwritten.
        platform::Log quiet;
        engine::SqlitePrefs prefs(file, quiet);
        for (int i = 0; i < 50; ++i) prefs.setString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = readBytes(file);
    // A fatal assertion leaves only the function it stands in, and that function must return void.
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay, so the header still names a database and opening gets as far as
    // the integrity check, which finds the damage at page 2.
    std::fill(bytes.begin() + 4096, bytes.end(), '\xab');
    writeBytes(file, bytes);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* problem;  // what the report says is wrong
};

const Damage kDamages[] = {
    {"text", [](const fs::path& f) { writeBytes(f, garbage()); }, "file is not a database"},
    {"text with a stale log beside it",
     [](const fs::path& f) {
         writeBytes(f, garbage());
         // SQLite looks for a write-ahead log under exactly this name, so the leftover would be
         // taken as belonging to the store.
         writeBytes(withSuffix(f, "-wal"), "old log bytes");
     },
     "file is not a database"},
    {"damaged pages", damagedPages, "integrity check: Page 2"},
    {"another program's table",
     [](const fs::path& f) {
         // A sound database with a table of the expected name: the mismatch shows only when a
         // query names a column it lacks. The temporary connection closes at the end of the
         // statement, before the snapshot.
         engine::SqliteConnection(f.string()).execute("CREATE TABLE prefs (name TEXT)");
     },
     "no such column"},
};

TEST(DamagedStore, IsReportedMovedAsideWithItsBytesAndReplacedByAFreshStore) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // A new fixture for each case, so the error count starts at none and the moved file is
        // numbered 1.
        StoreFixture store;
        damage.make(store.file());
        // Taken before opening, because opening moves the file away.
        const std::string before = snapshot(store.file());
        const fs::path moved = withSuffix(store.file(), ".corrupt-1");

        auto prefs = store.open();

        const auto errors = store.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"" + store.file().string() + "\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(damage.problem), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("moved it to \"" + moved.string() + "\""), std::string::npos) << errors[0];
        EXPECT_EQ(snapshot(moved), before);

        // The "damaged pages" case did write "key1", so this shows that nothing is carried over
        // from the old file.
        EXPECT_FALSE(prefs->hasKey("key1"));
        prefs->setInt("cash", 5);
        // Closing first makes the next open read 5 from the file. That open must also add no
        // error, so the count stays at one.
        prefs.reset();
        EXPECT_EQ(store.open()->getInt("cash"), 5);
        EXPECT_EQ(store.errors().size(), 1u);
    }
}

TEST(DamagedStore, EachDamagedFileKeepsItsOwnName) {
    StoreFixture store;
    writeBytes(store.file(), "first damage");
    // Opened only for the move it causes, then closed, so the next damage lands on the fresh store
    // at the same path.
    store.open().reset();
    writeBytes(store.file(), "second damage");
    store.open().reset();
    EXPECT_EQ(readBytes(withSuffix(store.file(), ".corrupt-1")), "first damage");
    EXPECT_EQ(readBytes(withSuffix(store.file(), ".corrupt-2")), "second damage");
    EXPECT_EQ(store.errors().size(), 2u);
}

TEST(DamagedStore, AStoreThatCannotBeMadeLeavesPlayGoingInMemory) {
    StoreFixture store;
    const fs::path notADirectory = store.dir() / "data";
    // A plain file in the directory's place stops the store from being made whatever rights the
    // user has, even as root.
    writeBytes(notADirectory, "a file where the data directory should be");
    const fs::path file = notADirectory / "prefs.sqlite";

    auto prefs = store.open(file);
    prefs->setInt("cash", 7);
    EXPECT_EQ(prefs->getInt("cash"), 7);

    const auto errors = store.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"" + file.string() + "\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("preferences last only for this run"), std::string::npos) << errors[0];
    EXPECT_EQ(readBytes(notADirectory), "a file where the data directory should be");
}

TEST(DamagedStore, AStoreLockedByAnotherProcessIsLeftAlone) {
    StoreFixture store;
    // The temporary store closes at the end of the statement, leaving 9 in the file and no
    // connection to hinder the lock.
    store.open()->setInt("cash", 9);
    {
        engine::SqliteConnection holder(store.file().string());
        // In write-ahead mode an exclusive transaction still lets others read. With a rollback
        // journal it shuts out readers too, so the open below meets the lock.
        holder.execute("PRAGMA journal_mode = DELETE");
        holder.execute("PRAGMA locking_mode = EXCLUSIVE");
        holder.execute("BEGIN EXCLUSIVE");

        auto prefs = store.open();
        prefs->setInt("cash", 1);

        const auto errors = store.errors();
        ASSERT_GE(errors.size(), 1u);
        EXPECT_NE(errors[0].find("locked"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("left as it is"), std::string::npos) << errors[0];
        EXPECT_FALSE(fs::exists(withSuffix(store.file(), ".corrupt-1")));
    }
    // The holder is gone and its lock with it. Reading 9 rather than 1 shows that the write made
    // under the lock never reached the file.
    EXPECT_EQ(store.open()->getInt("cash"), 9);
}

}  // namespace
}  // namespace skraal::test
