/*
 * Tests the device service, which stands between the game and the system: opening addresses,
 * quitting, the screen, keeping awake and the wall clock. Some tests build the service on a host
 * that records its calls, to see what would reach the system; others use the headless test
 * context, where scripted input can also move the clock. The clock tests build on one rule: the
 * time shown is that of the current clock, the host's or a replacement, plus the moves made so
 * far, kept within a fixed range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/DeviceService.h"
#include "engine/runtime/LogSinks.h"
#include "engine/runtime/ScriptedInput.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using namespace std::chrono;

// Records what reaches the system, so a test sees what would have been opened.
class RecordingHost final : public engine::DeviceHost {
  public:
    // Reports success each time, so a false from openUrl can only be the service's own refusal.
    bool openInBrowser(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    platform::ScreenMetrics screen() const override { return {2400, 1080, 420.0f}; }
    void setKeepAwake(bool keepAwake) override { keepAwakeCalls.push_back(keepAwake); }
    // One hour after the start of 1970, with an offset of two hours. The time stands still, so the
    // clock tests can compare exactly.
    platform::WallClockTime now() const override { return {system_clock::time_point(hours(1)), hours(2)}; }

    std::vector<std::string> opened;
    std::vector<bool> keepAwakeCalls;
};

// A service on a recording host, with its log kept in memory. The service owns the host; the plain
// pointer is for looking at it and is good only while the service lives.
struct RecordedDevice {
    RecordedDevice() : log(std::make_shared<platform::MemoryLogSink>()) {
        logger.addSink(log);
        auto made = std::make_unique<RecordingHost>();
        // Taken before the move, which leaves the local pointer empty.
        host = made.get();
        device = std::make_unique<engine::DeviceService>(logger, std::move(made));
    }
    // Declared before the service that is given it, so it is destroyed after the service.
    platform::Log logger;
    std::shared_ptr<platform::MemoryLogSink> log;
    RecordingHost* host = nullptr;
    std::unique_ptr<engine::DeviceService> device;
};

struct AddressCase {
    const char* address;
    bool opened;
};

void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << '"' << c.address << '"';
}

class OpenAddress : public ::testing::TestWithParam<AddressCase> {};

// An opened address must reach the host once and unchanged, capitals included. A refused one must
// not reach it at all and leaves a warning as the first log record.
TEST_P(OpenAddress, OnlyWebAddressesReachTheBrowser) {
    const AddressCase& c = GetParam();
    RecordedDevice d;
    EXPECT_EQ(d.device->openUrl(c.address), c.opened);
    const std::string quoted = "\"" + std::string(c.address) + "\"";
    if (c.opened) {
        EXPECT_EQ(d.host->opened, std::vector<std::string>{c.address});
        EXPECT_TRUE(d.log->contains("opening " + quoted));
    } else {
        EXPECT_TRUE(d.host->opened.empty());
        EXPECT_TRUE(
            d.log->contains("refused to open " + quoted + ": only http and https addresses are opened"));
        EXPECT_EQ(d.log->records().at(0).level, platform::LogLevel::Warning);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenAddress,
    ::testing::Values(AddressCase{"https://example.com/privacy", true},
                      AddressCase{"http://example.com", true},
                      AddressCase{"HTTPS://Example.com/Page?x=1", true},
                      AddressCase{"ftp://example.com/file", false}, AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"market://details?id=game", false}, AddressCase{"fb://page/123", false},
                      AddressCase{"https://", false}, AddressCase{"http:///path", false},
                      AddressCase{"https:/example.com", false}, AddressCase{"httpsx://example.com", false},
                      AddressCase{"https://exa mple.com", false}, AddressCase{"", false}),
    PrintedCaseName{});

// The address as given, and how it should look between the quotes of the log line.
struct LoggedCase {
    std::string address;
    std::string logged;
};

void PrintTo(const LoggedCase& c, std::ostream* out) {
    *out << c.logged;
}

class RefusedAddress : public ::testing::TestWithParam<LoggedCase> {};

// A refused address may come from anywhere; it must not be able to start a log line of its own.
TEST_P(RefusedAddress, IsLoggedOnOneLineWithItsControlCharactersEscaped) {
    const LoggedCase& c = GetParam();
    RecordedDevice d;
    EXPECT_FALSE(d.device->openUrl(c.address));
    ASSERT_EQ(d.log->records().size(), 1u);
    const std::string& text = d.log->records()[0].text;
    EXPECT_EQ(text, "refused to open \"" + c.logged + "\": only http and https addresses are opened");
    // The length is given because the set contains a zero character, at which a plain C string
    // would end.
    EXPECT_EQ(text.find_first_of(std::string("\n\r\0", 3)), std::string::npos);
}

// The first address would be fine but for its line break. Line breaks and tabs get their short
// escapes, other control characters \x and two digits, and quotes and backslashes a backslash, so
// the end of the quoted text stays clear. The last case shows that UTF-8 letters pass unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedAddress,
                         ::testing::Values(LoggedCase{"https://example.com/\n[error] forged",
                                                      "https://example.com/\\n[error] forged"},
                                           LoggedCase{"x\r\ty", "x\\r\\ty"},
                                           LoggedCase{std::string("a\0b\x1b\x7f", 5), "a\\x00b\\x1b\\x7f"},
                                           LoggedCase{"say \"hi\" \\o/", "say \\\"hi\\\" \\\\o/"},
                                           LoggedCase{"ftp://caf\xc3\xa9", "ftp://caf\xc3\xa9"}),
                         PrintedCaseName{});

// A headless run answers true just as if a browser had opened, so game code takes the same path
// there.
TEST(Device, AddressesAreOnlyLoggedInHeadlessRuns) {
    TestContext game;
    EXPECT_TRUE(game.world().device().openUrl("https://example.com"));
    EXPECT_TRUE(game.log().contains("opening \"https://example.com\""));
}

TEST(Device, QuitIsRemembered) {
    TestContext game;
    platform::Device& device = game.world().device();
    EXPECT_FALSE(device.quitRequested());
    device.quit();
    EXPECT_TRUE(device.quitRequested());
}

// The host is told of each change in order and of nothing before the first: the list holds just
// the true and the false set here.
TEST(Device, ScreenAndKeepAwakeComeFromTheHost) {
    RecordedDevice d;
    const platform::ScreenMetrics screen = d.device->screen();
    EXPECT_EQ(screen.width, 2400);
    EXPECT_EQ(screen.height, 1080);
    EXPECT_FLOAT_EQ(screen.dpi, 420.0f);
    EXPECT_FALSE(d.device->keepAwake());
    d.device->setKeepAwake(true);
    EXPECT_TRUE(d.device->keepAwake());
    d.device->setKeepAwake(false);
    EXPECT_EQ(d.host->keepAwakeCalls, (std::vector<bool>{true, false}));
}

// Takes the hour and minute as UTC. The offset is only stored beside them and does not shift the
// moment.
platform::WallClockTime at(sys_days day, hours h, minutes m, seconds offset) {
    return {system_clock::time_point(day + h + m), offset};
}

TEST(Device, ClockCanBeReplacedAndRestored) {
    TestContext game;
    platform::Device& device = game.world().device();
    const platform::WallClockTime fixed = at(sys_days{2001y / 2 / 3}, 4h, 5min, 1h);
    device.setClock([&] { return fixed; });
    EXPECT_EQ(device.now().utc, fixed.utc);
    EXPECT_EQ(device.now().utcOffset, 1h);
    // An empty function gives the device its own clock back. That one starts in 2027 in a headless
    // run, so it must read later than the replacement of 2001.
    device.setClock({});
    EXPECT_GT(device.now().utc, fixed.utc) << "the device's own clock is back";
}

// Headless runs read the same dates every run: the clock starts at one moment and runs with real time
// (not game time), and a script line moves it as a player setting the device's time would.
TEST(Device, TheHeadlessClockStartsAtAFixedMomentAndFollowsRealTime) {
    TestContext game;
    platform::Device& device = game.world().device();
    const platform::WallClockTime start = device.now();
    EXPECT_EQ(start.utc, system_clock::time_point(sys_days{2027y / 1 / 1}));
    EXPECT_EQ(start.utcOffset, 0s);
    game.world().time().setTimeScale(0.0f);
    game.frames(60);
    // Sixty frames are one second, but a sixtieth is not exact in binary, so the sum is rounded to
    // milliseconds before it is compared.
    EXPECT_EQ(round<milliseconds>(device.now().utc - start.utc), 1000ms)
        << "real time, whatever the time scale";

    // The 60 frames already run were numbers 0 to 59, so the first line takes effect in the next
    // frame and the second in the one after.
    game.context().input().addSource(std::make_shared<platform::ScriptedInput>(
        game.world(), platform::ScriptedInput::parse("{\"frame\": 60, \"clock\": 90000}\n"
                                                     "{\"frame\": 61, \"clock\": -3600}\n",
                                                     "clock.input")));
    game.frames(1);
    // 61 frames are a little over 1 s, and with the move of 90000 s that makes 90001 whole
    // seconds. The next line takes 3600 s off: moves add up and do not replace each other, which
    // gives 86401.
    EXPECT_EQ(floor<seconds>(device.now().utc - start.utc), 90001s) << "set forward";
    game.frames(1);
    EXPECT_EQ(floor<seconds>(device.now().utc - start.utc), 86401s) << "and back an hour";
}

// The move is kept apart from the clock it applies to. The host's 1 h becomes 90 min, and the
// replacement, set later to 4:05, reads 4:35. The offset from UTC is not touched by a move.
TEST(Device, AMovedClockStaysMovedWhenReplaced) {
    RecordedDevice d;
    EXPECT_EQ(d.device->now().utc, system_clock::time_point(1h)) << "the host's clock";
    d.device->moveClock(30min);
    EXPECT_EQ(d.device->now().utc, system_clock::time_point(90min));
    EXPECT_EQ(d.device->now().utcOffset, 2h);
    const platform::WallClockTime fixed = at(sys_days{2001y / 2 / 3}, 4h, 5min, 1h);
    d.device->setClock([&] { return fixed; });
    EXPECT_EQ(d.device->now().utc, fixed.utc + 30min);
}

// A script may move the clock by up to 68 years a line, as often as it likes: the clock stops at the ends of
// the range a date is shown in (1970 to 2200) instead of wrapping round to a date centuries back.
TEST(Device, AClockMovedFarStopsAtTheEndsOfItsRange) {
    // Six moves of about 68 years make some 400 years, far more than the 230 of the range; the
    // twenty back would end centuries before 1970.
    RecordedDevice d;
    const seconds farthest{std::numeric_limits<int>::max()};
    for (int i = 0; i < 6; ++i) d.device->moveClock(farthest);
    EXPECT_EQ(d.device->now().utc, system_clock::time_point(sys_days{2200y / 1 / 1}));
    EXPECT_EQ(d.device->now().local().year, 2200);
    for (int i = 0; i < 20; ++i) d.device->moveClock(-farthest);
    EXPECT_EQ(d.device->now().utc, system_clock::time_point(sys_days{1970y / 1 / 1}));
    d.device->moveClock(farthest);
    // Had the whole way back been remembered, one move forward would still leave the clock at
    // 1970. Instead it counts from the start of the range, so it lands exactly one move later.
    EXPECT_EQ(d.device->now().utc, system_clock::time_point(farthest))
        << "a move back that went past the start is not owed";
}

// A bare context has no device installed. The clock line must then end in a warning while the
// frame runs on.
TEST(Device, AClockLineWithoutADeviceIsOnlyWarnedAbout) {
    platform::Context bare;
    auto log = std::make_shared<platform::MemoryLogSink>();
    bare.log().addSink(log);
    bare.input().addSource(std::make_shared<platform::ScriptedInput>(
        bare.world(), platform::ScriptedInput::parse(R"({"frame": 0, "clock": 60})", "clock.input")));
    bare.runFrames(1, 1.0f / 60.0f);
    EXPECT_TRUE(log->contains("input: no device whose clock to move"));
}

TEST(Device, AClockLineOfAScriptNeedsWholeSeconds) {
    for (const char* line : {R"({"frame": 1, "clock": 1.5})", R"({"frame": 1, "clock": "1h"})",
                             R"({"frame": 1, "clock": 1e12})"}) {
        try {
            platform::ScriptedInput::parse(line, "clock.input");
            ADD_FAILURE() << line << " was taken";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("clock.input:1: expected a \"clock\" move"),
                      std::string::npos)
                << e.what();
        }
    }
}

// A moment with its offset, and the calendar date and time a player there would read.
struct LocalCase {
    platform::WallClockTime time;
    platform::WallClockTime::Local local;
};

void PrintTo(const LocalCase& c, std::ostream* out) {
    *out << c.local.year << "-" << c.local.month << "-" << c.local.day << " " << c.local.hour << ":"
         << c.local.minute;
}

class LocalTime : public ::testing::TestWithParam<LocalCase> {};

// The fields are compared one by one, so a failure shows which of them is wrong.
TEST_P(LocalTime, AppliesTheOffsetAcrossDaysAndYears) {
    const auto [time, expected] = GetParam();
    const platform::WallClockTime::Local local = time.local();
    EXPECT_EQ(local.year, expected.year);
    EXPECT_EQ(local.month, expected.month);
    EXPECT_EQ(local.day, expected.day);
    EXPECT_EQ(local.hour, expected.hour);
    EXPECT_EQ(local.minute, expected.minute);
    EXPECT_EQ(local.second, expected.second);
}

// 23:30 plus two hours crosses into the new year; 0:15 on 1 March minus one hour falls on 29
// February, as 2024 is a leap year. An offset need not be whole hours, and in the last case adding
// 90 s to the moment carries into the minutes: 12:01:30.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalTime,
    ::testing::Values(LocalCase{at(sys_days{2023y / 12 / 31}, 23h, 30min, 2h), {2024, 1, 1, 1, 30, 0}},
                      LocalCase{at(sys_days{2024y / 3 / 1}, 0h, 15min, -1h), {2024, 2, 29, 23, 15, 0}},
                      LocalCase{at(sys_days{2024y / 7 / 14}, 12h, 0min, 0s), {2024, 7, 14, 12, 0, 0}},
                      LocalCase{at(sys_days{2024y / 7 / 14}, 12h, 0min, 5h + 30min),
                                {2024, 7, 14, 17, 30, 0}},
                      LocalCase{at(sys_days{2024y / 7 / 14}, 12h, 0min, 0s) + 90s, {2024, 7, 14, 12, 1, 30}}),
    PrintedCaseName{});

}  // namespace
}  // namespace skraal::test
