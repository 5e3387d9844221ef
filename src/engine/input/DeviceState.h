#pragma once
// What the devices report in one frame, by device input name: "key:W", "mouse:left", "gamepad:a",
// "touch:jump" are held or not; "mouse:x", "gamepad:leftx", "touch:move.x" carry a value.
#include <map>
#include <set>
#include <string>

namespace skraal::engine {

struct DeviceState {
    std::set<std::string, std::less<>> held;
    std::map<std::string, float, std::less<>> values;
};

}  // namespace skraal::engine
