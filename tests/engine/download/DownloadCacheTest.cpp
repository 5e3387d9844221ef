// The versioned download cache against a local server: what is served again without a download, and
// the failures that must leave nothing behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/download/DownloadCache.h"
#include "tests/engine/download/LocalServer.h"
#include "tests/support/FileText.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using engine::DownloadCache;
using engine::DownloadLimits;
using engine::FetchJob;

// The 4096 is maxBytes, which the oversized file and its expected message rely on. The limits must
// also end a stalled fetch within the 9 s that the failure test allows.
constexpr DownloadLimits kTestLimits{4096, 2, 1, 10};

// The ASSERT leaves only this function, so a caller goes on with the unfinished job after the
// failure is recorded.
void waitFor(FetchJob& job) {
    for (int i = 0; i < 2000 && !job.isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(job.isDone()) << "the fetch did not end within 20 s";
}

// Lists one level, folders included, in no set order. The iterator throws when the folder is
// missing, so an empty result also shows that the folder exists.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// The order of the members matters: the folder path is built from the temporary directory and the
// cache from the folder. On the way out the cache closes first, while the server still runs and
// the directory is still there.
class DownloadCacheTest : public ::testing::Test {
  protected:
    std::shared_ptr<FetchJob> fetched(const std::string& address, int version) {
        auto job = cache->fetch(address, version);
        waitFor(*job);
        return job;
    }

    TempDir data;
    LocalServer server;
    std::filesystem::path folder = std::filesystem::path(data.path()) / "downloads";
    // Held by pointer so that a test can close the cache in the middle and open another on the
    // same folder.
    std::unique_ptr<DownloadCache> cache = std::make_unique<DownloadCache>(folder, kTestLimits);
};

TEST_F(DownloadCacheTest, AFetchedFileIsServedAgainForTheSameAddressAndVersionWithoutADownload) {
    server.serve("props.json", R"({"bundle": "Props"})");
    const std::string address = server.address("/files/props.json");
    auto first = fetched(address, 5);
    EXPECT_EQ(first->error(), "");
    EXPECT_EQ(first->progress(), 1.0f);
    EXPECT_FALSE(first->fromCache());
    EXPECT_EQ(readFile(first->file()), R"({"bundle": "Props"})");
    EXPECT_TRUE(cache->isCached(address, 5));

    // The new body makes the source visible: "Props" can now come only from the cache, "Changed"
    // only from the server.
    server.serve("props.json", R"({"bundle": "Changed"})");
    auto again = fetched(address, 5);
    EXPECT_TRUE(again->fromCache());
    EXPECT_EQ(server.requests("props.json"), 1) << "no second download";
    EXPECT_EQ(readFile(again->file()), R"({"bundle": "Props"})");

    // Version 10 has no entry yet, so it is downloaded and gets the new body, while version 5
    // keeps the old one.
    auto newer = fetched(address, 10);
    EXPECT_FALSE(newer->fromCache()) << "another version is another entry";
    EXPECT_EQ(server.requests("props.json"), 2);
    EXPECT_EQ(readFile(newer->file()), R"({"bundle": "Changed"})");

    // A second cache on the same folder knows the entry only from the files on disk.
    DownloadCache reopened(folder, kTestLimits);
    EXPECT_TRUE(reopened.isCached(address, 5)) << "the cache outlives the run";
    // Clears both versions, keys included, which is why the folder is empty afterwards.
    reopened.clear();
    EXPECT_FALSE(reopened.isCached(address, 5));
    EXPECT_TRUE(filesIn(folder).empty());
}

// Each failure ends with an error naming the address and why, and nothing in the cache.
struct Failure {
    // Handed to LocalServer::address, so it starts with a slash.
    const char* path;
    // A part of the expected error, looked for behind the address.
    const char* reason;
};

TEST_F(DownloadCacheTest, FailedDownloadsSayWhyAndCacheNothing) {
    // One byte over the limit, 4097, the smallest size that must be refused.
    server.serve("big.json", std::string(kTestLimits.maxBytes + 1, ' '));
    // For "/drop" the server promises 1000 bytes and sends 500, so 500 remain. No body is ever
    // served as missing.json, so that row gets its 404 from the file route and not from a status
    // path.
    const Failure failures[] = {
        {"/status/404", "the server answered 404"},
        {"/status/500", "the server answered 500"},
        {"/files/missing.json", "the server answered 404"},
        {"/drop", "500 bytes remaining"},
        {"/stall", "too slow"},
        {"/files/big.json", "larger than 4096 bytes"},
    };
    for (const Failure& failure : failures) {
        const std::string address = server.address(failure.path);
        const auto started = std::chrono::steady_clock::now();
        auto job = fetched(address, 0);
        // The server would hold "/stall" open for 30 s, so ending below 9 s shows that the cache's
        // own limits stopped the fetch.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(9))
            << failure.path << " is bounded";
        EXPECT_NE(job->error(), "") << failure.path;
        EXPECT_EQ(job->error().rfind(address + ": ", 0), 0u) << job->error();
        EXPECT_NE(job->error().find(failure.reason), std::string::npos) << job->error();
        EXPECT_FALSE(cache->isCached(address, 0)) << failure.path;
        // The message is evaluated only when the check fails, so front() is called only after a
        // listing that wasn't empty.
        EXPECT_TRUE(filesIn(folder).empty()) << failure.path << " left " << filesIn(folder).front();
    }
}

TEST_F(DownloadCacheTest, OnlyWebAddressesAreFetched) {
    for (const char* address :
         {"file:///etc/passwd", "ftp://127.0.0.1/a", "../../etc/passwd", "http://", ""}) {
        auto job = cache->fetch(address, 0);
        // No wait comes before this check: such an address must be refused within fetch itself,
        // with the job already done.
        ASSERT_TRUE(job->isDone()) << address;
        EXPECT_NE(job->error().find("only http and https addresses are downloaded"), std::string::npos)
            << address;
    }
    EXPECT_TRUE(filesIn(folder).empty());
}

TEST_F(DownloadCacheTest, EntriesAreNamedByAHashNeverByTheAddress) {
    const std::string name = DownloadCache::entryName("http://x/../../../etc/passwd", 0);
    EXPECT_EQ(name.size(), 16u);
    // Lowercase hex digits only, so no slash or dot of the address can reach the file name.
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos) << name;
    EXPECT_NE(DownloadCache::entryName("http://x/a", 1), DownloadCache::entryName("http://x/a", 0));
    EXPECT_NE(DownloadCache::entryName("http://x/a1", 0), DownloadCache::entryName("http://x/a", 10));
}

