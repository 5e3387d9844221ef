#pragma once
// A slider between minValue and maxValue (the zoom bar, the brightness setting).
#include <functional>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace platform {

class Slider : public Selectable {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    std::vector<UiCall> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); a change makes the calls.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value as a fraction of the range.
    float normalizedValue() const;
    void addValueChangedListener(std::function<void(float)> l) { listeners_.push_back(std::move(l)); }

  private:
    float constrain(float v) const;
    float value_ = 0.0f;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace platform
