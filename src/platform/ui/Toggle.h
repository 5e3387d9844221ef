#pragma once
// An on/off switch; a press flips it.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Clickable.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace platform {

class Toggle : public Selectable, public Clickable {
  public:
    std::vector<UiCall> onValueChanged;

    bool isOn() const { return isOn_; }
    // A change makes the calls.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    void addValueChangedListener(std::function<void(bool)> l) { listeners_.push_back(std::move(l)); }

    // A player's press flips it when interactable.
    bool press();
    // Presses when one of the calls names this method (an empty name: any).
    bool click(std::string_view method) override;

  private:
    bool isOn_ = true;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace platform
