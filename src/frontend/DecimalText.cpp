/*
 * Formats a float with std::to_chars, whose output ignores the locale's decimal sign.
 */
#include "frontend/DecimalText.h"

#include <charconv>

std::string generalDecimal(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}
