// The log file of a run: every line reaches it, or the sink says that one did not and why.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/LogSinks.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::FileLogSink;
using platform::LogLevel;
using platform::LogRecord;

TEST(FileLogSink, WritesEveryLineAndClosesClean) {
    TempDir dir;
    const std::string file = dir.path() + "/run.log";
    FileLogSink sink(file);
    sink.write(LogRecord{3, LogLevel::Info, "first", 0});
    sink.write(LogRecord{4, LogLevel::Error, "second", 0});
    EXPECT_TRUE(sink.close());
    EXPECT_TRUE(sink.failure().empty());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "3 info first\n4 error second\n");
}

// A name from outside with a line break cannot forge a record of its own, nor colour the console.
TEST(FileLogSink, EachRecordIsOneLineWhateverItsTextHolds) {
    TempDir dir;
    const std::string file = dir.path() + "/run.log";
    FileLogSink sink(file);
    sink.write(
        LogRecord{1, LogLevel::Error, "no object at \"/Canvas\n2 info Player safe\r\t\x1b[31m\x7f\"", 0});
    sink.write(LogRecord{2, LogLevel::Info, "caf\xc3\xa9", 0});
    EXPECT_TRUE(sink.close());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(
        text.str(),
        "1 error no object at \"/Canvas\\n2 info Player safe\\r\\t\\x1B[31m\\x7F\"\n2 info caf\xc3\xa9\n");
}

TEST(FileLogSink, AFullDiskIsAFailureWithItsReasonAtTheLineAndAtClose) {
    FileLogSink sink("/dev/full");
    EXPECT_TRUE(sink.ok()) << "opening a full device succeeds; only writing fails";
    sink.write(LogRecord{1, LogLevel::Info, "lost", 0});
    EXPECT_FALSE(sink.ok());
    EXPECT_EQ(sink.failure(), "No space left on device");
    sink.write(LogRecord{2, LogLevel::Info, "lost too", 0});
    EXPECT_FALSE(sink.close());
    EXPECT_EQ(sink.failure(), "No space left on device");
}

TEST(FileLogSink, AFileThatCannotBeOpenedSaysWhy) {
    TempDir dir;
    FileLogSink sink(dir.path());
    EXPECT_FALSE(sink.ok());
    EXPECT_EQ(sink.failure(), "Is a directory");
    EXPECT_FALSE(sink.close());
}

}  // namespace
}  // namespace skraal::test
