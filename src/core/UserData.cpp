#include "core/UserData.h"

#include "core/PreferenceStore.h"

namespace {
// Member names of Skraal::TypeEnum's PICKABLE and USEABLE, the task types that carry and use task items.
// That enumeration belongs to the level code, which builds on this store, so the names are written out
// here; a level test checks that they match.
constexpr std::string_view kPickable = "PICKABLE";
constexpr std::string_view kUseable = "USEABLE";

template <class E>
std::string_view keyOf(E value) {
    return platform::enumName(value);
}
}  // namespace

std::unique_ptr<UserData> UserData::userData;

UserData& UserData::_Instance() {
    if (!userData) userData = std::make_unique<UserData>();
    return *userData;
}

void UserData::setData(GameEnums gameEnums, int val) {
    preferenceStore().setInt(keyOf(gameEnums), val);
}
int UserData::getData(GameEnums gameEnums) {
    return preferenceStore().getInt(keyOf(gameEnums), 0);
}
void UserData::setPickItem(std::string_view objectNames) {
    preferenceStore().setString(kPickable, objectNames);
}
std::string UserData::getPickItem() {
    return preferenceStore().getString(kPickable);
}
void UserData::setUseableItem(std::string_view objectNames) {
    preferenceStore().setString(kUseable, objectNames);
}
std::string UserData::getUsableItem() {
    return preferenceStore().getString(kUseable);
}

void UserData::setSoundSetting(Skraal::SettingEnums settingEnums, bool isTrue) {
    preferenceStore().setInt(keyOf(settingEnums), isTrue ? 0 : 1);
}
bool UserData::setSoundSetting(Skraal::SettingEnums setting) {
    return preferenceStore().getInt(keyOf(setting), 0) != 1;
}

void UserData::setQualityDetails(Skraal::SettingEnums setting, int value) {
    preferenceStore().setInt(keyOf(setting), value);
}
int UserData::getQualityDetail(Skraal::SettingEnums setting) {
    return preferenceStore().getInt(keyOf(setting), 0);
}
