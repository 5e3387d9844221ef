// A recorded session as an input script: its start line, frame times, UI-pass presses, the lines it
// refuses, and the cut-off last line a killed recording leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "engine/runtime/InputRecorder.h"
#include "engine/runtime/ScriptedInput.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FileText.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::ScriptedInput;

const std::string kStart =
    "{\"recording\": 1, \"seed\": 18446744073709551615, \"scene\": \"Menu\", \"content\": "
    "\"00ff00ff00ff00ff\", \"progress\": {\"levelComplete\": 3, \"name\": \"Ann\"}}\n";

TEST(RecordingScript, StartLineAndFrameTimesAreRead) {
    ScriptedInput::Script s =
        ScriptedInput::parseScript(kStart +
                                       "{\"frame\": 0, \"dt\": 0.016666668}\n{\"frame\": 1, \"dt\": 0.25}\n"
                                       "{\"frame\": 1, \"key\": \"X\", \"state\": \"down\"}\n",
                                   "run.input");
    // An ASSERT, because the lines below dereference the optional start.
    ASSERT_TRUE(s.start);
    EXPECT_EQ(s.start->seed, 18446744073709551615ull);
    EXPECT_EQ(s.start->scene, "Menu");
    EXPECT_EQ(s.start->content, "00ff00ff00ff00ff");
    // The values mix an integer and a text, and decltype spares the test from naming the
    // container's type.
    EXPECT_EQ(s.start->progress, (decltype(s.start->progress){{"levelComplete", 3}, {"name", "Ann"}}));
    // A time's position is its frame number: 0.25 stands at index 1 because it came with frame 1.
    EXPECT_EQ(s.frameTimes, (std::vector<float>{0.016666668f, 0.25f}));
    // The "dt" lines went into frameTimes, so the key line alone counts as an event.
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_TRUE(s.warning.empty());
}

// A refused line and the message expected for it, without the "file:line: " prefix, which each
// test adds for the position where it puts the line.
struct BadLine {
    std::string text;
    std::string message;
};
// GoogleTest finds this through the argument's namespace and shows the case by its text.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.text;
}

class BadRecordingLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadRecordingLines, RefusedWithFileAndLine) {
    try {
        ScriptedInput::parseScript(kStart + "{\"frame\": 0, \"dt\": 0.02}\n" + GetParam().text + "\n",
                                   "run.input");
        // FAIL records the failure and returns; it does not throw, so the catch below never sees
        // it.
        FAIL() << "accepted";
    } catch (const platform::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "run.input:3: " + GetParam().message);
    }
}

// The first case repeats the start line, minus its newline because the test appends one. The
// values 1e300 and 1e39 are valid doubles but beyond the largest float, about 3.4e38, so they
// check the range and not the number syntax.
INSTANTIATE_TEST_SUITE_P(
    Runtime, BadRecordingLines,
    ::testing::Values(BadLine{kStart.substr(0, kStart.size() - 1), "expected the \"recording\" line first"},
                      BadLine{"{\"frame\": 2, \"dt\": 0.02}", "expected the frame time of frame 1 next"},
                      BadLine{"{\"frame\": 1, \"dt\": 1e300}",
                              "expected a \"dt\" of a number from -3.4e+38 to 3.4e+38"},
                      BadLine{"{\"frame\": 1, \"dt\": -0.5}", "expected a \"dt\" of 0 seconds or more"},
                      BadLine{"{\"frame\": 1, \"dt\": \"fast\"}", "expected a \"dt\" number"},
                      BadLine{"{\"frame\": 1, \"send\": \"/A\", \"method\": \"Go\", \"at\": \"later\"}",
                              "expected \"at\": \"ui\""},
                      BadLine{"{\"frame\": 1, \"set\": \"/Canvas/sld\"}", "expected a \"value\" number"},
                      BadLine{"{\"frame\": 1, \"set\": \"/Canvas/sld\", \"value\": 1e39}",
                              "expected a \"value\" of a number from -3.4e+38 to 3.4e+38"}),
    PrintedCaseName{});

// A start line whose progress holds `count` values.
std::string startWithProgressValues(std::size_t count) {
    std::string values;
    // The comma goes before every value but the first: a count of 2 gives "k0": 1, "k1": 1, and a
    // count of 0 leaves an empty object. The index keeps the keys distinct, so the number of
    // stored values equals the count.
    for (std::size_t i = 0; i < count; ++i) values += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 1";
    return "{\"recording\": 1, \"seed\": 1, \"scene\": \"Menu\", \"content\": \"ab\", \"progress\": {" +
           values + "}}";
}

