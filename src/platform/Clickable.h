#pragma once
// What a player's press on a UI control does; the headless runner's "send" presses controls this way.
#include <string_view>

namespace platform {

class Clickable {
  public:
    virtual ~Clickable() = default;
    // Presses the control if it is active, clickable and bound to this method; says whether it was.
    virtual bool click(std::string_view method) = 0;
};

}  // namespace platform
