/*
 * Reads both pad axes, horizontal first. It sets armed but does not clear it; the caller must,
 * after a push.
 */
#include "weapons/Dpad.h"

#include "platform/Input.h"

Dpad PollDpad(const platform::Input& input, bool& armed) {
    const float x = input.axis("DpadX");
    const float y = input.axis("DpadY");
    if (x == 0.0f) armed = true;
    if (!armed) return Dpad::None;
    if (x == 1.0f) return Dpad::Right;
    if (x == -1.0f) return Dpad::Left;
    if (y == 1.0f) return Dpad::Up;
    if (y == -1.0f) return Dpad::Down;
    return Dpad::None;
}
