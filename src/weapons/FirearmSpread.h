#pragma once
// The firearm's accuracy spread, one frame at a time: firing and moving fast widen it, standing still
// narrows it, and it stays between the floor and the ceiling of the pose (the floor wins when they cross).
// The steps are per frame, not per second.
struct FirearmSpread {
    // Faster than this the player counts as moving fast.
    static constexpr float kFastSpeed = 3.0f;

    float increasePerFrame = 0.2f;
    float decreasePerFrame = 0.5f;

    float next(float spread, float speed, bool firing, float floor, float ceiling) const;
};
