#pragma once
// A list of options of which one is chosen (the graphics options); the caption shows the chosen text.
#include <functional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace platform {

class Sprite;
class Text;

struct DropdownOption {
    std::string text;
    Sprite* image = nullptr;
};

class Dropdown : public Selectable {
  public:
    std::vector<DropdownOption> options;
    Ref<Text> captionText;
    std::vector<UiCall> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options (0 when there are none); a change makes the calls.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    void addValueChangedListener(std::function<void(int)> l) { listeners_.push_back(std::move(l)); }

    void start() override;

  private:
    int constrain(int index) const;
    // Writes the chosen option's text into the caption.
    void refreshShownValue();
    int value_ = 0;
    std::vector<std::function<void(int)>> listeners_;
};

}  // namespace platform
