/*
 * Plays one scripted input file against the fixture scene twice: once through the real binary in a
 * child process, judged by its exit status and log file, and once inside the test, judged by the
 * log records. Both runs expect the task event in frame 3 and the stage completion in frame 5.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/runtime/ScriptedInput.h"
#include "tests/support/FileText.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The game binary plays the gameplay fixture scene: a task-object event, then the first stage completes.
TEST(HeadlessRunTest, ATaskEventAndACompletedStageShowInTheLog) {
    TempDir dir;
    const std::string content = SKRAAL_TEST_DATA "/content";
    const std::string log = dir.path() + "/run.log";
    const std::string errors = dir.path() + "/stderr";
    const std::string command = std::string(SKRAAL_BINARY_DIR) + "/skraal --headless --content " + content +
                                " --scene LevelPlay --frames 10 --input " + content +
                                "/complete-first-stage.input --log " + log + " --data-dir " + dir.path() +
                                " > /dev/null 2> " + errors;
    // Waits for the game to exit, so the log is complete when it is read. On failure the captured
    // error output becomes the test's message.
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << readFile(errors);
    const std::string lines = readFile(log);
    EXPECT_NE(lines.find("3 info ObjectNames ==> CHAIN caller ==> Raiser\n"), std::string::npos) << lines;
    // The line break in the search text keeps "Next part" from matching "Next part1".
    EXPECT_NE(lines.find("5 info Next part\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("5 info Next part1\n"), std::string::npos) << lines;
}

// The same script played in this process, with the frame numbers the log carries.
TEST(HeadlessRunTest, TheScriptDrivesTheSceneInProcess) {
    const std::string content = SKRAAL_TEST_DATA "/content";
    TestContext game{{.contentDir = content}};
    game.context().input().addSource(std::make_shared<platform::ScriptedInput>(
        game.world(), platform::ScriptedInput::parseFile(content + "/complete-first-stage.input")));
    game.context().scenes().loadNow("LevelPlay");
    game.frames(10);
    std::vector<std::string> wanted = {"ObjectNames ==> CHAIN caller ==> Raiser", "Next part", "Next part1"};
    std::vector<int> frames;
    // Frames are gathered in log order, so a missing, repeated or misplaced message changes the
    // list and fails the comparison.
    for (const auto& record : game.log().records())
        for (const auto& text : wanted)
            if (record.text == text) frames.push_back(record.frame);
    EXPECT_EQ(frames, (std::vector<int>{3, 5, 5}));
}

}  // namespace
}  // namespace skraal::test
