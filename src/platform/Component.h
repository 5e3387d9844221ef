#pragma once
// A part of a scene object: the transform, a collider, a camera, or one of the game's behaviours.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace platform {

class GameObject;
class Transform;
class World;

class Component : public Object {
  public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    bool compareTag(std::string_view tag) const;

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

  private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

}  // namespace platform
