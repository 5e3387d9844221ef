#pragma once
// The content files are plain JSON: ASCII text, simple escapes, numbers a double holds, nesting well
// within the bound. This reads such text two to three times quicker than the general parser, into the same
// value (the same kinds of numbers included); any text it does not take it leaves to the general parser
// (JsonText.h), which then refuses what is wrong with its own messages.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The value of `text`, or nothing when it is not plain JSON (or not JSON at all).
std::optional<nlohmann::json> parsePlainJson(std::string_view text);

}  // namespace platform
