/*
 * Translates between widget positions and quality settings through one table. applyDropdown and
 * applyVSync carry a widget's choice into the settings, while show goes the other way and looks up
 * the position that stands for the current setting. Widgets are searched for by name on each call,
 * so nothing is cached, and a panel lacking some of them still works for the rest.
 */
#include "frontend/GraphicsOptions.h"

#include <array>
#include <vector>

#include "frontend/FindBelow.h"
#include "platform/GameObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

namespace graphics_options {
namespace {

using platform::QualitySettings;

// One row of the table. The get and set functions carry the setting as a plain int, so that enum
// and integer settings fit the same row type.
struct DropdownSetting {
    std::string_view widget;
    // The setting of each widget value, in order.
    std::vector<int> settings;
    int (*get)(const QualitySettings&);
    void (*set)(QualitySettings&, int);
};

// A position in the inner list is the dropdown's value. For "AA", value 2 means 4 samples; for
// "TextureQuality", value 0 means a limit of 2 and value 2 means none. The order must therefore
// match the entries of the dropdown in the scene.
const std::array<DropdownSetting, 5>& dropdowns() {
    // Textures are inverted: the highest entry draws them at full size.
    static const std::array<DropdownSetting, 5> table{{
        {"TextureQuality",
         {2, 1, 0},
         [](const QualitySettings& q) { return q.masterTextureLimit; },
         [](QualitySettings& q, int v) { q.masterTextureLimit = v; }},
        {"AA",
         {0, 2, 4, 8},
         [](const QualitySettings& q) { return q.antiAliasing; },
         [](QualitySettings& q, int v) { q.antiAliasing = v; }},
        {"AS",
         {0, 1, 2},
         [](const QualitySettings& q) { return static_cast<int>(q.anisotropicFiltering); },
         [](QualitySettings& q, int v) {
             q.anisotropicFiltering = static_cast<platform::AnisotropicFiltering>(v);
         }},
        {"GeometryLevel",
         {0, 1, 2},
         [](const QualitySettings& q) { return static_cast<int>(q.blendWeights); },
         [](QualitySettings& q, int v) { q.blendWeights = static_cast<platform::BlendWeights>(v); }},
        {"ShadowsCascades",
         {0, 2, 4},
         [](const QualitySettings& q) { return q.shadowCascades; },
         [](QualitySettings& q, int v) { q.shadowCascades = v; }},
    }};
    return table;
}

// Has to match the widget's name in the panel letter for letter.
constexpr std::string_view kVSync = "VSyncToogle";

template <class Widget>
Widget* widgetBelow(const platform::GameObject& panel, std::string_view name) {
    const platform::GameObject* object = findBelow(panel, name);
    // Null covers both a missing object and one without that component, so callers need a single
    // test.
    return object ? object->getComponent<Widget>() : nullptr;
}

}  // namespace

void applyDropdown(const platform::GameObject& panel, std::string_view widget, QualitySettings& quality) {
    for (const DropdownSetting& option : dropdowns()) {
        if (option.widget != widget) continue;
        const auto* dropdown = widgetBelow<platform::Dropdown>(panel, widget);
        if (!dropdown) return;
        const int value = dropdown->value();
        // The scene may give a dropdown more entries than the table has: value 3 of "AS" is
        // ignored, as its list ends at 2.
        if (value >= 0 && value < static_cast<int>(option.settings.size()))
            option.set(quality, option.settings[static_cast<std::size_t>(value)]);
        return;
    }
}

void applyVSync(const platform::GameObject& panel, QualitySettings& quality) {
    if (const auto* toggle = widgetBelow<platform::Toggle>(panel, kVSync))
        quality.vSyncCount = toggle->isOn() ? 1 : 0;
}

void show(const platform::GameObject& panel, const QualitySettings& quality) {
    for (const DropdownSetting& option : dropdowns()) {
        auto* dropdown = widgetBelow<platform::Dropdown>(panel, option.widget);
        if (!dropdown) continue;
        const int setting = option.get(quality);
        // Searches the table backwards from setting to position: antiAliasing 4 selects entry 2. A
        // setting not listed, such as 3, leaves the dropdown as it was.
        for (std::size_t value = 0; value < option.settings.size(); ++value)
            if (option.settings[value] == setting) dropdown->setValueWithoutNotify(static_cast<int>(value));
    }
    if (auto* toggle = widgetBelow<platform::Toggle>(panel, kVSync)) {
        // A count other than 0 or 1 leaves the toggle alone, as neither position would describe
        // it.
        if (quality.vSyncCount == 0) toggle->setIsOnWithoutNotify(false);
        if (quality.vSyncCount == 1) toggle->setIsOnWithoutNotify(true);
    }
}

}  // namespace graphics_options
