/*
 * Moves the spread one frame, then bounds it: firing at speed 4 adds 0.5 + 0.2 = 0.7 by default.
 */
#include "weapons/FirearmSpread.h"

float FirearmSpread::next(float spread, float speed, bool firing, float floor, float ceiling) const {
    if (speed > kFastSpeed) spread += decreasePerFrame;
    if (firing)
        spread += increasePerFrame;
    else if (speed < kFastSpeed)
        spread -= decreasePerFrame;
    if (spread >= ceiling) spread = ceiling;
    if (spread <= floor) spread = floor;
    return spread;
}
