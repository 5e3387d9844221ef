// The pause menu's "save recording" button: shown only while the session is recorded, it writes the
// recording out and names the file to attach, or says that it could not be written.
#include <gtest/gtest.h>

#include <string>

#include "platform/SessionRecording.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/frontend/PauseRig.h"

namespace skraal::test {
namespace {

// A recording whose writes succeed or fail as the test says.
class RecordingStandIn : public platform::SessionRecording {
  public:
    // Registers itself in the inherited current_, so a session counts as recorded for exactly as
    // long as this object lives. One at a time: a second would replace the first, and its
    // destructor would clear the entry.
    explicit RecordingStandIn(bool writable) : writable_(writable) { current_ = this; }
    ~RecordingStandIn() override { current_ = nullptr; }
    const std::string& file() const override { return file_; }
    // Writes nothing; it counts the call and returns the outcome chosen at construction.
    bool flush() override {
        ++flushes;
        return writable_;
    }
    int flushes = 0;

  private:
    bool writable_;
    std::string file_ = "/tmp/session.input";
};

using SaveRecordingTest = PauseRig;

TEST_F(SaveRecordingTest, WithoutARecordingTheButtonIsNotShown) {
    press("Pause");
    EXPECT_FALSE(menuPart("Menu/btnSaveRecording").activeSelf());
}

// status and logLine are only the beginnings of the messages; the test appends the file's path to
// both.
struct SaveCase {
    const char* name;
    bool writable;
    const char* status;
    const char* logLine;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

// PauseRig already is the fixture, so only the parameter interface is added to it.
class SaveRecordingOutcome : public PauseRig, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveRecordingOutcome, PressingItFlushesTheRecordingAndSaysWhere) {
    // Has to exist before Pause is pressed, as the button's visibility is checked right after the
    // menu opens.
    RecordingStandIn recording(GetParam().writable);
    press("Pause");
    platform::GameObject& button = menuPart("Menu/btnSaveRecording");
    ASSERT_TRUE(button.activeSelf()) << "shown while recording";
    auto& status = *menuPart("Menu/btnSaveRecording/Status").getComponent<platform::Text>();
    // Empty before the press, so the text checked below can only come from it.
    EXPECT_EQ(status.text, "");

    ASSERT_TRUE(button.getComponent<platform::Button>()->press());
    EXPECT_EQ(recording.flushes, 1);
    EXPECT_EQ(status.text, std::string(GetParam().status) + "/tmp/session.input");
    EXPECT_TRUE(game.log().contains(std::string(GetParam().logLine) + "/tmp/session.input"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SaveRecordingOutcome,
                         ::testing::Values(SaveCase{"Written", true,
                                                    "RECORDING SAVED: ", "Recording saved: "},
                                           SaveCase{"NotWritten", false, "RECORDING NOT WRITTEN: ",
                                                    "Recording could not be written: "}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace skraal::test
