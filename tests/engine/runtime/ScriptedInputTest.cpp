// The headless runner's input script: parsing, per-frame application and presses sent to objects.
#include <gtest/gtest.h>

#include "engine/runtime/ScriptedInput.h"
#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::ScriptedInput;

// The message is compared as a whole, after the file and line prefix, so any change to the
// parser's wording shows up here.
struct BadLine {
    std::string text;
    std::string message;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.text;
}

class BadInputLines : public ::testing::TestWithParam<BadLine> {};

// parse must throw on the first bad line instead of skipping it, and say in which line of the file
// it stands.
TEST_P(BadInputLines, RefusedWithFileAndLine) {
    const std::string script =
        "{\"frame\": 1, \"key\": \"X\", \"state\": \"down\"}\n\n" + GetParam().text + "\n";
    try {
        ScriptedInput::parse(script, "moves.jsonl");
        FAIL() << "accepted";
    } catch (const platform::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "moves.jsonl:3: " + GetParam().message);
    }
}

// 2147483648 is one more than a 32-bit int can hold. 4294967298 is 2 to the power of 32 plus 2, so
// cut down to 32 bits it would pass as frame 2; the range must be checked before the number is
// narrowed. A missing frame and a negative one share a message.
INSTANTIATE_TEST_SUITE_P(
    Runtime, BadInputLines,
    ::testing::Values(
        BadLine{"frame 3",
                "expected one JSON object per line (not valid JSON at column 1 ('frame 3'): syntax error "
                "while parsing value - invalid literal)"},
        BadLine{"{\"axis\": \"Vertical\", \"value\": 1}",
                "expected an object with a \"frame\" number of 0 or more"},
        BadLine{"{\"frame\": -1, \"key\": \"X\", \"state\": \"down\"}",
                "expected an object with a \"frame\" number of 0 or more"},
        BadLine{"{\"frame\": 2147483648, \"key\": \"X\", \"state\": \"down\"}",
                "expected a \"frame\" number up to 2147483647"},
        BadLine{"{\"frame\": 4294967298, \"key\": \"X\", \"state\": \"down\"}",
                "expected a \"frame\" number up to 2147483647"},
        BadLine{"{\"frame\": 2, \"axis\": \"Vertical\"}", "expected an axis \"value\" number"},
        BadLine{"{\"frame\": 2, \"button\": \"Fire\", \"state\": \"pressed\"}",
                "expected \"state\": \"down\" or \"up\""},
        BadLine{"{\"frame\": 2, \"key\": 5, \"state\": \"up\"}", "expected \"key\" to be a text"},
        BadLine{"{\"frame\": 2, \"send\": \"/A\"}", "expected a \"method\" with \"send\""},
        BadLine{"{\"frame\": 2, \"jump\": true}",
                "expected one of \"axis\", \"button\", \"key\", \"send\", \"set\", \"clock\", \"dt\""}),
    PrintedCaseName{});

// Samples the input once in every frame and compares the whole run, so a press that comes a frame
// early or lasts a frame too long is caught.
TEST(ScriptedInputPlay, AppliesEachLineAtTheStartOfItsFrame) {
    TestContext game;
    // No line is for frame 0, which shows the state before any input, and none for frames 2 and 4,
    // which show what carries over.
    auto events = ScriptedInput::parse(
        "{\"frame\": 1, \"axis\": \"Vertical\", \"value\": 0.5}\n"
        "{\"frame\": 1, \"button\": \"Submit\", \"state\": \"down\"}\n"
        "{\"frame\": 3, \"button\": \"Submit\", \"state\": \"up\"}\n",
        "script");
    game.context().input().addSource(std::make_shared<ScriptedInput>(game.world(), std::move(events)));
    struct Seen {
        float axis;
        bool down, held, up;
        // Needed for comparing the two vectors below.
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    platform::Input& input = game.context().input();
    // The hook runs after the updates of the frame, so it sees the input that objects could read
    // in that same frame.
    game.world().addFrameHook(platform::FrameSlot::AfterUpdate, [&](float) {
        seen.push_back({input.axis("Vertical"), input.buttonDown("Submit"), input.button("Submit"),
                        input.buttonUp("Submit")});
    });
    game.frames(5);
    // Down is true only in frame 1 and up only in frame 3, while held covers frames 1 and 2 and is
    // already false in the frame of the release. The axis keeps 0.5 to the end, because a value
    // lasts until another line changes it.
    EXPECT_EQ(seen, (std::vector<Seen>{{0, false, false, false},
                                       {0.5f, true, true, false},
                                       {0.5f, false, true, false},
                                       {0.5f, false, false, true},
                                       {0.5f, false, false, false}}));
}

// Three sends with three outcomes: delivered, no object at the path, and an object without a
// receiver. Neither failure stops the lines that follow.
TEST(ScriptedInputPlay, SendCallsTheMethodOnTheObjectAtThePath) {
    journal().clear();
    TestContext game;
    game.world().createObject("Canvas");
    auto& button = game.world().createObject("Retry", &game.world().find("Canvas")->transform());
    // Only Retry gets a Probe. Canvas stays without one, so the message sent to it in frame 2
    // finds no receiver.
    button.addComponent<Probe>();
    auto events = ScriptedInput::parse(
        "{\"frame\": 0, \"send\": \"/Canvas/Retry\", \"method\": \"Ping\"}\n"
        "{\"frame\": 1, \"send\": \"/Canvas/Gone\", \"method\": \"Ping\"}\n"
        "{\"frame\": 2, \"send\": \"/Canvas\", \"method\": \"Ping\"}\n",
        "script");
    game.context().input().addSource(std::make_shared<ScriptedInput>(game.world(), std::move(events)));
    game.frames(3);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Retry.Ping"), 1);
    // The log must hold exactly these two lines in this order, so the delivered message of frame 0
    // leaves no record.
    EXPECT_EQ(game.log().lines(),
              (std::vector<std::string>{"input: no active object at \"/Canvas/Gone\" to send \"Ping\"",
                                        "message \"Ping\" has no receiver on \"Canvas\""}));
    // The record carries the frame its script line was meant for, which shows that the send was
    // neither early nor late.
    EXPECT_EQ(game.log().records()[0].frame, 1);
    journal().clear();
}

}  // namespace
}  // namespace skraal::test
