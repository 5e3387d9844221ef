#pragma once
// The graphics options panel of the pause menu: each widget, found by name below the panel, mirrors one
// quality setting. A widget value or a setting outside its table changes nothing.
#include <string_view>

namespace platform {
class GameObject;
class QualitySettings;
}  // namespace platform

namespace graphics_options {

// The dropdowns: "TextureQuality", "AA", "AS", "GeometryLevel", "ShadowsCascades".
void applyDropdown(const platform::GameObject& panel, std::string_view widget,
                   platform::QualitySettings& quality);
// The "VSyncToogle" toggle.
void applyVSync(const platform::GameObject& panel, platform::QualitySettings& quality);
// Sets every widget from the settings.
void show(const platform::GameObject& panel, const platform::QualitySettings& quality);

}  // namespace graphics_options
