#pragma once
// What level play and the menu ask of the front end's rate-us pop-up, found in the running world when
// present.
namespace platform {
class GameObject;
}

class RateUsHook {
  public:
    virtual ~RateUsHook() = default;
    // Counts a game over; true when it showed the pop-up.
    virtual bool CheckRateUS() = 0;
    // The pop-up's panel, which the menu's rate-us button shows; none until the pop-up names it.
    virtual platform::GameObject* popUpPanel() { return nullptr; }
};
