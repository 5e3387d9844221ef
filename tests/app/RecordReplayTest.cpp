// A session recorded with --record replays with --input to the same log, byte for byte: recorded
// headless runs, a recording killed mid-run, and a recording refused against changed content.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/prefs/PrefsTable.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FileText.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

const std::string kRunner = SKRAAL_TESTS_DIR "/engine/runtime/runner";
const std::string kSkraal = SKRAAL_BINARY_DIR "/skraal";

// What a run printed, without how it paced its frames (a replay takes the recorded times).
std::string summary(const std::string& out) {
    return std::regex_replace(out, std::regex(R"(\(seed [^)]*\))"), "");
}

struct Outcome {
    int status;
    std::string out, err;
};

class RecordReplay : public ::testing::Test {
  protected:
    // The program with these arguments and a data folder of its own.
    Outcome run(const std::string& args, const std::string& data) {
        const std::string out = temp.path() + "/stdout", err = temp.path() + "/stderr";
        const std::string command = kSkraal + " --headless --data-dir " + temp.path() + "/" + data + " " +
                                    args + " > " + out + " 2> " + err;
        int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
    }
    std::string file(const std::string& name) const { return temp.path() + "/" + name; }
    TempDir temp;
};

struct Played {
    std::string name;
    std::string args;
};
void PrintTo(const Played& p, std::ostream* os) {
    *os << p.name;
}

class RecordedHeadlessRun : public RecordReplay, public ::testing::WithParamInterface<Played> {};

TEST_P(RecordedHeadlessRun, ReplaysToTheSameLogAndEnd) {
    Outcome recorded =
        run(GetParam().args + " --record " + file("run.input") + " --log " + file("a.log"), "a");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    // Neither the script nor the seed nor the scene: the recording has them.
    std::string content = GetParam().args.substr(0, GetParam().args.find(" --"));
    Outcome replayed = run(content + " --input " + file("run.input") + " --log " + file("b.log"), "b");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(readFile(file("b.log")), readFile(file("a.log")));
    EXPECT_EQ(summary(replayed.out), summary(recorded.out)) << "same frames, same end";
}

INSTANTIATE_TEST_SUITE_P(
    App, RecordedHeadlessRun,
    ::testing::Values(
        Played{"ScriptWithSendsAndAxes", "--content " + kRunner +
                                             " --scene Stage --frames 12 --dt 0.02 --seed 5 "
                                             "--input " +
                                             kRunner + "/moves.jsonl"},
        Played{"NoInputAtAll", "--content " + kRunner + " --frames 30 --seed 18446744073709551615"},
        Played{"PauseMenuOfTheIsland", "--content " SKRAAL_CONTENT_DIR " --scene GamePlay --frames 260 "
                                       "--input " SKRAAL_CONTENT_DIR "/demos/pause-panel.input"}),
    [](const auto& played) { return played.param.name; });

// The recording keeps the progress stored at the start; a replay in an empty data folder starts there,
// and one over other stored progress says it may differ.
TEST_F(RecordReplay, StartsFromTheRecordedProgress) {
    auto store = [&](const std::string& data, int level) {
        std::filesystem::create_directories(file(data));
        engine::PrefsTable table(file(data) + "/prefs.sqlite");
        table.put("levelComplete", std::int64_t{level});
        table.put("currenLevel", std::int64_t{level});
    };
    store("a", 3);
    Outcome recorded =
        run("--scene GamePlay --frames 260 --input " SKRAAL_CONTENT_DIR "/demos/pause-panel.input --record " +
                file("run.input") + " --log " + file("a.log"),
            "a");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    EXPECT_NE(readFile(file("run.input")).find("\"progress\":{\"currenLevel\":3,\"levelComplete\":3}"),
              std::string::npos);
    EXPECT_NE(readFile(file("a.log")).find("completed level3"), std::string::npos);

    Outcome replayed = run("--input " + file("run.input") + " --log " + file("b.log"), "b");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(readFile(file("b.log")), readFile(file("a.log")));

    store("c", 1);
    Outcome over = run("--input " + file("run.input") + " --log " + file("c.log"), "c");
    EXPECT_NE(over.err.find("skraal: warning: the progress stored in " + file("c") + " is not the one " +
                            file("run.input") + " started from"),
              std::string::npos)
        << over.err;

    // A store that cannot be read is said as such, not as other progress.
    std::filesystem::create_directories(file("d"));
    std::ofstream(file("d/prefs.sqlite")) << "not a store";
    Outcome damaged = run("--input " + file("run.input") + " --log " + file("d.log"), "d");
    EXPECT_NE(damaged.err.find("skraal: warning: cannot read the stored progress " + file("d/prefs.sqlite") +
                               ": file is not a database, so the replay may differ"),
              std::string::npos)
        << damaged.err;
}

