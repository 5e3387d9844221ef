// Started where no display exists, the game and `make play` say so, what they do instead and how to play.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// `status` holds the exit code, or -1 when the command did not exit normally; the two streams stay
// apart so that a test can tell a warning from ordinary output.
struct Outcome {
    int status;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing capture shows up as a failed
// text search and not as an error here.
std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command with neither display variable set.
Outcome runWithoutDisplay(const std::string& command, const TempDir& temp) {
    // Each call with the same `temp` overwrites these two files, which is why their text is copied
    // into the result before returning.
    const std::string out = temp.path() + "/stdout", err = temp.path() + "/stderr";
    // The variables are removed before `command` starts, so a command that begins with its own
    // `env` can still set one again. Input comes from /dev/null so that nothing waits on a
    // terminal.
    const std::string line =
        "env -u DISPLAY -u WAYLAND_DISPLAY " + command + " > " + out + " 2> " + err + " < /dev/null";
    const int raw = std::system(line.c_str());
    // `std::system` returns a wait status, not the exit code: an exit with 2 arrives as 512 on
    // Linux and is unpacked to 2.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
}

TEST(NoDisplay, TheGameSaysWhyItPlaysHeadlessAndHowToPlay) {
    TempDir temp;
    const Outcome o = runWithoutDisplay(
        std::string(SKRAAL_BINARY_DIR) + "/skraal --frames 2 --data-dir " + temp.path() + "/data", temp);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("cannot show the game: no display to open a window on (neither DISPLAY nor "
                         "WAYLAND_DISPLAY is set). It plays headless instead"),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("--headless plays without a window"), std::string::npos) << o.err;
    EXPECT_NE(o.out.find("played 2 frames"), std::string::npos) << o.out;

    const Outcome headless = runWithoutDisplay(std::string(SKRAAL_BINARY_DIR) +
                                                   "/skraal --headless --frames 2 "
                                                   "--data-dir " +
                                                   temp.path() + "/data",
                                               temp);
    EXPECT_EQ(headless.status, 0) << headless.err;
    // An exact match: any line at all on the error stream fails this.
    EXPECT_EQ(headless.err, "") << "asked for, a headless run needs no warning";
}

// A DISPLAY left over from a session that is gone (an ssh login, a closed desktop): SDL would fall back
// to a window nobody sees, and the game would play on unseen until killed.
TEST(NoDisplay, ADisplayThatDoesNotAnswerIsNoDisplay) {
    TempDir temp;
    // The inner `env` runs after the outer one has cleared DISPLAY, so :8765 is what the game
    // sees. Without XDG_RUNTIME_DIR a Wayland socket cannot be found by its default name, and
    // SDL_VIDEODRIVER could otherwise force a driver.
    const std::string command =
        "env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY=:8765 " +
        std::string(SKRAAL_BINARY_DIR) + "/skraal --frames 2 --data-dir " + temp.path() + "/data";
    const Outcome o = runWithoutDisplay(command, temp);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(
        o.err.find("cannot show the game: no display answers at DISPLAY=:8765. It plays headless instead"),
        std::string::npos)
        << o.err;
    // The command names neither scene nor seed, so this also pins the defaults.
    EXPECT_NE(o.out.find("played 2 frames of \"Opening\" (seed 0, 0.017 s per frame)"), std::string::npos)
        << o.out;
}

TEST(NoDisplay, PlaySaysADisplayIsNeededAndShowsTheHeadlessRun) {
    TempDir temp;
    const Outcome o =
        runWithoutDisplay(std::string(SKRAAL_TESTS_DIR) + "/../tools/play.sh " + SKRAAL_BINARY_DIR, temp);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("make play: no display to open the game's window on"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("in a desktop session"), std::string::npos) << o.err;
    EXPECT_NE(o.out.find("--- log of the headless run"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("played 600 frames"), std::string::npos) << o.out;

    // The temporary folder stands in for the build folder; it holds only the captured output, so
    // the script finds no program there.
    const Outcome missing =
        runWithoutDisplay(std::string(SKRAAL_TESTS_DIR) + "/../tools/play.sh " + temp.path(), temp);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("skraal is missing: build it first (make build)"), std::string::npos)
        << missing.err;
}

}  // namespace
}  // namespace skraal::test
