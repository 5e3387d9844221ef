// The headless runner as a program: reproducible logs, exit status 2 with a message on bad input and 3 when
// the log file could not be written.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/CaseNames.h"
#include "tests/support/FileText.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

const std::string kRunner = SKRAAL_TEST_DATA "/runner";

struct Outcome {
    int status;
    std::string err;
    std::string out;
};

class Runner : public ::testing::Test {
  protected:
    Outcome run(const std::string& args) {
        const std::string err = temp.path() + "/stderr";
        const std::string out = temp.path() + "/stdout";
        const std::string command = std::string(SKRAAL_BINARY_DIR "/skraal --headless --data-dir ") +
                                    temp.path() + "/data " + args + " > " + out + " 2> " + err;
        int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(err), readFile(out)};
    }
    TempDir temp;
};

TEST_F(Runner, SameArgumentsGiveTheSameLogByteForByte) {
    const std::string args = "--content " + kRunner +
                             " --scene Stage --frames 12 --dt 0.02 --seed 5 --input " + kRunner +
                             "/moves.jsonl --log ";
    ASSERT_EQ(run(args + temp.path() + "/a.log").status, 0);
    ASSERT_EQ(run(args + temp.path() + "/b.log").status, 0);
    const std::string log = readFile(temp.path() + "/a.log");
    EXPECT_EQ(log,
              "2 error message \"Retry\" has no receiver on \"btnRetry\"\n"
              "7 error input: no active object at \"/Nowhere\" to send \"Retry\"\n");
    EXPECT_EQ(readFile(temp.path() + "/b.log"), log);
}

// A new player's first try: the options explained on stdout, a clean exit, and no game started (the data
// folder is not even made).
TEST_F(Runner, HelpExplainsEveryOptionAndPlaysNothing) {
    for (const std::string flag : {"--help", "-h", "--frames 3 --help"}) {
        Outcome r = run(flag);
        EXPECT_EQ(r.status, 0) << flag << ": " << r.err;
        for (const char* option : {"--headless", "--scene NAME", "--frames N", "--dt SECONDS", "--seed N",
                                   "--input FILE", "--log FILE", "--data-dir DIR", "--screenshot FILE",
                                   "--content DIR", "--record FILE", "--touch", "--quality LEVEL"})
            EXPECT_NE(r.out.find(std::string("\n  ") + option + " "), std::string::npos)
                << flag << ": " << option;
        EXPECT_EQ(r.err, "") << flag;
        EXPECT_FALSE(std::filesystem::exists(temp.path() + "/data")) << flag;
    }
}

// A slip of the command line must not destroy a bug report: an output that is the input (under any name)
// or another output is refused before anything is written.
TEST_F(Runner, AnOutputThatIsTheInputIsRefusedAndTheInputKept) {
    const std::string script = temp.path() + "/bug.input";
    const std::string moves = readFile(kRunner + "/moves.jsonl");
    std::ofstream(script) << moves;
    const std::string run0 = "--content " + kRunner + " --scene Stage --frames 3 ";
    for (const std::string& args : {"--input " + script + " --log " + script,
                                    "--input " + script + " --record " + temp.path() + "/./bug.input",
                                    "--log " + temp.path() + "/a.log --record " + temp.path() + "/../" +
                                        std::filesystem::path(temp.path()).filename().string() + "/a.log"}) {
        Outcome r = run(run0 + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("it would be overwritten"), std::string::npos) << args << ": " << r.err;
        EXPECT_EQ(readFile(script), moves) << args;
    }
    // The data folder's store is a file of the run too (the fixture's --data-dir is temp/data).
    ASSERT_EQ(run(run0).status, 0);
    const std::string store = temp.path() + "/data/prefs.sqlite";
    const std::string kept = readFile(store);
    Outcome r = run(run0 + "--log " + store);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is the file of the preferences store"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(store), kept);
    EXPECT_EQ(run(run0 + "--input " + script + " --log /dev/null --record /dev/null").status, 0)
        << "a device takes any number of writers";
}

TEST_F(Runner, StartsTheFirstSceneOfTheBuildWithoutScene) {
    EXPECT_EQ(run("--content " + kRunner + " --frames 3").status, 0);
}

