/*
 * Connects the settings buttons to the stored user data, the button images and the renderer. Each
 * handler stores the new choice and then shows it, while setupSetting goes the other way and
 * brings the images and quality level in line with what is stored. Stored quality counts from 1
 * and render levels from 0, so each crossing between them shifts by one.
 */
#include "frontend/Setting.h"

#include <string>

#include "core/GameEnums.h"
#include "core/SettingEnums.h"
#include "core/UserData.h"
#include "frontend/SoundManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/render/Light.h"
#include "platform/render/Render.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace Skraal {

namespace {
constexpr const char* kFirstTimeKey = "IsFirstTime";
constexpr const char* kMenuScene = "MainMenu";

const char* onOff(bool on) {
    return on ? "True" : "False";
}

void buttonClick() {
    // Without a sound manager the click is silent and the choice still goes through.
    if (auto* sounds = SoundManager::_Instance()) sounds->playButtonSound();
}
}  // namespace

// Defaults apply only in the menu, and only once "IsFirstTime" says so.
void Setting::awake() {
    // A missing key reads as 0, so only a stored 1 leads into this branch.
    if (world().prefs().getInt(kFirstTimeKey, 0) == 1 && world().scenes().activeScene().name == kMenuScene) {
        world().log().info("Here");
        btnMusicSetting();
        btnSoundSetting();
        btnQualitySetting(1);
    }
    setupSetting();
}

// A missing button, a states list too short for the wanted entry or a button without an image is
// passed over.
void Setting::show(platform::Button* button, bool on) const {
    const std::size_t state = on ? 1 : 0;
    if (!button || state >= states.size()) return;
    if (auto* image = button->getComponent<platform::Image>()) image->sprite = states[state];
}

bool Setting::applyQuality(int level) {
    // Refused before anything changes, so the buttons keep their earlier marks and the render
    // level stays.
    if (level < 0 || level > 2) return false;
    show(btnLow.get(), level == 0);
    show(btnMedium.get(), level == 1);
    show(btnHigh.get(), level == 2);
    world().render().quality().setLevel(level);
    return true;
}

void Setting::setupSetting() {
    UserData& data = UserData::_Instance();
    const int q = data.getQualityDetail(SettingEnums::QualityValue);
    world().log().info("Quality setting " + std::to_string(q));
    // A stored 3 becomes level 2, High. A stored 0 would become -1 and be refused, so it is taken
    // as Low. A stored 4 becomes 3 and is refused by applyQuality.
    applyQuality(q != 0 ? q - 1 : 0);
    // The one-argument setSoundSetting reads the choice; the two-argument form used by the
    // handlers below writes it.
    const bool sound = data.setSoundSetting(SettingEnums::SOUND);
    show(btnSound.get(), sound);
    show(btnMusic.get(), data.setSoundSetting(SettingEnums::MUSIC));
    world().log().info(std::string("Sound value ") + onOff(sound));
}

void Setting::btnSoundSetting() {
    buttonClick();
    UserData& data = UserData::_Instance();
    // The button carries no value: the new state is the opposite of the stored one, so two presses
    // restore the first.
    const bool sound = !data.setSoundSetting(SettingEnums::SOUND);
    data.setSoundSetting(SettingEnums::SOUND, sound);
    world().log().info(onOff(sound));
    show(btnSound.get(), sound);
}

void Setting::btnMusicSetting() {
    buttonClick();
    UserData& data = UserData::_Instance();
    const bool music = !data.setSoundSetting(SettingEnums::MUSIC);
    data.setSoundSetting(SettingEnums::MUSIC, music);
    world().log().info(std::string("index ") + onOff(music));
    show(btnMusic.get(), music);
    // Music is switched through its object as well as the stored flag. setupSetting updates only
    // the button image and leaves this object alone.
    if (bgSound) bgSound->setActive(music);
}

void Setting::btnQualitySetting(int i) {
    buttonClick();
    // Stored before the range check in applyQuality, so 2 is kept and applied as level 1, while 5
    // is kept but not applied.
    UserData::_Instance().setQualityDetails(SettingEnums::QualityValue, i);
    applyQuality(i - 1);
}

void Setting::OnDirectionalLightChange() {
    if (!DirectionalLight || !DirectionalLightSlider) return;
    if (auto* light = DirectionalLight->getComponent<platform::Light>())
        light->intensity = DirectionalLightSlider->value() + 1;
}

}  // namespace Skraal

// Registered by its bare name, without the namespace.
SKRAAL_CLASS_AS(Skraal::Setting, "Setting") {
    using Skraal::Setting;
    c.base<platform::Behaviour>();
    c.field("states", &Setting::states);
    c.field("btnSound", &Setting::btnSound);
    c.field("btnMusic", &Setting::btnMusic);
    c.field("btnLow", &Setting::btnLow);
    c.field("btnMedium", &Setting::btnMedium);
    c.field("btnHigh", &Setting::btnHigh);
    c.field("bgSound", &Setting::bgSound);
    c.field("DirectionalLight", &Setting::DirectionalLight);
    c.field("DirectionalLightSlider", &Setting::DirectionalLightSlider);
    c.method("btnSoundSetting", &Setting::btnSoundSetting);
    c.method("btnMusicSetting", &Setting::btnMusicSetting);
    c.method("btnQualitySetting", &Setting::btnQualitySetting);
    c.method("OnDirectionalLightChange", &Setting::OnDirectionalLightChange);
    c.method("setupSetting", &Setting::setupSetting);
}