TEST_F(DownloadCacheTest, AnEntryIsServedOnlyWhenItsKeyMatches) {
    server.serve("a.json", "{}");
    const std::string address = server.address("/files/a.json");
    auto job = fetched(address, 0);
    ASSERT_EQ(job->error(), "");
    // A file cut short after it was kept (its size no longer matches the key).
    std::ofstream(job->file(), std::ios::binary | std::ios::trunc) << "{";
    // The key was written for 2 bytes and the file now has 1, so the entry no longer counts as
    // cached.
    EXPECT_FALSE(cache->isCached(address, 0));
    EXPECT_FALSE(fetched(address, 0)->fromCache());
    EXPECT_EQ(server.requests("a.json"), 2);
    // Reads through the first job's path: the entry name depends on address and version alone, so
    // the new download lands in the same place.
    EXPECT_EQ(readFile(job->file()), "{}");
}

// A key that is no key: longer than the right one, or a link to a device without end, is no match (and
// is not read to its end).
TEST_F(DownloadCacheTest, AKeyFileThatIsNotTheKeyServesNothing) {
    server.serve("a.json", "{}");
    const std::string address = server.address("/files/a.json");
    ASSERT_EQ(fetched(address, 0)->error(), "");
    // Each entry has its key beside it, under the same name with .key at the end.
    const std::filesystem::path key = folder / (DownloadCache::entryName(address, 0) + ".key");
    const std::string right = readFile(key);
    // The right key plus one space, which a comparison that stopped at the expected length would
    // accept.
    std::ofstream(key, std::ios::binary | std::ios::trunc) << right << " ";
    EXPECT_FALSE(cache->isCached(address, 0));
    std::filesystem::remove(key);
    // Reading this link to its end would never finish, so a cache that loads the whole key hangs
    // here.
    std::filesystem::create_symlink("/dev/zero", key);
    EXPECT_FALSE(cache->isCached(address, 0));
}

TEST_F(DownloadCacheTest, AKilledDownloadLeavesNothingThatIsServed) {
    server.serve("a.json", "{}");
    const std::string address = server.address("/files/a.json");
    // Closed first, so the leftovers are laid out with no cache open and the next one meets them
    // when it starts.
    cache.reset();
    // What a run killed half-way through leaves: the part file, no key.
    std::filesystem::create_directories(folder);
    const std::string entry = DownloadCache::entryName(address, 0);
    std::ofstream(folder / (entry + ".bundle.part-1-0")) << "{\"bun";
    // The final name with half the content and no key: the file alone must not make an entry.
    std::ofstream(folder / (entry + ".bundle")) << "{\"bun";
    // A folder with a file in it, so clearing the leftovers can't rely on removing single files.
    std::filesystem::create_directories(folder / (entry + ".bundle.part-check"));
    std::ofstream(folder / (entry + ".bundle.part-check") / "template-Lantern.json") << "{}";
    cache = std::make_unique<DownloadCache>(folder, kTestLimits);
    EXPECT_FALSE(cache->isCached(address, 0));
    EXPECT_FALSE(std::filesystem::exists(folder / (entry + ".bundle.part-1-0")))
        << "cleared when the cache opens";
    auto job = fetched(address, 0);
    EXPECT_FALSE(job->fromCache());
    // The whole body replaces the half-written file under the same name.
    EXPECT_EQ(readFile(job->file()), "{}");
}

TEST_F(DownloadCacheTest, WithoutADataDirectoryFetchesFail) {
    // An empty path stands for no data directory. The job is done at once, with the reason as its
    // error.
    DownloadCache none({}, kTestLimits);
    auto job = none.fetch(server.address("/files/a.json"), 0);
    ASSERT_TRUE(job->isDone());
    EXPECT_NE(job->error().find("no data directory"), std::string::npos) << job->error();
}

TEST_F(DownloadCacheTest, ClosingTheCacheCancelsADownloadInProgress) {
    auto job = cache->fetch(server.address("/stall"), 0);
    // Timed from the closing alone, which must cancel the download and not sit out the stall.
    const auto started = std::chrono::steady_clock::now();
    cache.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    // The job is shared, so it outlives the cache; it must end with an error and not stay open for
    // whoever still waits on it.
    EXPECT_TRUE(job->isDone());
    EXPECT_NE(job->error(), "");
    EXPECT_TRUE(filesIn(folder).empty());
}

}  // namespace
}  // namespace skraal::test