// A session recorded on a phone at some date replays at that date: the replay's clock starts where the
// recording's did (the chest in the menu tells), with the recorded local offset.
TEST_F(RecordReplay, StartsFromTheRecordedClock) {
    ASSERT_EQ(
        run("--scene MainMenu --frames 10 --record " + file("run.input") + " --log " + file("a.log"), "a")
            .status,
        0);
    EXPECT_NE(readFile(file("a.log")).find(" info Chest opens at 2027-01-02 00:00:00\n"), std::string::npos)
        << readFile(file("a.log"));
    std::string recording = readFile(file("run.input"));
    const std::string headless = R"("clock":{"utcMilliseconds":1798761600000,"offsetSeconds":0})";
    const auto at = recording.find(headless);
    ASSERT_NE(at, std::string::npos) << recording;
    // 2030-05-05 10:00:00 UTC, two hours ahead of UTC.
    recording.replace(at, headless.size(),
                      R"("clock":{"utcMilliseconds":1904205600000,"offsetSeconds":7200})");
    std::ofstream(file("moved.input")) << recording;
    Outcome replayed = run("--input " + file("moved.input") + " --log " + file("b.log"), "b");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(readFile(file("b.log")).find(" info Chest opens at 2030-05-06 12:00:00\n"), std::string::npos)
        << readFile(file("b.log"));
}

TEST_F(RecordReplay, ARecordingOfOtherContentIsRefused) {
    std::filesystem::copy(kRunner, file("content"), std::filesystem::copy_options::recursive);
    ASSERT_EQ(run("--content " + file("content") + " --frames 5 --record " + file("run.input"), "a").status,
              0);
    std::ofstream(file("content/scenes/Stage.json"), std::ios::app) << "\n";
    Outcome replayed = run("--content " + file("content") + " --input " + file("run.input"), "b");
    EXPECT_EQ(replayed.status, 2);
    EXPECT_NE(replayed.err.find("skraal: " + file("run.input") + " was recorded with other content"),
              std::string::npos)
        << replayed.err;
    EXPECT_NE(replayed.err.find("it would not replay the same"), std::string::npos) << replayed.err;
}

struct Refused {
    std::string args;
    std::string message;
};
void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.args;
}

class RefusedRecordingRun : public RecordReplay, public ::testing::WithParamInterface<Refused> {};

// A replay that could not give the recorded log, and a recording that could not be written, stop before
// the game starts, saying why.
TEST_P(RefusedRecordingRun, ExitsWithStatusTwoAndSaysWhy) {
    ASSERT_EQ(
        run("--content " + kRunner + " --scene Stage --seed 5 --frames 3 --record " + file("run.input"), "a")
            .status,
        0);
    std::string args = GetParam().args;
    for (std::size_t at; (at = args.find("RUN")) != std::string::npos;)
        args.replace(at, 3, file("run.input"));
    Outcome r = run("--content " + kRunner + " " + args, "b");
    EXPECT_EQ(r.status, 2);
    std::string message = GetParam().message;
    if (std::size_t at = message.find("RUN"); at != std::string::npos)
        message.replace(at, 3, file("run.input"));
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    App, RefusedRecordingRun,
    ::testing::Values(
        Refused{"--input RUN --seed 9", "RUN was recorded with --seed 5, not 9"},
        Refused{"--input RUN --scene Broken", "RUN was recorded in scene \"Stage\", not \"Broken\""},
        Refused{"--record " + kRunner, "cannot write the recording " + kRunner + ": Is a directory"},
        Refused{"--record /dev/full", "cannot write the recording /dev/full: No space left on device"}),
    PrintedCaseName{});

// A recording that stops reaching the disk mid-run (here: past the file size limit) fails the run, as a
// log file does, instead of leaving a silently short bug report.
TEST_F(RecordReplay, ARecordingThatCannotBeWrittenMidRunFailsTheRun) {
    const std::string command = "sh -c \"trap '' XFSZ; ulimit -f 2; exec " + kSkraal +
                                " --headless --content " + kRunner + " --frames 200 --data-dir " + file("a") +
                                " --record " + file("run.input") + "\" > /dev/null 2> " + file("stderr");
    int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 3);
    EXPECT_NE(readFile(file("stderr"))
                  .find("skraal: could not write the recording " + file("run.input") + ": File too large"),
              std::string::npos)
        << readFile(file("stderr"));
}

// kill -9 in the middle of a run: the recording replays up to its last frame, and what the killed run
// logged is the start of the replay's log.
TEST_F(RecordReplay, AKilledRecordingReplaysUpToItsLastFrame) {
    {
        std::ofstream script(file("sends.jsonl"));
        for (int frame = 0; frame < 100000; frame += 3)
            script << "{\"frame\": " << frame << ", \"send\": \"/Nowhere\", \"method\": \"Retry\"}\n";
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stderr)) _exit(127);
        const std::string data = file("a"), input = file("sends.jsonl"), record = file("run.input"),
                          log = file("a.log");
        execl(kSkraal.c_str(), "skraal", "--headless", "--content", kRunner.c_str(), "--frames", "100000000",
              "--data-dir", data.c_str(), "--input", input.c_str(), "--record", record.c_str(), "--log",
              log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Killed once it has logged a good part of the script, long before its frames are played.
    for (int i = 0; i < 400 && readFile(file("a.log")).size() < 20000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    kill(child, SIGKILL);
    int raw = 0;
    waitpid(child, &raw, 0);
    ASSERT_TRUE(WIFSIGNALED(raw)) << "the run ended before it was killed";
    std::string killed = readFile(file("a.log"));
    killed.erase(killed.rfind('\n') + 1);  // the line being written when it was killed
    ASSERT_GT(killed.size(), 1000u);

    Outcome replayed =
        run("--content " + kRunner + " --input " + file("run.input") + " --log " + file("b.log"), "b");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const std::string log = readFile(file("b.log"));
    EXPECT_EQ(log.substr(0, killed.size()), killed);
}

}  // namespace
}  // namespace skraal::test
