#pragma once
// The comfort and control settings panel (content/templates/ComfortSettings.json), for the pause menu's
// options and the main menu's settings alike. Each widget below it is named after the store key it sets:
// sliders "FieldOfView", "HeadBobScale", "CameraShakeScale", "MouseSensitivity", "StickSensitivity",
// "MasterVolume", "MusicVolume", "EffectsVolume", "CaptionSize" and the toggles "InvertLook" and "Captions"
// (each with a "Value" text that shows the choice), on its "Page"; the controls page ("Controls", a
// ControlsPage) beside it. The panel gives each slider its setting's range, shows the stored choices whenever
// it opens, and stores a change at once. A host places the template with its root at the screen's centre
// and opens it with "OpenPage" from a button of its own.
#include <string>
#include <string_view>

#include "platform/Behaviour.h"

struct ComfortSetting;

namespace platform {
class GameObject;
}

class ComfortSettingsPanel : public platform::Behaviour {
  public:
    // The settings page below the panel's "Page" object, opened from the options and closed by its back
    // button; it shows the stored choices each time it opens.
    void OpenPage();
    void ClosePage();
    // The controls page ("Controls") in place of the settings page, and back.
    void OpenControls();
    void CloseControls();
    // Every setting of the panel back as designed (the "reset to defaults" button).
    void ResetToDefaults();

    void awake() override;
    void onEnable() override;

  private:
    void change(const ComfortSetting& setting, int value);
    void show();
    void showValue(const ComfortSetting& setting, int value);
    platform::GameObject* widget(std::string_view name) const;
};