// The limit itself is still accepted; one value more is refused among the bad start lines below.
TEST(RecordingScript, AStartOfAsManyProgressValuesAsAStoreKeepsIsRead) {
    const auto s = ScriptedInput::parseScript(
        startWithProgressValues(ScriptedInput::kMaxProgressValues) + "\n", "run.input");
    ASSERT_TRUE(s.start);
    EXPECT_EQ(s.start->progress.size(), ScriptedInput::kMaxProgressValues);
}

class BadStartLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadStartLines, RefusedWithFileAndLine) {
    try {
        ScriptedInput::parseScript(GetParam().text + "\n", "run.input");
        FAIL() << "accepted";
    } catch (const platform::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "run.input:1: " + GetParam().message);
    }
}

// Several cases lack later fields too, yet the message expected is about the first field at fault:
// with a seed of -1 the missing scene goes unmentioned. The level 2147483648 is one above the
// largest 32-bit integer. The limit case builds its line from the constant but spells out 1024 in
// its message, so look at both when the limit changes.
INSTANTIATE_TEST_SUITE_P(
    Runtime, BadStartLines,
    ::testing::Values(
        BadLine{"{\"recording\": 2, \"seed\": 1}",
                "expected \"recording\": 1 (a recording of another version)"},
        BadLine{"{\"recording\": 1, \"seed\": -1}",
                "expected a \"seed\" of an integer from 0 to 18446744073709551615"},
        BadLine{"{\"recording\": 1, \"seed\": 1.5}",
                "expected a \"seed\" of an integer from 0 to 18446744073709551615"},
        BadLine{"{\"recording\": 1, \"seed\": 1, \"scene\": \"\", \"content\": \"ab\"}",
                "expected a \"scene\" text"},
        BadLine{"{\"recording\": 1, \"seed\": 1, \"scene\": \"Menu\", \"content\": \"ab\"}",
                "expected a \"progress\" object"},
        BadLine{"{\"recording\": 1, \"seed\": 1, \"scene\": \"Menu\", \"content\": \"ab\", \"progress\": "
                "{\"level\": 2147483648}}",
                "expected \"progress\" value \"level\" to be a text or an integer from -2147483648 to "
                "2147483647"},
        // Each value is written into the store before the replay starts: a start of a million would never
        // get there.
        BadLine{startWithProgressValues(ScriptedInput::kMaxProgressValues + 1),
                "expected a \"progress\" of at most 1024 values"},
        BadLine{"{\"recording\": 1, \"seed\": 1, \"scene\": \"Menu\", \"content\": \"ab\", \"progress\": "
                "{\"level\": [1]}}",
                "expected \"progress\" value \"level\" to be a text or an integer from -2147483648 to "
                "2147483647"}),
    PrintedCaseName{});

// A killed recording ends inside a line; what came before replays, the rest is left out with a warning.
TEST(RecordingScript, ACutOffLastLineOfARecordingIsLeftOutWithAWarning) {
    ScriptedInput::Script s = ScriptedInput::parseScript(
        kStart + "{\"frame\": 0, \"dt\": 0.02}\n{\"frame\": 0, \"axis\": \"Vertical\", \"val", "run.input");
    EXPECT_EQ(s.frameTimes.size(), 1u);
    // The axis name was complete, but a line without its end must not yield half an event.
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(s.warning, "run.input:3: left out a cut-off last line (the recording was stopped mid-write)");
}

// A hand-written script has no such excuse: its broken last line is an error as any other.
TEST(RecordingScript, ACutOffLastLineOfAWrittenScriptIsAnError) {
    // The same cut text as above, but with no start line before it.
    EXPECT_THROW(ScriptedInput::parseScript("{\"frame\": 0, \"axis\": \"Vertical\", \"val", "moves.jsonl"),
                 platform::ContentError);
}

