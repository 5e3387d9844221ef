#pragma once
// The settings pages find their widgets by name below their root.
#include <string_view>

namespace platform {
class GameObject;
}

// The first object of that name below `root`, depth first, inactive objects included: a page is set up
// while parts of it may be hidden. Null when there is none.
platform::GameObject* findBelow(const platform::GameObject& root, std::string_view name);
