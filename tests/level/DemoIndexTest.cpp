// Every demo of content/demos/index.json played headless by the game binary, each in a fresh data folder
// holding the entry's progress, must log what the entry expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefs.h"
#include "platform/Log.h"
#include "tests/level/DemoIndex.h"
#include "tests/support/FileText.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The folder above the content folder, since the index writes its inputs as "content/demos/...".
const std::string kRoot = SKRAAL_CONTENT_DIR "/..";
const std::string kIndex = "content/demos/index.json";

// Turns a refused index into a test failure with the parser's message and gives back an empty
// list. The failure does not end the calling test, so callers must cope with no demos.
std::vector<DemoEntry> loadIndex() {
    try {
        return parseDemoIndex(readFile(kRoot + "/" + kIndex), kIndex, kRoot);
    } catch (const DemoIndexError& e) {
        ADD_FAILURE() << e.what();
        return {};
    }
}

// Writes the entry's progress into the preference file of the data folder that the game is then
// started with. The store is local to this function and is gone before the game's process starts.
void storeProgress(const DemoEntry& demo, const std::string& dataDir) {
    platform::Log log;
    engine::SqlitePrefs prefs(std::filesystem::path(dataDir) / "prefs.sqlite", log);
    for (const auto& [key, value] : demo.progress) {
        // get_if gives null when the variant does not hold an int, and the value is then a text.
        if (const int* number = std::get_if<int>(&value))
            prefs.setInt(key, *number);
        else
            prefs.setString(key, std::get<std::string>(value));
    }
}

// The texts of the log's lines ("frame level text").
std::vector<std::string> logTexts(const std::string& log) {
    std::vector<std::string> texts;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // For "12 info Game paused" the first space is at 2 and the second at 7, so the text
        // starts at 8. Later spaces belong to the text, and a line with fewer than two spaces is
        // left out.
        const auto afterFrame = line.find(' ');
        const auto afterLevel = afterFrame == std::string::npos ? afterFrame : line.find(' ', afterFrame + 1);
        if (afterLevel != std::string::npos) texts.push_back(line.substr(afterLevel + 1));
    }
    return texts;
}

// Guards one direction, a recording without an entry. The other, an entry without its recording,
// is refused by the parser.
TEST(DemoIndex, EveryRecordedDemoIsListed) {
    const auto demos = loadIndex();
    for (const auto& file : std::filesystem::directory_iterator(SKRAAL_CONTENT_DIR "/demos")) {
        if (file.path().extension() != ".input") continue;
        // Built in the spelling the index uses, because the comparison below is on the exact text.
        const std::string input = "content/demos/" + file.path().filename().string();
        bool listed = false;
        for (const DemoEntry& demo : demos) listed = listed || demo.input == input;
        EXPECT_TRUE(listed) << input << " has no entry in " << kIndex;
    }
}

TEST(DemoIndex, EveryDemoPlaysHeadlessAndLogsWhatItExpects) {
    const auto demos = loadIndex();
    // An empty list would let the loop pass without playing anything, so it counts as a failure.
    ASSERT_FALSE(demos.empty());
    for (const DemoEntry& demo : demos) {
        // Made inside the loop, so one demo's preferences and log cannot reach the next.
        TempDir dir;
        storeProgress(demo, dir.path());
        const std::string log = dir.path() + "/run.log";
        const std::string output = dir.path() + "/output";
        // Both output streams of the game go to a file, which is shown if the run fails. The input
        // path gets the root in front, as the index holds it relative to that.
        const std::string command = std::string(SKRAAL_BINARY_DIR) + "/skraal --headless --scene " +
                                    demo.scene + " --frames " + std::to_string(demo.frames) + " --seed " +
                                    std::to_string(demo.seed) + " --input " + kRoot + "/" + demo.input +
                                    " --log " + log + " --data-dir " + dir.path() + " > " + output + " 2>&1";
        // Ends the test at the first demo whose run fails, since its log could not be relied on;
        // the demos after it are not played.
        ASSERT_EQ(std::system(command.c_str()), 0) << demo.input << "\n" << readFile(output);
        const std::string text = readFile(log);
        const auto texts = logTexts(text);
        // A text must equal the whole text of a line: "Game paused" is not found in "Game paused
        // again". A miss does not stop the loop, so all missing texts of a demo are reported
        // together.
        for (const std::string& expected : demo.expect)
            EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end())
                << demo.input << " never logged \"" << expected << "\"\n"
                << text;
    }
}

