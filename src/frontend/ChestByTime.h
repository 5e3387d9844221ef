#pragma once
// A reward chest that opens a set number of hours of real time after it was last claimed, counts down on
// screen meanwhile, and locks again for the same period when claimed. The moment survives restarts in the
// preferences store ("UnlockChestTime", see ChestTime.h); the wall clock is the device's.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class Text;
}

class ChestByTime : public platform::Behaviour {
  public:
    int rewardCash = 0;
    double timeInHours = 0;
    platform::Ref<platform::GameObject> lockedObject;
    platform::Ref<platform::GameObject> unlockedObject;
    platform::Ref<platform::Text> cashDisplayerText;
    platform::Ref<platform::Text> hours;
    platform::Ref<platform::Text> min;
    platform::Ref<platform::Text> sec;
    platform::Ref<platform::Text> chestInfo;
    platform::Ref<platform::Text> recievedCash;
    int time = 0;
    platform::WallClockTime currentDate;
    platform::WallClockTime targetDate;

    void awake() override;
    void GetReward();
    void CompairTime();
    platform::Routine Timer();
    bool isOpen() const { return open_; }

  private:
    std::chrono::system_clock::duration period() const;
    void lockUntil(const platform::WallClockTime& moment);
    void showLocked(bool locked);

    bool open_ = false;
};
