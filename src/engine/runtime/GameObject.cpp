#include "platform/GameObject.h"

#include <exception>

#include "engine/runtime/WorldCore.h"
#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace platform {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->owner_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go before the transform they may still read in their destructors.
    while (components_.size() > 1) {
        lookups_.clear();
        components_.pop_back();
    }
    lookups_.clear();
    markDead();
}

bool GameObject::activeInHierarchy() const {
    if (detached_) return false;
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    hierarchyChanged();
    if (!detached_) world_->core().refreshTree(*this);
}

void GameObject::hierarchyChanged() {
    lookups_.clear();
    for (Transform* t = transform_; t; t = t->parent()) ++t->gameObject().hierarchyVersion_;
}

std::string GameObject::path() const {
    std::string out;
    for (const Transform* t = transform_; t; t = t->parent()) out = "/" + t->gameObject().name() + out;
    return out;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& added = *component;
    lookups_.clear();
    components_.push_back(std::move(component));
    hierarchyChanged();
    if (!detached_)
        if (auto* b = dynamic_cast<Behaviour*>(&added)) {
            world_->core().registerBehaviour(*b);
            world_->core().refresh(*b);
        }
    return added;
}

Component* GameObject::addComponent(std::string_view typeName) {
    const ClassInfo* info = Registry::instance().byName(typeName);
    if (!info || info->kind != ClassKind::Component || !info->create) return nullptr;
    auto made = info->create();
    return &attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
}

bool GameObject::deliver(std::string_view method, const MessageArg& arg) {
    std::vector<Behaviour*> receivers;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.push_back(b);
    bool delivered = false;
    for (Behaviour* b : receivers) {
        const ClassInfo* info = Registry::instance().of(*b);
        auto found = info ? info->findMethod(method) : std::nullopt;
        if (!found) continue;
        delivered = true;
        try {
            // Methods of one name may differ by their argument; the first that takes this one answers.
            bool taken = false;
            for (const ClassInfo* c = info; c && !taken; c = c->baseClass())
                for (const MethodInfo& m : c->methods)
                    if (m.name == method && m.invoke(c->self(b), arg)) {
                        taken = true;
                        break;
                    }
            if (!taken)
                world_->log().error("message \"" + std::string(method) + "\" to \"" + name_ +
                                        "\" has an argument its receiver does not take",
                                    this);
        } catch (const std::exception& e) {
            world_->log().error(
                "message \"" + std::string(method) + "\" to \"" + name_ + "\" failed: " + e.what(), this);
        }
    }
    return delivered;
}

bool GameObject::finishSend(bool delivered, std::string_view method, SendOptions options) {
    if (!delivered && options == SendOptions::RequireReceiver)
        world_->log().error("message \"" + std::string(method) + "\" has no receiver on \"" + name_ + "\"",
                            this);
    return delivered;
}

bool GameObject::sendMessage(std::string_view method, const MessageArg& arg, SendOptions options) {
    bool delivered = activeInHierarchy() && deliver(method, arg);
    return finishSend(delivered, method, options);
}

bool GameObject::sendMessageUpwards(std::string_view method, const MessageArg& arg, SendOptions options) {
    bool delivered = false;
    if (activeInHierarchy())
        for (Transform* t = transform_; t; t = t->parent())
            delivered = t->gameObject().deliver(method, arg) || delivered;
    return finishSend(delivered, method, options);
}

bool GameObject::broadcastMessage(std::string_view method, const MessageArg& arg, SendOptions options) {
    bool delivered = false;
    if (activeInHierarchy()) {
        delivered = deliver(method, arg);
        std::vector<Transform*> children = transform_->children();
        for (Transform* child : children)
            delivered = child->gameObject().broadcastMessage(method, arg) || delivered;
    }
    return finishSend(delivered, method, options);
}

}  // namespace platform
