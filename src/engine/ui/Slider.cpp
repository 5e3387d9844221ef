/*
 * Keeps a slider's value within its limits and reports changes made through setValue(); loaded
 * data goes through setValueWithoutNotify(), which reports nothing.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/Reflection.h"

SKRAAL_CLASS_AS(platform::Slider, "Slider") {
    using platform::Slider;
    c.base<platform::Selectable>();
    c.field("minValue", &Slider::minValue);
    c.field("maxValue", &Slider::maxValue);
    c.field("wholeNumbers", &Slider::wholeNumbers);
    c.property("value", &Slider::value, &Slider::setValueWithoutNotify);
    c.field("onValueChanged", &Slider::onValueChanged);
}

namespace platform {

// The limits may be given in either order. With whole numbers, 2.5 rounds to 3.
float Slider::constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = mathf::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = constrain(v);
    if (v == value_) return;
    value_ = v;
    for (const UiCall& call : onValueChanged) call.invoke(v);
    for (const auto& listener : listeners_) listener(v);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work: 8 between 10 and 0 gives 0.2.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

}  // namespace platform
