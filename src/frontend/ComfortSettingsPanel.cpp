/*
 * Binds the sliders and switches below this object to the comfort settings, finding each widget by
 * its setting's key. The listeners are attached once in awake; show fills the widgets from the
 * store without setting those listeners off. A player's change is written, shown as a label and
 * applied to the view at once. The page methods only switch the "Page" and "Controls" objects,
 * with the values refreshed before the page appears.
 */
#include "frontend/ComfortSettingsPanel.h"

#include <array>
#include <cmath>

#include "core/ComfortSettings.h"
#include "frontend/FindBelow.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/ComfortView.h"

namespace {
// The listeners keep references to the elements of these two arrays, so the arrays must outlive
// the panel, as they do at namespace scope.
constexpr std::array kSliders{comfort::FieldOfView,      comfort::HeadBob,          comfort::CameraShake,
                              comfort::MouseSensitivity, comfort::StickSensitivity, comfort::MasterVolume,
                              comfort::MusicVolume,      comfort::EffectsVolume,    comfort::CaptionSize};
constexpr std::array kToggles{comfort::InvertLook, comfort::Captions};
constexpr const char* kCaptionSizes[] = {"Small", "Medium", "Large"};

// On or off for a switch, degrees for the view, a name for the caption size, percent for the rest.
std::string valueText(const ComfortSetting& setting, int value) {
    // A range of 0 to 1 marks a switch, so this test comes before those by key.
    if (setting.minimum == 0 && setting.maximum == 1) return value ? "On" : "Off";
    if (setting.key == comfort::FieldOfView.key) return std::to_string(value);
    // The index counts from the setting's minimum, so the minimum reads "Small". The value must
    // lie within the setting's range, as there are just three names.
    if (setting.key == comfort::CaptionSize.key) return kCaptionSizes[value - comfort::CaptionSize.minimum];
    return std::to_string(value) + "%";
}
}  // namespace

platform::GameObject* ComfortSettingsPanel::widget(std::string_view name) const {
    return findBelow(gameObject(), name);
}

// Sets ranges and listeners but no values; those come from show when the panel is enabled.
void ComfortSettingsPanel::awake() {
    for (const ComfortSetting& setting : kSliders) {
        platform::GameObject* object = widget(setting.key);
        auto* slider = object ? object->getComponent<platform::Slider>() : nullptr;
        // A missing slider is logged and skipped, and the remaining settings still work.
        if (!slider) {
            world().log().warning("ComfortSettingsPanel: no slider \"" + std::string(setting.key) +
                                  "\" below " + gameObject().name());
            continue;
        }
        // The limits are set before show puts a value in, so the value meets the setting's own
        // range.
        slider->minValue = static_cast<float>(setting.minimum);
        slider->maxValue = static_cast<float>(setting.maximum);
        slider->wholeNumbers = true;
        slider->addValueChangedListener(
            [this, &setting](float v) { change(setting, static_cast<int>(std::lround(v))); });
    }
    for (const ComfortSetting& setting : kToggles) {
        platform::GameObject* object = widget(setting.key);
        if (auto* toggle = object ? object->getComponent<platform::Toggle>() : nullptr)
            toggle->addValueChangedListener([this, &setting](bool on) { change(setting, on ? 1 : 0); });
    }
}

// Reads the settings again each time the panel is enabled, so changes made elsewhere in the
// meantime appear.
void ComfortSettingsPanel::onEnable() {
    show();
}

void ComfortSettingsPanel::change(const ComfortSetting& setting, int value) {
    // The label and the log use the value write returns, not the one asked for, so they agree with
    // the store.
    const int stored = ComfortSettings::write(setting, value);
    world().log().info("Comfort setting " + std::string(setting.key) + " = " + std::to_string(stored));
    showValue(setting, stored);
    ComfortView::apply(world());
}

// The silent setters matter here: with the notifying ones, filling the panel would run change, and
// so a write and an apply, for the widgets it touches.
void ComfortSettingsPanel::show() {
    for (const ComfortSetting& setting : kSliders) {
        const int value = ComfortSettings::read(setting);
        platform::GameObject* object = widget(setting.key);
        if (auto* slider = object ? object->getComponent<platform::Slider>() : nullptr)
            slider->setValueWithoutNotify(static_cast<float>(value));
        showValue(setting, value);
    }
    for (const ComfortSetting& setting : kToggles) {
        platform::GameObject* object = widget(setting.key);
        if (auto* toggle = object ? object->getComponent<platform::Toggle>() : nullptr)
            toggle->setIsOnWithoutNotify(ComfortSettings::enabled(setting));
        showValue(setting, ComfortSettings::read(setting));
    }
}

// The label is the object "Value" below the setting's own widget, so the same name can serve each
// setting. If any part is missing, nothing is shown.
void ComfortSettingsPanel::showValue(const ComfortSetting& setting, int value) {
    platform::GameObject* object = widget(setting.key);
    platform::GameObject* label = object ? findBelow(*object, "Value") : nullptr;
    if (auto* text = label ? label->getComponent<platform::Text>() : nullptr)
        text->text = valueText(setting, value);
}

// Values are filled in before the page is activated, so it does not appear with old ones.
void ComfortSettingsPanel::OpenPage() {
    show();
    if (platform::GameObject* page = widget("Page")) page->setActive(true);
}

void ComfortSettingsPanel::ClosePage() {
    if (platform::GameObject* page = widget("Page")) page->setActive(false);
}

void ComfortSettingsPanel::OpenControls() {
    if (platform::GameObject* page = widget("Page")) page->setActive(false);
    if (platform::GameObject* controls = widget("Controls")) controls->setActive(true);
}

// Returns through OpenPage, which refreshes the values as well as showing the page.
void ComfortSettingsPanel::CloseControls() {
    if (platform::GameObject* controls = widget("Controls")) controls->setActive(false);
    OpenPage();
}

// Writes the fallbacks directly instead of through change, so the panel is refilled and the view
// updated once, after the last write.
void ComfortSettingsPanel::ResetToDefaults() {
    for (const ComfortSetting& setting : kSliders) ComfortSettings::write(setting, setting.fallback);
    for (const ComfortSetting& setting : kToggles) ComfortSettings::write(setting, setting.fallback);
    world().log().info("Comfort settings reset to defaults");
    show();
    ComfortView::apply(world());
}

// Only the methods that take no setting are registered by name; change is reached through the
// listeners alone.
SKRAAL_CLASS(ComfortSettingsPanel) {
    c.base<platform::Behaviour>();
    c.method("OpenPage", &ComfortSettingsPanel::OpenPage);
    c.method("ClosePage", &ComfortSettingsPanel::ClosePage);
    c.method("OpenControls", &ComfortSettingsPanel::OpenControls);
    c.method("CloseControls", &ComfortSettingsPanel::CloseControls);
    c.method("ResetToDefaults", &ComfortSettingsPanel::ResetToDefaults);
}