// A click in the window lands in the frame's UI pass, after the frame's updates; a replay presses there
// too, so what the press logs carries the same frame and follows the same lines.
TEST(RecordingScript, UiPassPressesAndValuesLandAfterTheFrameUpdates) {
    TestContext game;
    platform::World& world = game.world();
    world.createObject("Canvas");
    auto& retry = world.createObject("btnRetry", &world.find("Canvas")->transform());
    auto& volume = world.createObject("sldVolume", &world.find("Canvas")->transform());
    auto& slider = volume.addComponent<platform::Slider>();
    std::vector<std::string> seen;
    // Adds the frame count at the moment of the call, so each entry shows both the order and the
    // frame.
    auto note = [&](const std::string& what) {
        seen.push_back(what + " " + std::to_string(world.time().frameCount()));
    };
    retry.addComponent<platform::Button>().addClickListener([&] { note("press"); });
    // Marks the end of the frame's updates; a press noted after it in the same frame came later
    // than they did.
    world.addFrameHook(platform::FrameSlot::AfterLateUpdate, [&](float) { note("late update"); });
    // The empty method name stands for a press of the button, which the listener above notes.
    auto events = ScriptedInput::parse(
        "{\"frame\": 1, \"send\": \"/Canvas/btnRetry\", \"method\": \"\", \"at\": \"ui\"}\n"
        "{\"frame\": 2, \"set\": \"/Canvas/sldVolume\", \"value\": 0.25, \"at\": \"ui\"}\n",
        "script");
    game.context().input().addSource(std::make_shared<ScriptedInput>(world, std::move(events)));
    // Runs frames 0 and 1. The press of frame 1 comes after that frame's late update and still
    // carries the count 1.
    game.frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"late update 0", "late update 1", "press 1"}));
    // The slider's line belongs to frame 2, which has not run yet; the next single frame brings
    // it.
    EXPECT_EQ(slider.value(), 0.0f);
    game.frames(1);
    EXPECT_EQ(slider.value(), 0.25f);
}

// The recorder writes what changed, frame by frame, in lines the script reader takes back unchanged.
TEST(InputRecorder, WritesChangesAndFrameTimesThatReadBack) {
    TempDir temp;
    const std::string file = temp.path() + "/run.input";
    TestContext game;
    platform::RecordingStart start{7, "Menu", "0123456789abcdef", {{"levelComplete", 2}}, std::nullopt};
    // 0.3 has no exact float form. The recorder writes the nearest float with all its digits,
    // 0.30000001192092896, so reading it back gives the same float.
    auto events = ScriptedInput::parse(
        "{\"frame\": 1, \"axis\": \"Vertical\", \"value\": 0.3}\n"
        "{\"frame\": 1, \"key\": \"X\", \"state\": \"down\"}\n"
        "{\"frame\": 2, \"key\": \"X\", \"state\": \"up\"}\n"
        "{\"frame\": 2, \"send\": \"/Nowhere\", \"method\": \"Go\"}\n",
        "script");
    auto scripted = std::make_shared<ScriptedInput>(game.world(), std::move(events));
    game.context().input().addSource(scripted);
    auto recorder = std::make_shared<platform::InputRecorder>(game.world(), file, start);
    ASSERT_TRUE(recorder->ok()) << recorder->failure();
    // Passes on what the script reports as UI use. The send to "/Nowhere" is expected in the file
    // although this test creates no object there.
    scripted->observeUiUse([&](const ScriptedInput::Event& e) { recorder->recordScripted(e); });
    game.context().input().addSource(recorder);
    game.frames(3);
    // The recorder is still alive and nothing has flushed it explicitly, so its lines must already
    // be in the file after the third frame. Frame 2 has no axis line because the value did not
    // change.
    EXPECT_EQ(readFile(file),
              "{\"recording\":1,\"seed\":7,\"scene\":\"Menu\",\"content\":\"0123456789abcdef\","
              "\"progress\":{\"levelComplete\":2}}\n"
              "{\"frame\":0,\"dt\":0.01666666753590107}\n"
              "{\"frame\":1,\"dt\":0.01666666753590107}\n"
              "{\"frame\":1,\"axis\":\"Vertical\",\"value\":0.30000001192092896}\n"
              "{\"frame\":1,\"key\":\"X\",\"state\":\"down\"}\n"
              "{\"frame\":2,\"dt\":0.01666666753590107}\n"
              "{\"frame\":2,\"key\":\"X\",\"state\":\"up\"}\n"
              "{\"frame\":2,\"send\":\"/Nowhere\",\"method\":\"Go\"}\n");
    ScriptedInput::Script back = ScriptedInput::readScript(file);
    ASSERT_TRUE(back.start);
    EXPECT_EQ(back.start->progress, start.progress);
    // Exact equality is intended: a time that lost digits on the way would make a replay drift
    // from its recording.
    EXPECT_EQ(back.frameTimes, (std::vector<float>(3, 1.0f / 60.0f)));
    // The axis, the two key changes and the send; the three frame times are kept apart.
    EXPECT_EQ(back.events.size(), 4u);
}

