#pragma once
// A button: a press makes its calls, when it is interactable.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Clickable.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace platform {

class Button : public Selectable, public Clickable {
  public:
    std::vector<UiCall> onClick;
    // Called after the calls of onClick, in the order added; not copied with the object.
    void addClickListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

    // A player's press: makes the calls when interactable; says whether it did.
    bool press();
    // Presses when one of the calls names this method (an empty name: any call or listener).
    bool click(std::string_view method) override;

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
