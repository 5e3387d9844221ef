#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Message.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace platform {

class World;

class GameObject final : public Object {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        layer_ = layer;
        transform_->noteLayerChange();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activation wakes and enables the behaviours below; deactivation disables them and stops their
    // sequences.
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    // The object's path from its root, "/Root/Child".
    std::string path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever what the component lookups below this object find may change: a component added
    // to or removed from it or a descendant, a descendant added, removed or moved, or one of them (or
    // the object itself) activated or deactivated. Lets a caller keep what it found until then.
    unsigned hierarchyVersion() const { return hierarchyVersion_; }

    // Asked for many times a frame, mostly for kinds the object lacks: each answer is kept until the
    // object's components change.
    template <class T>
    T* getComponent() const {
        const std::type_info& kind = typeid(T);
        for (const KnownLookup& known : lookups_)
            if (known.kind == &kind) return static_cast<T*>(known.found);
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups_.push_back({&kind, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive descendants only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then up the parent chain.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* found = t->gameObject().getComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInParent() const {
        std::vector<T*> out;
        for (const Transform* t = transform_; t; t = t->parent())
            for (T* c : t->gameObject().getComponents<T>()) out.push_back(c);
        return out;
    }

    template <class T>
    T& addComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(attach(std::make_unique<T>()));
    }
    // By registered class name; null when no such component class is registered.
    Component* addComponent(std::string_view typeName);
    Component& attach(std::unique_ptr<Component> component);

    // Calls the method registered under this name on every behaviour of the object.
    // Returns whether some behaviour received it; a required message without a receiver logs an error.
    bool sendMessage(std::string_view method, const MessageArg& arg = {},
                     SendOptions options = SendOptions::DontRequireReceiver);
    // This object, then each parent in turn.
    bool sendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                            SendOptions options = SendOptions::DontRequireReceiver);
    // This object and every active descendant.
    bool broadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendOptions options = SendOptions::DontRequireReceiver);

  private:
    friend class WorldCore;
    friend class Transform;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* c : getComponents<T>()) out.push_back(c);
        for (Transform* child : transform_->children())
            child->gameObject().collectInChildren(out, includeInactive);
    }
    // Bumps the hierarchy version of this object and of each of its parents.
    void hierarchyChanged();
    // Forgets what was found among the components, before they change.
    void componentsChanged();
    struct KnownLookup {
        const std::type_info* kind;
        void* found;
    };
    // The behaviours that answer a message name and the methods of that name each has, in the order
    // they are tried.
    struct Receivers;
    std::shared_ptr<const Receivers> receiversOf(std::string_view method) const;
    bool deliver(std::string_view method, const MessageArg& arg);
    bool finishSend(bool delivered, std::string_view method, SendOptions options);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    bool keptAcrossLoads_ = false;
    // Templates and objects of a file being loaded: outside the scene, never active, no callbacks.
    bool detached_ = true;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // What getComponent found for each kind asked since the components last changed.
    mutable std::vector<KnownLookup> lookups_;
    // The receivers of each message name sent since the components last changed. Messages go by name
    // many times a frame ("FadeOut", hits, footsteps): the classes' methods are searched once per name.
    mutable std::vector<std::shared_ptr<const Receivers>> receivers_;
    unsigned hierarchyVersion_ = 0;
};

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
std::vector<T*> Component::getComponents() const {
    return owner_->getComponents<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}

}  // namespace platform
