#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/engine/prefs/StoreFixture.h"

namespace skraal::test {
namespace {

constexpr int kAcksBeforeKill = 100;

std::string keyOf(int i) {
    return "k" + std::to_string(i);
}

// Runs in the forked child until it is killed: writes both kinds, then reports each write that returned.
[[noreturn]] void writeForever(const std::filesystem::path& file, int ackPipe) {
    platform::Log log;
    engine::SqlitePrefs prefs(file, log);
    for (int i = 0;; ++i) {
        if (i % 2 == 0)
            prefs.setInt(keyOf(i), i);
        else
            prefs.setString(keyOf(i), "text " + std::to_string(i));
        prefs.setInt("last", i);
        if (write(ackPipe, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
}

TEST(KilledWriter, EveryAcknowledgedWriteSurvives) {
    StoreFixture store;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        writeForever(store.file(), fds[1]);
    }
    close(fds[1]);

    std::vector<int> acked;
    int i = 0;
    while (acked.size() < kAcksBeforeKill && read(fds[0], &i, sizeof i) == sizeof i) acked.push_back(i);
    kill(child, SIGKILL);
    // Acks already in the pipe when the writer died count too.
    while (read(fds[0], &i, sizeof i) == sizeof i) acked.push_back(i);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    ASSERT_GE(acked.size(), static_cast<std::size_t>(kAcksBeforeKill));

    auto prefs = store.open();
    EXPECT_TRUE(store.errors().empty());
    for (int n : acked) {
        if (n % 2 == 0)
            EXPECT_EQ(prefs->getInt(keyOf(n), -1), n);
        else
            EXPECT_EQ(prefs->getString(keyOf(n)), "text " + std::to_string(n));
    }
    // The write in flight when the kill came may or may not have landed, but nothing before it is lost.
    const int last = prefs->getInt("last", -1);
    EXPECT_TRUE(last == acked.back() || last == acked.back() + 1) << last;
}

}  // namespace
}  // namespace skraal::test
