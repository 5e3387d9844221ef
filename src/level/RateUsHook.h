#pragma once
// What level play asks of the front end's rate-us pop-up, found in the running world when present.
class RateUsHook {
  public:
    virtual ~RateUsHook() = default;
    // Counts a game over; true when it showed the pop-up.
    virtual bool CheckRateUS() = 0;
};