// A log that fills the disk must not end in "0 errors" and a clean exit: the file was not written.
TEST_F(Runner, ALogFileThatCannotBeWrittenFailsTheRunAndNamesTheFile) {
    Outcome r = run("--content " + kRunner + " --scene Stage --frames 12 --dt 0.02 --input " + kRunner +
                    "/moves.jsonl --log /dev/full");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("skraal: could not write the log file /dev/full: No space left on device"),
              std::string::npos)
        << r.err;
}

TEST_F(Runner, ALogFileThatCannotBeOpenedIsBadInput) {
    Outcome r = run("--content " + kRunner + " --frames 3 --log " + temp.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write the log file " + temp.path() + ": Is a directory"), std::string::npos)
        << r.err;
}

struct BadRun {
    std::string args;
    std::string message;
};
// Names the case in test listings.
// The arguments with the fixture folders by their names and long made-up names cut short, so the
// listing is the same on every machine.
void PrintTo(const BadRun& c, std::ostream* os) {
    std::string shown = c.args;
    for (const std::string& folder : {kRunner, std::string(SKRAAL_TEST_DATA)})
        for (std::size_t at; (at = shown.find(folder)) != std::string::npos;)
            shown.replace(at, folder.size(), folder.substr(folder.rfind('/') + 1));
    *os << (shown.size() > 60 ? shown.substr(0, 60) + "..." : shown);
}

class BadRuns : public Runner, public ::testing::WithParamInterface<BadRun> {};

TEST_P(BadRuns, ExitWithStatusTwoAndSayWhy) {
    Outcome r = run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, BadRuns,
    ::testing::Values(
        BadRun{"--frames many", "--frames needs a whole number"},
        // Whole numbers too large for their option say how large they may be.
        BadRun{"--frames 99999999999", "--frames needs a whole number from 0 to 2147483647"},
        BadRun{"--seed 18446744073709551616", "--seed needs a whole number from 0 to 18446744073709551615"},
        BadRun{"--dt 0", "--dt needs a number of seconds"}, BadRun{"--bogus", "unknown argument"},
        BadRun{"--scene", "--scene needs a value"},
        BadRun{"--content " + kRunner + " --scene Broken",
               kRunner + "/scenes/Broken.json: objects[0].colour: expected one of"},
        BadRun{"--content " + kRunner + " --scene Absent", "Absent"},
        BadRun{"--content " + kRunner + " --input " + kRunner + "/bad-moves.jsonl",
               kRunner + "/bad-moves.jsonl:2: "},
        BadRun{"--content " + kRunner + " --input " + kRunner + "/none.jsonl", "none.jsonl"},
        BadRun{"--content " SKRAAL_TEST_DATA "/badbuild", "badbuild/build.json: scenes: expected"},
        // Names and files from outside that do not fit: refused, never thrown out of the game.
        BadRun{"--content " + kRunner + " --scene Overflow",
               kRunner + "/scenes/Overflow.json: objects[0].position[0]: expected a number within "
                         "the range of a double, not 1e999"},
        BadRun{"--content " + kRunner + " --scene " + std::string(300, 'x'),
               "expected a scene file (there is no scene named \"xxx"},
        BadRun{"--content " + kRunner + " --scene ../build", "expected a scene name without \"/\""},
        BadRun{"--content " + kRunner + " --input " + kRunner, kRunner + ": cannot be read (it is a folder)"},
        BadRun{"--content " + kRunner + " --input /dev/zero", "/dev/zero: expected a file of at most 64 MiB"},
        BadRun{"--content " + kRunner + " --input /" + std::string(300, 'y'), "cannot be read"},
        BadRun{"--content " + kRunner + " --log " + kRunner, "cannot write the log file"},
        BadRun{"--content " + kRunner + " --log /" + std::string(300, 'z'), "cannot write the log file"},
        BadRun{"--content " + kRunner + " --data-dir /" + std::string(300, 'w'),
               "cannot create the data directory"},
        BadRun{"--content " + kRunner + "/build.json", "build.json: expected a content folder"},
        BadRun{"--content /" + std::string(300, 'v'), "expected a content folder"},
        // A folder without a build list: the list it lacks is its own, not the shipped one.
        BadRun{"--content " SKRAAL_TEST_DATA "/emptybuild",
               SKRAAL_TEST_DATA "/emptybuild/build.json lists no scene to start (name one with --scene"},
        BadRun{"--content " SKRAAL_TEST_DATA "/content/scenes", SKRAAL_TEST_DATA
               "/content/scenes/build.json is missing: no scene to start (name one with --scene"}),
    PrintedCaseName{});

}  // namespace
}  // namespace skraal::test
