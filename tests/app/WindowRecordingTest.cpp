// A session played in the window with real key and mouse events (xdotool, through the X server's test
// extension), recorded, then replayed headless: the same log, the same end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/FileText.h"
#include "tests/support/TestContext.h"
#include "tests/support/VirtualDisplay.h"

namespace skraal::test {
namespace {

const std::string kSkraal = SKRAAL_BINARY_DIR "/skraal";

// What a command printed; `ok` false when it failed.
std::string output(const std::string& command, bool& ok) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ok = pclose(pipe) == 0;
    return out;
}

// Whether the log at `path` comes to hold `text` within a minute.
bool logSays(const std::string& path, const std::string& text) {
    for (int tries = 0; tries < 600; ++tries) {
        if (readFile(path).find(text) != std::string::npos) return true;
        usleep(100 * 1000);
    }
    return false;
}

std::string endLine(const std::string& out) {
    std::size_t at = out.find("\"Player\" ends at");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

TEST(WindowRecording, APlayedSessionReplaysHeadlessToTheSameLog) {
    const VirtualDisplay& display = VirtualDisplay::shared();
    ASSERT_FALSE(display.name().empty()) << display.error();
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (tools/packages.txt)";
    TempDir temp;
    const std::string record = temp.path() + "/session.input", played = temp.path() + "/played.log",
                      out = temp.path() + "/played.out", data = temp.path() + "/a";

    pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        if (!std::freopen(out.c_str(), "w", stdout)) _exit(127);
        // No sound card here: OpenAL's "No Output" driver keeps the machine's complaint out of the game's
        // log.
        setenv("ALSOFT_DRIVERS", "null", 1);
        execl(kSkraal.c_str(), "skraal", "--scene", "GamePlay", "--data-dir", data.c_str(), "--record",
              record.c_str(), "--log", played.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    bool ok = false;
    std::string window =
        output("timeout 60 xdotool search --sync --onlyvisible --name '^Skraal$' | head -n 1", ok);
    window.erase(window.find_last_not_of("\n") + 1);
    ASSERT_TRUE(ok && !window.empty()) << "no game window appeared";
    // Walk forward, pause with Escape, click the pause menu's Resume, as a player would. A loaded machine
    // may draw a few frames a second, so the click waits for the menu the game says it opened.
    output("timeout 60 xdotool windowfocus --sync " + window + " mousemove --window " + window +
               " 640 360 sleep 1 keydown w sleep 1.5 keyup w sleep 0.3 keydown Escape sleep 0.2 keyup Escape",
           ok);
    EXPECT_TRUE(ok) << "xdotool could not drive the window";
    EXPECT_TRUE(logSays(played, "Game paused")) << "Escape did not pause within a minute";
    output("timeout 60 xdotool mousemove --window " + window + " 320 240 click 1", ok);
    EXPECT_TRUE(ok) << "xdotool could not click in the window";
    EXPECT_TRUE(logSays(played, "Game resumed")) << "the click did not resume within a minute";
    // SDL turns the signal into a quit: the game closes as when its window is closed.
    kill(game, SIGTERM);
    int raw = 0;
    waitpid(game, &raw, 0);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "the played session did not end cleanly";

    const std::string session = readFile(record);
    EXPECT_NE(session.find("\"axis\":\"Vertical\",\"value\":1"), std::string::npos) << "W walked forward";
    EXPECT_NE(session.find("\"button\":\"Pause\",\"state\":\"down\""), std::string::npos) << "Escape paused";
    EXPECT_NE(
        session.find("\"send\":\"/Canvas/PauseMenu/Menu/btnResume\",\"method\":\"UnPause\",\"at\":\"ui\""),
        std::string::npos)
        << "the click pressed Resume";
    EXPECT_NE(readFile(played).find("Game paused"), std::string::npos);

    const std::string replayed = temp.path() + "/replayed.log";
    std::string replayOut = output(kSkraal + " --headless --data-dir " + temp.path() + "/b --input " +
                                       record + " --log " + replayed + " 2>&1",
                                   ok);
    ASSERT_TRUE(ok) << replayOut;
    EXPECT_EQ(readFile(replayed), readFile(played));
    EXPECT_EQ(endLine(replayOut), endLine(readFile(out)));
    EXPECT_FALSE(endLine(replayOut).empty());

    // Replayed in the window too: the recording is its only input, played at the recorded frame times.
    const std::string shown = temp.path() + "/shown.log";
    std::string shownOut = output("ALSOFT_DRIVERS=null " + kSkraal + " --data-dir " + temp.path() +
                                      "/c --input " + record + " --log " + shown + " 2>&1",
                                  ok);
    ASSERT_TRUE(ok) << shownOut;
    EXPECT_EQ(readFile(shown), readFile(played));
    EXPECT_EQ(endLine(shownOut), endLine(readFile(out)));
}

}  // namespace
}  // namespace skraal::test
