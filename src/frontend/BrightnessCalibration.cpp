/*
 * Lets the player set the brightness against a mark until the calibrated flag is stored. Each
 * slider move goes through change, which writes the setting and tints the mark from the result;
 * Done stores the flag and hides the screen, and awake hides it at once when the flag is already
 * set.
 */
#include "frontend/BrightnessCalibration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ComfortSettings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {
// Null when either the path or the component is missing; callers then skip that widget.
template <class Widget>
Widget* below(platform::GameObject& root, const char* path) {
    platform::Transform* found = root.transform().find(path);
    return found ? found->gameObject().getComponent<Widget>() : nullptr;
}
}  // namespace

void BrightnessCalibration::awake() {
    if (ComfortSettings::enabled(comfort::BrightnessCalibrated)) {
        gameObject().setActive(false);
        return;
    }
    if (auto* slider = below<platform::Slider>(gameObject(), "Brightness")) {
        slider->minValue = static_cast<float>(comfort::Brightness.minimum);
        slider->maxValue = static_cast<float>(comfort::Brightness.maximum);
        slider->wholeNumbers = true;
        // The value is set silently and before the listener is added, so filling the slider does
        // not write the setting back.
        slider->setValueWithoutNotify(static_cast<float>(ComfortSettings::read(comfort::Brightness)));
        slider->addValueChangedListener([this](float v) { change(static_cast<int>(std::lround(v))); });
    }
    tint(ComfortSettings::read(comfort::Brightness));
}

void BrightnessCalibration::change(int value) {
    // Tints with the value write returns, so the mark follows what the settings report as stored.
    tint(ComfortSettings::write(comfort::Brightness, value));
}

void BrightnessCalibration::tint(int brightness) {
    if (auto* mark = below<platform::Image>(gameObject(), "Mark")) {
        // With markGrey 0.05 a brightness of 50 gives 0.05 * 1.5 = 0.075; the cap keeps a channel
        // from passing 1.
        const float grey = std::min(1.0f, markGrey * (1.0f + static_cast<float>(brightness) / 100.0f));
        mark->color = {grey, grey, grey, 1.0f};
    }
}

void BrightnessCalibration::Done() {
    ComfortSettings::write(comfort::BrightnessCalibrated, 1);
    world().log().info("Brightness calibrated at " +
                       std::to_string(ComfortSettings::read(comfort::Brightness)));
    gameObject().setActive(false);
}

SKRAAL_CLASS(BrightnessCalibration) {
    c.base<platform::Behaviour>();
    c.field("markGrey", &BrightnessCalibration::markGrey);
    c.method("Done", &BrightnessCalibration::Done);
}
