// The timed chest: the stored moment's encoding, the countdown, opening, claiming, and a wall clock
// that is moved while the chest waits or between launches.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/Constants.h"
#include "frontend/ChestByTime.h"
#include "frontend/ChestTime.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "tests/support/LogSearch.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::hours;

// 2026-12-24 10:00:00 UTC, shown an hour ahead.
const platform::WallClockTime kStart{std::chrono::system_clock::time_point(1798106400s), 1h};

// Checks the text form both ways: a known value for the epoch, a round trip to the millisecond
// under a different offset, and texts that must be refused.
TEST(ChestTime, TheMomentIsTicksSinceYearOneWithTheLocalKindBits) {
    const platform::WallClockTime epoch{std::chrono::system_clock::time_point{}, 0s};
    // Kind 10 sets the highest of the 64 bits, so the number reads as negative: 621355968000000000
    // - 9223372036854775808 = -8602016068854775808.
    EXPECT_EQ(ChestTime::encode(epoch), "-8602016068854775808") << "621355968000000000 ticks, kind 10";
    const platform::WallClockTime later = kStart + 90min + 123ms;
    // Encoded at an offset of one hour and decoded at two, the UTC moment must stay the same; only
    // the offset comes from the reader.
    const auto back = ChestTime::decode(ChestTime::encode(later), 2h);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->utc, later.utc);
    EXPECT_EQ(back->utcOffset, 2h) << "read back with the device's present offset";
    // Refused are no text, a word, a number with a trailing space, one too large for 64 bits, and
    // the lowest 64-bit number, which has the local kind bits but zero ticks.
    for (const char* bad : {"", "soon", "12 ", "99999999999999999999", "-9223372036854775808"})
        EXPECT_FALSE(ChestTime::decode(bad, 0s)) << '"' << bad << '"';
}

// A test normally calls store() first, then chest(), because the chest reads the stored moment as
// it is created. After that, second() or setClock() moves time on and stored() shows what the
// chest has written back.
class ChestTest : public ::testing::Test {
  protected:
    void SetUp() override { setClock(kStart); }
    void setClock(platform::WallClockTime t) {
        now = t;
        // The lambda reads the member at each call, so second() can advance the device's clock
        // just by changing now.
        game.world().device().setClock([this] { return now; });
    }
    ChestByTime& chest(double hoursToOpen = 24, int cash = 500) {
        auto& object = game.world().createObject("Chest");
        // The object stays inactive while its fields are filled in, so the component's creation,
        // which already uses the period, the reward and the texts, runs only when it is switched
        // on at the end.
        object.setActive(false);
        auto& c = object.addComponent<ChestByTime>();
        c.rewardCash = cash;
        c.timeInHours = hoursToOpen;
        c.lockedObject = &game.world().createObject("Locked", &object.transform());
        c.unlockedObject = &game.world().createObject("Unlocked", &object.transform());
        c.hours = &game.world().createObject("Hours", &object.transform()).addComponent<platform::Text>();
        c.min = &game.world().createObject("Min", &object.transform()).addComponent<platform::Text>();
        c.sec = &game.world().createObject("Sec", &object.transform()).addComponent<platform::Text>();
        c.chestInfo = &game.world().createObject("Info", &object.transform()).addComponent<platform::Text>();
        c.recievedCash =
            &game.world().createObject("Recieved", &object.transform()).addComponent<platform::Text>();
        c.cashDisplayerText =
            &game.world().createObject("Cash", &object.transform()).addComponent<platform::Text>();
        object.setActive(true);
        return c;
    }
    void store(const platform::WallClockTime& moment) {
        game.world().prefs().setString("UnlockChestTime", ChestTime::encode(moment));
    }
    platform::WallClockTime stored() {
        // Needs a readable moment in the preferences, as the decoded result is dereferenced
        // without a check.
        return *ChestTime::decode(game.world().prefs().getString("UnlockChestTime"), now.utcOffset);
    }
    // A second of real time passes on the game's clock and on the wall clock.
    void second(int count = 1) {
        for (int i = 0; i < count; ++i) {
            now = now + 1s;
            // Ten frames of 0.1 s make up the second. The wall clock has already moved, so
            // whichever frame does the comparison sees the new time.
            game.frames(10, 0.1f);
        }
    }

    TestContext game;
    platform::WallClockTime now;
};

TEST_F(ChestTest, TheFirstLaunchLocksTheChestForItsPeriod) {
    ChestByTime& c = chest(24);
    EXPECT_EQ(stored().utc, (kStart + 24h).utc);
    EXPECT_TRUE(c.lockedObject->activeSelf());
    EXPECT_FALSE(c.unlockedObject->activeSelf());
    // The hours shown are those left over after whole days, and 24 hours leave 0.
    EXPECT_EQ(c.chestInfo->text, "Get 500 cash in 0 : 0 : 0 .") << "a whole day shows no hours";
    // The log gives local time: 10:00 UTC plus the one-hour offset, a day later.
    EXPECT_TRUE(game.log().contains("Chest opens at 2026-12-25 11:00:00"));
}