TEST(DemoIndex, AMalformedEntryIsRefusedWithItsPlaceAndWhatIsWrong) {
    // The inside of a valid entry without its braces, so a case can add a key or repeat the entry.
    // It names a real recording, because the input file is checked before the scene and the later
    // fields; without that file, those cases would stop at the wrong message.
    const std::string good = R"("input": "content/demos/pause-panel.input", "scene": "GamePlay", "frames": 10,
                                "seed": 0, "progress": {}, "expect": [])";
    // Apart from the first three, which break the outer shape, the cases spoil one thing in an
    // otherwise valid index. The messages are fragments: the range ones stop after the lower
    // limit, so the upper limit is not spelled out here.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"not json", "index.json: not valid JSON"},
        {"{}", "index.json: expected an array of demo entries"},
        {"[3]", "index.json: entry 0: expected an object"},
        {"[{" + good + ", \"frame\": 3}]", "entry 0: unknown key \"frame\""},
        {R"([{"scene": "GamePlay", "frames": 10, "seed": 0, "progress": {}, "expect": []}])",
         "entry 0: no \"input\""},
        {R"([{"input": "content/demos/none.input", "scene": "GamePlay", "frames": 10, "seed": 0, "progress": {},
              "expect": []}])",
         "entry 0: no input file content/demos/none.input"},
        {R"([{"input": "content/demos/pause-panel.input", "scene": "", "frames": 10, "seed": 0, "progress": {},
              "expect": []}])",
         "entry 0: expected \"scene\" to be a text that is not empty"},
        {R"([{"input": "content/demos/pause-panel.input", "scene": "GamePlay", "frames": "10", "seed": 0,
              "progress": {}, "expect": []}])",
         "entry 0: expected \"frames\" to be a whole number from 1"},
        {R"([{"input": "content/demos/pause-panel.input", "scene": "GamePlay", "frames": 0, "seed": 0,
              "progress": {}, "expect": []}])",
         "entry 0: expected \"frames\" to be a whole number from 1"},
        {R"([{"input": "content/demos/pause-panel.input", "scene": "GamePlay", "frames": 10, "seed": -1,
              "progress": {}, "expect": []}])",
         "entry 0: expected \"seed\" to be a whole number from 0"},
        {R"([{"input": "content/demos/pause-panel.input", "scene": "GamePlay", "frames": 10, "seed": 0,
              "progress": {"levelComplete": 2.5}, "expect": []}])",
         "entry 0: progress \"levelComplete\": expected a 32-bit whole number or a text"},
        {R"([{"input": "content/demos/pause-panel.input", "scene": "GamePlay", "frames": 10, "seed": 0,
              "progress": {"levelComplete": 4294967296}, "expect": []}])",
         "entry 0: progress \"levelComplete\": expected a 32-bit whole number or a text"},
        {R"([{"input": "content/demos/pause-panel.input", "scene": "GamePlay", "frames": 10, "seed": 0,
              "progress": [], "expect": []}])",
         "entry 0: expected \"progress\" to be an object"},
        {R"([{"input": "content/demos/pause-panel.input", "scene": "GamePlay", "frames": 10, "seed": 0,
              "progress": {}, "expect": "Game paused"}])",
         "entry 0: expected \"expect\" to be an array of log texts"},
        {R"([{"input": "content/demos/pause-panel.input", "scene": "GamePlay", "frames": 10, "seed": 0,
              "progress": {}, "expect": ["Game paused", 3]}])",
         "entry 0: expected every \"expect\" entry to be a log text"},
        {"[{" + good + "}, {" + good + "}]", "entry 1: content/demos/pause-panel.input is listed twice"},
    };
    for (const auto& c : cases) {
        try {
            // The result is dropped, as this call is meant to throw. Coming back from it is the
            // failure reported on the next line.
            parseDemoIndex(c.text, "index.json", kRoot);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DemoIndexError& e) {
            // Looks for the fragment anywhere in the message, so a case may leave out the source
            // name at the front.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The unchanged entry is accepted, which shows that the refusals above come from what each
    // case altered and not from the shared text.
    EXPECT_EQ(parseDemoIndex("[{" + good + "}]", "index.json", kRoot).size(), 1u);
}

}  // namespace
}  // namespace skraal::test