// The wall clock at the start of a session and the script's clock moves read back as they were written;
// a start clock outside what the device's clock can hold is refused.
TEST(InputRecorder, KeepsTheStartClockAndTheClockMoves) {
    TempDir temp;
    const std::string file = temp.path() + "/run.input";
    TestContext game;
    // The odd 123 milliseconds would expose a clock cut to whole seconds, and the offset of one
    // hour must appear as 3600 seconds.
    const platform::WallClockTime clock{
        std::chrono::system_clock::time_point(std::chrono::milliseconds(1798761600123)),
        std::chrono::hours(1)};
    platform::RecordingStart start{7, "Menu", "0123456789abcdef", {}, clock};
    auto scripted = std::make_shared<ScriptedInput>(
        game.world(), ScriptedInput::parse("{\"frame\": 1, \"clock\": -90}\n", "script"));
    game.context().input().addSource(scripted);
    auto recorder = std::make_shared<platform::InputRecorder>(game.world(), file, start);
    scripted->observeUiUse([&](const ScriptedInput::Event& e) { recorder->recordScripted(e); });
    game.context().input().addSource(recorder);
    game.frames(2);
    const std::string text = readFile(file);
    // The two closing braces and the newline pin the clock as the last field of the start line.
    EXPECT_NE(text.find("\"clock\":{\"utcMilliseconds\":1798761600123,\"offsetSeconds\":3600}}\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("{\"frame\":1,\"clock\":-90}\n"), std::string::npos) << text;
    ScriptedInput::Script back = ScriptedInput::readScript(file);
    ASSERT_TRUE(back.start && back.start->clock);
    EXPECT_EQ(back.start->clock->utc, clock.utc);
    EXPECT_EQ(back.start->clock->utcOffset, clock.utcOffset);
    ASSERT_EQ(back.events.size(), 1u);
    EXPECT_EQ(back.events[0].clockSeconds, -90);

    // Stops right after the "clock" key; the loop adds a value and the brace that closes the outer
    // object.
    const std::string header =
        R"({"recording": 1, "seed": 1, "scene": "Menu", "content": "0123456789abcdef", )"
        R"("progress": {}, "clock": )";
    // In turn: a time before 1970, a time too far ahead, an offset of 25 hours, a fraction without
    // an offset, and a number where an object belongs. A 64-bit clock in nanoseconds ends near
    // 9.2e12 milliseconds, far below the 9e15 tried here.
    for (const char* bad :
         {R"({"utcMilliseconds": -1, "offsetSeconds": 0})",
          R"({"utcMilliseconds": 9000000000000000, "offsetSeconds": 0})",
          R"({"utcMilliseconds": 1, "offsetSeconds": 90000})", R"({"utcMilliseconds": 1.5})", R"(12)"}) {
        try {
            ScriptedInput::parseScript(header + bad + "}\n", "run.input");
            // Unlike FAIL, this does not leave the test, so the remaining values are still tried.
            ADD_FAILURE() << bad << " was taken";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("run.input:1: expected a \"clock\""), std::string::npos)
                << e.what();
        }
    }
}

// The pause menu reaches the running recording, and none once it is gone.
TEST(InputRecorder, IsTheSessionsRecordingWhileItLives) {
    TempDir temp;
    TestContext game;
    {
        // Lives on the stack inside its own block, so the closing brace destroys it before the
        // last check.
        platform::InputRecorder recorder(game.world(), temp.path() + "/run.input",
                                         platform::RecordingStart{});
        // Stops here on a null or foreign recording, since the next lines call through the
        // pointer.
        ASSERT_EQ(platform::SessionRecording::current(), &recorder);
        EXPECT_EQ(platform::SessionRecording::current()->file(), temp.path() + "/run.input");
        EXPECT_TRUE(platform::SessionRecording::current()->flush());
    }
    EXPECT_EQ(platform::SessionRecording::current(), nullptr);
}

TEST(InputRecorder, AFileThatCannotBeOpenedSaysWhy) {
    TempDir temp;
    TestContext game;
    // The path is the folder itself, so opening it for writing fails. The constructor does not
    // throw; the caller has to ask ok() and gets the system's reason from failure().
    platform::InputRecorder recorder(game.world(), temp.path(), platform::RecordingStart{});
    EXPECT_FALSE(recorder.ok());
    EXPECT_EQ(recorder.failure(), "Is a directory");
}

}  // namespace
}  // namespace skraal::test
