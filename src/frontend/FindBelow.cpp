/*
 * Searches all descendants of an object recursively; the root's own name is not compared.
 */
#include "frontend/FindBelow.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

platform::GameObject* findBelow(const platform::GameObject& root, std::string_view name) {
    for (const platform::Transform* child : root.transform().children()) {
        platform::GameObject& object = child->gameObject();
        if (object.name() == name) return &object;
        // A match deep below the first child wins over a direct second child.
        if (platform::GameObject* found = findBelow(object, name)) return found;
    }
    return nullptr;
}
