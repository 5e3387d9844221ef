/*
 * Runs a chest that is locked until a stored wall-clock moment. On waking it takes that moment
 * from the preferences or starts a new period, then Timer calls CompairTime about once a second to
 * refresh the countdown or open the chest. GetReward pays only while the chest is open, then locks
 * it and starts the countdown again. The open_ flag ties these together: it ends Timer and admits
 * the claim.
 */
#include "frontend/ChestByTime.h"

#include <algorithm>
#include <cstdio>

#include "core/Constants.h"
#include "frontend/ChestTime.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kUnlockKey = "UnlockChestTime";
// Ten years: a period the clock can always add to the present.
constexpr double kMaxHours = 24.0 * 365 * 10;

void setText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

std::string localText(const platform::WallClockTime& moment) {
    const platform::WallClockTime::Local l = moment.local();
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", l.year, l.month, l.day, l.hour, l.minute,
                  l.second);
    return out;
}
}  // namespace

// Hours may be fractional: 1.5 gives 5400 seconds. A negative setting counts as 0, and the upper
// limit keeps the sum with the present time in range.
std::chrono::system_clock::duration ChestByTime::period() const {
    const double h = std::clamp(timeInHours, 0.0, kMaxHours);
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double, std::ratio<3600>>(h));
}

void ChestByTime::awake() {
    const platform::WallClockTime now = world().device().now();
    platform::Prefs& prefs = world().prefs();
    if (!prefs.hasKey(kUnlockKey)) {
        lockUntil(now + period());
    } else if (auto stored = ChestTime::decode(prefs.getString(kUnlockKey), now.utcOffset)) {
        // The stored moment is taken as it stands, so time spent with the game closed counts
        // towards the wait.
        targetDate = *stored;
    } else {
        world().log().warning("\"UnlockChestTime\" holds no moment (\"" + prefs.getString(kUnlockKey) +
                              "\"): the chest locks for a new period");
        lockUntil(now + period());
    }
    // Shown locked even if the moment has passed; the first comparison in Timer then opens it.
    showLocked(true);
    startRoutine("Timer");
}

// Compares before it waits, so the texts are right from the start, and leaves once the comparison
// has opened the chest.
platform::Routine ChestByTime::Timer() {
    for (;;) {
        CompairTime();
        if (open_) co_return;
        co_await platform::waitRealSeconds(1);
    }
}

void ChestByTime::CompairTime() {
    currentDate = world().device().now();
    if (targetDate.utc < currentDate.utc) {
        showLocked(false);
        const std::string cash = std::to_string(rewardCash);
        setText(chestInfo, "Get " + cash + " cash Now.");
        setText(recievedCash, "Recieve " + cash + " cash");
        setText(cashDisplayerText, cash + " $");
        stopRoutine("Timer");
        return;
    }
    // A clock set back would stretch the wait past one period, for as long as it was set back: the
    // chest then waits one period from now instead, never less than what was left.
    if (targetDate.utc - currentDate.utc > period()) {
        world().log().info("The clock went back: the chest opens one period from now");
        lockUntil(currentDate + period());
    }
    // Whole seconds are split without padding: 7385 seconds left show as 2, 3 and 5, since 7385 /
    // 3600 is 2, 7385 / 60 % 60 is 3 and 7385 % 60 is 5.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(targetDate.utc - currentDate.utc);
    const long long totalSeconds = left.count();
    const std::string h = std::to_string(totalSeconds / 3600 % 24);
    const std::string m = std::to_string(totalSeconds / 60 % 60);
    const std::string s = std::to_string(totalSeconds % 60);
    setText(hours, h);
    setText(min, m);
    setText(sec, s);
    setText(chestInfo, "Get " + std::to_string(rewardCash) + " cash in " + h + " : " + m + " : " + s + " .");
}

void ChestByTime::GetReward() {
    // The claim can be called by name at any time, so the lock is checked here and not left to the
    // hidden button.
    if (!open_) {
        world().log().info("The chest is still locked");
        return;
    }
    Constants::Cash(Constants::Cash() + rewardCash);
    lockUntil(world().device().now() + period());
    // Must come before the new Timer, which would otherwise find open_ still set after its first
    // comparison and end, freezing the countdown.
    showLocked(true);
    // Ends any countdown still running, so that only one Timer works on the texts.
    stopAllRoutines();
    startRoutine("Timer");
}

// New moments are set here alone, which keeps the field and the stored text in step across a
// restart.
void ChestByTime::lockUntil(const platform::WallClockTime& moment) {
    targetDate = moment;
    world().prefs().setString(kUnlockKey, ChestTime::encode(moment));
    world().log().info("Chest opens at " + localText(moment));
}

// The flag and the two objects change together, so what the player sees matches what GetReward
// allows.
void ChestByTime::showLocked(bool locked) {
    open_ = !locked;
    if (lockedObject) lockedObject->setActive(locked);
    if (unlockedObject) unlockedObject->setActive(!locked);
}

SKRAAL_CLASS(ChestByTime) {
    c.base<platform::Behaviour>();
    c.field("rewardCash", &ChestByTime::rewardCash);
    c.field("timeInHours", &ChestByTime::timeInHours);
    c.field("lockedObject", &ChestByTime::lockedObject);
    c.field("unlockedObject", &ChestByTime::unlockedObject);
    c.field("cashDisplayerText", &ChestByTime::cashDisplayerText);
    c.field("hours", &ChestByTime::hours);
    c.field("min", &ChestByTime::min);
    c.field("sec", &ChestByTime::sec);
    c.field("chestInfo", &ChestByTime::chestInfo);
    c.field("recievedCash", &ChestByTime::recievedCash);
    c.field("time", &ChestByTime::time);
    c.method("GetReward", &ChestByTime::GetReward);
    c.routine("Timer", &ChestByTime::Timer);
}
