/*
 * Keeps an object's components together with its transform, and calls methods on its behaviours by
 * name. A send checks that the object is active in its hierarchy, deliver asks receiversOf which
 * behaviours have a method of that name and invokes them, and finishSend logs an error when a
 * required receiver was not found. The receiver lists are cached per method name and hold raw
 * pointers to behaviours, so a change to components_ has to go together with componentsChanged. A
 * detached object counts as inactive, and its changes are not passed on to the world's core.
 */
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
    // The transform is component 0: the destructor's loop stops at one component so that this one
    // goes last.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go before the transform they may still read in their destructors.
    while (components_.size() > 1) {
        // Repeated on each round, because a component's destructor could send a message and so
        // fill receivers_ again with pointers that are about to dangle.
        componentsChanged();
        components_.pop_back();
    }
    componentsChanged();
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

void GameObject::componentsChanged() {
    lookups_.clear();
    receivers_.clear();
}

// Raises the version of this object and of each ancestor, so a change deep in a tree shows at its
// root: attaching to a grandchild of the root raises three counters. Only this object's own
// lookups_ are cleared; the ancestors just get a new number.
void GameObject::hierarchyChanged() {
    lookups_.clear();
    for (Transform* t = transform_; t; t = t->parent()) ++t->gameObject().hierarchyVersion_;
}

std::string GameObject::path() const {
    std::string out;
    // Built from the leaf up by prepending: "Gun" under "Tank" gives "/Gun", then "/Tank/Gun".
    for (const Transform* t = transform_; t; t = t->parent()) out = "/" + t->gameObject().name() + out;
    return out;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& added = *component;
    componentsChanged();
    components_.push_back(std::move(component));
    hierarchyChanged();
    // Comes last, so that the core gets a behaviour that already has its owner and its place in
    // components_.
    if (!detached_)
        if (auto* b = dynamic_cast<Behaviour*>(&added)) {
            world_->core().registerBehaviour(*b);
            world_->core().refresh(*b);
        }
    return added;
}

Component* GameObject::addComponent(std::string_view typeName) {
    const ClassInfo* info = Registry::instance().byName(typeName);
    // An unknown name, a class that is no component and a class without a factory all give null,
    // with nothing attached.
    if (!info || info->kind != ClassKind::Component || !info->create) return nullptr;
    auto made = info->create();
    // The check of kind above is what this downcast rests on.
    return &attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
}

struct GameObject::Receivers {
    struct Method {
        const ClassInfo* declaredBy;
        const MethodInfo* method;
    };
    struct Receiver {
        Behaviour* behaviour;
        std::vector<Method> methods;
    };
    std::string name;
    std::vector<Receiver> receivers;
};

std::shared_ptr<const GameObject::Receivers> GameObject::receiversOf(std::string_view method) const {
    for (const auto& known : receivers_)
        if (known->name == method) return known;
    auto found = std::make_shared<Receivers>();
    found->name = std::string(method);
    for (auto& c : components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        const ClassInfo* info = b ? Registry::instance().of(*b) : nullptr;
        if (!info) continue;
        Receivers::Receiver receiver{b, {}};
        // Goes from the behaviour's own class up to its bases, so a derived class's method is
        // tried before a base method of the same name.
        for (const ClassInfo* declaring = info; declaring; declaring = declaring->baseClass())
            for (const MethodInfo& m : declaring->methods)
                if (m.name == method) receiver.methods.push_back({declaring, &m});
        if (!receiver.methods.empty()) found->receivers.push_back(std::move(receiver));
    }
    // A name without receivers is kept too, as an empty list, so sending it again does not search
    // the components again.
    receivers_.push_back(found);
    return found;
}

// The result says whether there were receivers, not whether a call worked: a single receiver that
// throws gets its error logged here and still gives true, so finishSend does not also report a
// missing receiver.
bool GameObject::deliver(std::string_view method, const MessageArg& arg) {
    // Kept alive here: a receiver may add or remove components, which forgets the receivers.
    const std::shared_ptr<const Receivers> known = receiversOf(method);
    for (const Receivers::Receiver& receiver : known->receivers) {
        // The try stands inside the loop, so a receiver that throws a std::exception does not keep
        // the next ones from getting the message.
        try {
            // Methods of one name may differ by their argument; the first that takes this one answers.
            bool taken = false;
            for (const Receivers::Method& m : receiver.methods)
                if (m.method->invoke(m.declaredBy->self(receiver.behaviour), arg)) {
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
    return !known->receivers.empty();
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

// An ancestor gets the message even when an object below it has taken it: deliver stands left of
// the ||, so it is not short-circuited.
bool GameObject::sendMessageUpwards(std::string_view method, const MessageArg& arg, SendOptions options) {
    bool delivered = false;
    if (activeInHierarchy())
        for (Transform* t = transform_; t; t = t->parent())
            delivered = t->gameObject().deliver(method, arg) || delivered;
    return finishSend(delivered, method, options);
}

bool GameObject::broadcastMessage(std::string_view method, const MessageArg& arg, SendOptions options) {
    bool delivered = false;
    // Each child makes this check again for itself, which leaves out inactive branches.
    if (activeInHierarchy()) {
        delivered = deliver(method, arg);
        // A copy of the list, so a receiver that adds or moves children does not upset the
        // iteration.
        std::vector<Transform*> children = transform_->children();
        for (Transform* child : children)
            delivered = child->gameObject().broadcastMessage(method, arg) || delivered;
    }
    return finishSend(delivered, method, options);
}

}  // namespace platform
