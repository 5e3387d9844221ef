/*
 * Holds what a text element shows: its string, size and alignment; the tint and the blocking of
 * presses come from Graphic.
 */
#pragma once
// A line or block of text on a canvas.
#include <string>
#include <string_view>

#include "platform/Enum.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Listed in the order of the enumerators, row by row from the top; a new anchor needs its name at
// the same position.
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class Text : public Graphic {
  public:
    std::string text;
    // Canvas units.
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace platform