TEST_F(ChestTest, TheCountdownShowsHoursOfTheDayMinutesAndSeconds) {
    // 30 hours lie within the 48-hour period, so the stored moment is kept. The display drops the
    // whole day and shows 6; a second later 29:59:59 remain, shown as 5 : 59 : 59.
    store(kStart + 30h);
    ChestByTime& c = chest(48);
    EXPECT_EQ(c.hours->text, "6");
    EXPECT_EQ(c.min->text, "0");
    EXPECT_EQ(c.sec->text, "0");
    EXPECT_EQ(c.chestInfo->text, "Get 500 cash in 6 : 0 : 0 .");
    second();
    EXPECT_EQ(c.chestInfo->text, "Get 500 cash in 5 : 59 : 59 .");
}

TEST_F(ChestTest, AMomentAlreadyPastOpensAtTheFirstComparison) {
    store(kStart + -5min);
    ChestByTime& c = chest();
    EXPECT_TRUE(c.isOpen());
    EXPECT_FALSE(c.lockedObject->activeSelf());
    EXPECT_TRUE(c.unlockedObject->activeSelf());
    EXPECT_EQ(c.chestInfo->text, "Get 500 cash Now.");
    EXPECT_EQ(c.recievedCash->text, "Recieve 500 cash");
    EXPECT_EQ(c.cashDisplayerText->text, "500 $");
}

TEST_F(ChestTest, ItOpensWhenTheMomentPassesAndClaimingPaysAndLocksForTheSamePeriod) {
    store(kStart + 2s);
    ChestByTime& c = chest(24);
    // After two seconds the clock equals the stored moment exactly, which is not yet enough; the
    // third second makes the moment earlier than now.
    second(2);
    EXPECT_FALSE(c.isOpen()) << "opens once the moment is earlier than now";
    second();
    ASSERT_TRUE(c.isOpen());
    const int cash = Constants::Cash();
    c.GetReward();
    EXPECT_EQ(Constants::Cash(), cash + 500);
    EXPECT_FALSE(c.isOpen());
    // The new period counts from the time of the claim, not from the moment that had passed.
    EXPECT_EQ(stored().utc, (now + 24h).utc);
    c.GetReward();
    EXPECT_EQ(Constants::Cash(), cash + 500) << "a locked chest gives nothing";
    second();
    EXPECT_EQ(c.chestInfo->text, "Get 500 cash in 23 : 59 : 59 .");
}

TEST_F(ChestTest, AClockSetBackNeitherOpensTheChestNorLocksItForLonger) {
    store(kStart + 2h);
    ChestByTime& c = chest(24);
    // A year back, the stored moment lies 365 days and 2 hours ahead, far more than the 24-hour
    // period, so the chest must replace it with one counted from the new clock.
    setClock(kStart + -hours(24 * 365));
    second();
    EXPECT_FALSE(c.isOpen());
    EXPECT_LE(stored().utc - now.utc, std::chrono::system_clock::duration(24h)) << "at most one period";
    // The extra second is needed because a moment equal to now does not open the chest.
    setClock(now + 24h + 1s);
    second();
    EXPECT_TRUE(c.isOpen()) << "one period later on the new clock";
}

TEST_F(ChestTest, AClockSetBackBetweenLaunchesIsMendedAtTheNext) {
    store(kStart + 2h);
    // The clock moves before the chest exists, so the correction has to come from its creation. No
    // time passes after that, hence the exact comparison.
    setClock(kStart + -hours(24 * 30));
    chest(24);
    EXPECT_EQ(stored().utc, (now + 24h).utc);
}

TEST_F(ChestTest, AStoredTextThatIsNoMomentStartsANewPeriod) {
    game.world().prefs().setString("UnlockChestTime", "tomorrow");
    ChestByTime& c = chest(24);
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(stored().utc, (kStart + 24h).utc);
    // The unreadable text is reported in the log as well as replaced by a full period from now.
    EXPECT_TRUE(logHolds(game.log(), "\"UnlockChestTime\" holds no moment"));
}

TEST_F(ChestTest, TheCountdownRunsOnRealTimeWhileTheGameIsStopped) {
    store(kStart + 1s);
    ChestByTime& c = chest();
    // With a time scale of 0 scaled game time stands still, so only real time can bring the chest
    // to its comparison. Two seconds take the clock past a moment one second ahead.
    game.world().time().setTimeScale(0);
    second(2);
    EXPECT_TRUE(c.isOpen());
}

}  // namespace
}  // namespace skraal::test
