#pragma once
// The one shared store of progress and settings keyed by enumeration member names; every call goes to
// the preferences store.
#include <memory>
#include <string>
#include <string_view>

#include "core/GameEnums.h"
#include "core/SettingEnums.h"

class UserData {
  public:
    // Created on first use, kept for the run.
    static UserData& _Instance();

    void setData(GameEnums gameEnums, int val);
    int getData(GameEnums gameEnums);
    // The member name of the carried task item; "NONE" when nothing is carried.
    void setPickItem(std::string_view objectNames);
    std::string getPickItem();
    void setUseableItem(std::string_view objectNames);
    std::string getUsableItem();
    // The flag is stored inverted: 0 means on.
    void setSoundSetting(Skraal::SettingEnums settingEnums, bool isTrue);
    // The reader: on unless exactly 1 is stored.
    bool setSoundSetting(Skraal::SettingEnums key);
    void setQualityDetails(Skraal::SettingEnums setting, int value);
    int getQualityDetail(Skraal::SettingEnums setting);

  private:
    static std::unique_ptr<UserData> userData;
};
