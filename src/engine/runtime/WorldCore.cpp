/*
 * Owns the objects of a world and drives their behaviours. adopt() lists a finished tree and
 * refresh() brings each behaviour's state in line with its object, calling awake, onEnable and
 * onDisable as needed. runFrame() then works through starts, fixed steps, updates, sequences and
 * hooks in a set order. Destruction is queued and carried out by processDestroys() through
 * destroyNow(). Each behaviour has a slot in behaviours_, and slotsVersion_ changes when the set
 * of running slots does, which tells dispatch() that its cached lists are out of date.
 */
#include "engine/runtime/WorldCore.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <iterator>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Time.h"

namespace platform {

namespace {
// Pre-order list of an object and its descendants.
void collectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) collectTree(child->gameObject(), out);
}
}  // namespace

GameObject& ObjectTree::add(World& world, std::string name, Transform* parent) {
    nodes.push_back(std::make_unique<GameObject>(world, std::move(name)));
    GameObject& object = *nodes.back();
    if (parent) object.transform().setParent(parent, false);
    return object;
}

WorldCore::WorldCore(World& world) : world_(world), sequences_(world) {}

WorldCore::~WorldCore() = default;

void WorldCore::shutdown() {
    // Spares the roots kept across loads; the rounds below take those too.
    destroyScene();
    // Goodbyes may create or wake objects; those are torn down in the next round, a bounded number of times.
    for (int round = 0; !objects_.empty() && round < kMaxShutdownRounds; ++round) {
        std::vector<GameObject*> roots;
        for (GameObject* o : objects_)
            if (!o->transform().parent()) roots.push_back(o);
        destroyNow(roots, {});
        processDestroys();
    }
    if (!objects_.empty())
        world_.log().error("shutdown: objects kept appearing while the game closed; " +
                           std::to_string(objects_.size()) + " went without their goodbyes");
    // Sequences hold plain pointers to their owners, so they go before owned_ frees the objects.
    sequences_.stopEverything();
    objects_.clear();
    behaviours_.clear();
    ++slotsVersion_;
    startQueue_.clear();
    owned_.clear();
}

// A callback that throws is logged and the caller carries on, so one failing behaviour does not
// keep the others from their turn. State flags set before the call stay set.
void WorldCore::guarded(Behaviour& b, const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        world_.log().error(std::string(what) + " of \"" + b.name() + "\" failed: " + e.what(), &b);
    }
}

// Order numbers only rise and slots are appended, which keeps behaviours_ sorted by order.
// syncSlot() relies on that for its binary search.
void WorldCore::registerBehaviour(Behaviour& b) {
    b.order_ = ++nextOrder_;
    behaviours_.push_back({&b, b.order_, false});
}

// Has to follow each change of live_ or started_, because dispatch() looks at the slot and not at
// the behaviour. The version moves only when the outcome differs, so that cached lists are not
// rebuilt for nothing.
void WorldCore::syncSlot(const Behaviour& b) {
    auto slot = std::lower_bound(behaviours_.begin(), behaviours_.end(), b.order_,
                                 [](const Slot& s, std::uint64_t order) { return s.order < order; });
    if (slot == behaviours_.end() || slot->behaviour != &b) return;
    const bool runs = b.live_ && b.started_;
    if (slot->runs != runs) ++slotsVersion_;
    slot->runs = runs;
}

// Safe to call repeatedly, as it acts only on a difference between the present state and the
// wanted one. Each flag is set before its callback, so a callback that leads back here does not
// run the same step twice.
void WorldCore::refresh(Behaviour& b) {
    if (b.destroyed_) return;
    GameObject& object = b.gameObject();
    if (object.detached_) return;
    if (!object.activeInHierarchy()) {
        // An inactive object loses its sequences. Disabling just the behaviour does not come
        // through here and leaves them running.
        sequences_.stopAll(b);
    } else if (!b.awoken_) {
        b.awoken_ = true;
        guarded(b, "awake", [&] { b.awake(); });
    }
    // Worked out after awake, which may have disabled the behaviour or deactivated its object.
    const bool shouldLive = !b.destroyed_ && b.enabled_ && object.activeInHierarchy();
    if (shouldLive && !b.live_) {
        b.live_ = true;
        syncSlot(b);
        if (!b.started_ && !b.startQueued_) {
            // Only queued: start runs at the next flushStarts(), after onEnable. The flag keeps a
            // behaviour switched off and on again from being queued twice.
            b.startQueued_ = true;
            startQueue_.push_back(&b);
        }
        guarded(b, "onEnable", [&] { b.onEnable(); });
    } else if (!shouldLive && b.live_) {
        b.live_ = false;
        syncSlot(b);
        guarded(b, "onDisable", [&] { b.onDisable(); });
    }
}

void WorldCore::refreshTree(GameObject& object) {
    std::vector<GameObject*> nodes;
    collectTree(object, nodes);
    // Gathered before any callback runs, since callbacks may add children or components to the
    // lists being walked.
    std::vector<Behaviour*> behaviours;
    for (GameObject* node : nodes)
        for (auto& c : node->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    for (Behaviour* b : behaviours) refresh(*b);
}

// The whole tree is listed, registered and owned before the first callback, so an awake can
// already find its siblings and children through the world.
void WorldCore::adopt(ObjectTree tree) {
    std::unordered_set<const Transform*> inTree;
    for (auto& node : tree.nodes) inTree.insert(&node->transform());
    std::vector<GameObject*> roots;
    for (auto& node : tree.nodes) {
        node->detached_ = false;
        objects_.push_back(node.get());
        Transform* parent = node->transform().parent();
        // A root here is a node whose parent is not in the tree, which includes a copy already
        // hung under an object of the world.
        if (!parent || !inTree.contains(parent)) roots.push_back(node.get());
        for (auto& c : node->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) registerBehaviour(*b);
    }
    for (auto& node : tree.nodes) owned_.push_back(std::move(node));
    for (GameObject* root : roots) {
        root->hierarchyChanged();
        refreshTree(*root);
    }
}

namespace {
// Sends references within the copied tree to their copies and leaves those to outside objects as
// they are.
class TreeRemap final : public CopyContext {
  public:
    std::unordered_map<const Object*, Object*> map;
    Object* remap(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};
}  // namespace

// Copies in two passes: first the objects and empty components, then the fields. A field may refer
// to an object or component that comes later in the tree, so the map has to be complete before the
// first field is copied.
ObjectTree WorldCore::copyTree(const GameObject& original) {
    std::vector<GameObject*> sources;
    collectTree(const_cast<GameObject&>(original), sources);
    ObjectTree tree;
    TreeRemap remap;
    std::vector<std::pair<Component*, const Component*>> componentPairs;
    for (GameObject* src : sources) {
        Transform* parent = nullptr;
        // The parent's copy is already in the map, because collectTree() lists parents before
        // their children.
        if (src != &original) parent = static_cast<Transform*>(remap.map.at(src->transform().parent()));
        GameObject& copy = tree.add(world_, src->name(), parent);
        copy.tag_ = src->tag_;
        copy.layer_ = src->layer_;
        copy.activeSelf_ = src->activeSelf_;
        Transform& t = copy.transform();
        t.localPosition_ = src->transform().localPosition_;
        t.localRotation_ = src->transform().localRotation_;
        t.localScale_ = src->transform().localScale_;
        // The local pose was written straight into the fields, so cached world values have to be
        // dropped by hand.
        t.touch();
        remap.map[src] = &copy;
        remap.map[&src->transform()] = &t;
        for (auto& c : src->components()) {
            // The new object already has a transform, and its pose was copied above.
            if (c.get() == &src->transform()) continue;
            const ClassInfo* info = Registry::instance().of(*c);
            if (!info || !info->create) {
                world_.log().error("cannot copy an unregistered component of \"" + src->name() + "\"", src);
                // The rest of the tree is still copied without this component. It gets no entry in
                // the map, so remap() returns the original for it.
                continue;
            }
            auto made = info->create();
            Component& added =
                copy.attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
            remap.map[c.get()] = &added;
            componentPairs.emplace_back(&added, c.get());
        }
    }
    for (auto& [dst, src] : componentPairs) {
        const ClassInfo* info = Registry::instance().of(*src);
        for (const auto& bound : info->allFields())
            bound.field->copy(bound.declaringClass->self(dst),
                              bound.declaringClass->self(const_cast<Component*>(src)), remap);
    }
    return tree;
}

// Detached objects and those already queued are ignored. A delayed request does not mark the
// object, so it can still be destroyed sooner by another call.
void WorldCore::queueDestroy(GameObject& object, float delaySeconds) {
    if (object.detached_ || object.destroyQueued_) return;
    if (delaySeconds > 0.0f) {
        delayed_.push_back({&object, world_.time().timeAsDouble() + delaySeconds});
        return;
    }
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void WorldCore::queueDestroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        world_.log().error("a transform cannot be destroyed; destroy its object instead", &component);
        return;
    }
    // A second request for the same component would make destroyNow() handle it twice, with two
    // onDestroy calls.
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), &component) ==
        componentDestroyQueue_.end())
        componentDestroyQueue_.push_back(&component);
}

// Takes trees and single components down in stages: mark, onDisable, onDestroy, drop the pointers
// held elsewhere, free. Callbacks run while the whole batch still exists, so they may look at one
// another. Roots must not lie beneath each other, or their behaviours would be listed twice.
void WorldCore::destroyNow(std::vector<GameObject*> roots, std::vector<Component*> components) {
    std::vector<GameObject*> nodes;
    for (GameObject* root : roots) collectTree(*root, nodes);
    // The callbacks below may destroy parts of these trees again; those requests must find them going.
    for (GameObject* node : nodes) node->destroyQueued_ = true;
    std::vector<Behaviour*> ending;
    for (GameObject* node : nodes)
        for (auto& c : node->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) ending.push_back(b);
    for (Component* c : components)
        if (auto* b = dynamic_cast<Behaviour*>(c)) ending.push_back(b);
    // Marked first, so that an onDisable activating or enabling one of them cannot bring it back to life.
    for (Behaviour* b : ending) b->destroyed_ = true;

    for (Behaviour* b : ending) {
        if (b->live_) {
            b->live_ = false;
            // Turns the slot off before onDisable, so a dispatch in progress passes over this
            // behaviour.
            syncSlot(*b);
            guarded(*b, "onDisable", [&] { b->onDisable(); });
        }
    }
    for (Behaviour* b : ending)
        if (b->awoken_) guarded(*b, "onDestroy", [&] { b->onDestroy(); });
    // Only now: onDisable and onDestroy may still have started sequences on behaviours about to go.
    for (Behaviour* b : ending) sequences_.stopAll(*b);
    // Nor may they leave a request for a component freed below.
    std::erase_if(componentDestroyQueue_, [&](Component* c) {
        return c->gameObject().destroyQueued_ ||
               std::find(components.begin(), components.end(), c) != components.end();
    });
    // Slots and queued starts hold plain pointers and have to go before the components are freed.
    std::erase_if(behaviours_, [](const Slot& s) { return s.behaviour->destroyed_; });
    ++slotsVersion_;
    std::erase_if(startQueue_, [](Behaviour* b) { return b->destroyed_; });

    for (Component* c : components) {
        GameObject& owner = c->gameObject();
        owner.componentsChanged();
        std::erase_if(owner.components_,
                      [c](const std::unique_ptr<Component>& owned) { return owned.get() == c; });
        owner.hierarchyChanged();
    }
    for (GameObject* root : roots)
        if (Transform* parent = root->transform().parent()) {
            std::erase(parent->children_, &root->transform());
            parent->gameObject().hierarchyChanged();
        }
    // Sorted by address so that membership can be tested by binary search while the two full lists
    // are thinned out.
    std::vector<GameObject*> doomed = nodes;
    std::sort(doomed.begin(), doomed.end());
    auto isDoomed = [&](GameObject* o) { return std::binary_search(doomed.begin(), doomed.end(), o); };
    std::erase_if(objects_, isDoomed);
    // Links among the doomed are cut first, so that whatever order owned_ frees them in, no
    // transform still points at one already gone.
    for (GameObject* node : nodes) {
        node->transform_->parent_ = nullptr;
        node->transform_->children_.clear();
    }
    std::erase_if(owned_, [&](const std::unique_ptr<GameObject>& o) { return isDoomed(o.get()); });
}

void WorldCore::processDestroys() {
    const double now = world_.time().timeAsDouble();
    // Delayed requests that have come due join the queue here; those whose object has gone in the
    // meantime are dropped.
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (!it->object) {
            it = delayed_.erase(it);
        } else if (it->at <= now) {
            queueDestroy(*it->object, 0.0f);
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    // onDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> roots;
        for (GameObject* o : destroyQueue_) {
            bool underAnother = false;
            // If a parent and its child are both queued, only the parent is passed on, as its tree
            // already contains the child.
            for (Transform* p = o->transform().parent(); p; p = p->parent())
                if (p->gameObject().destroyQueued_) underAnother = true;
            if (!underAnother) roots.push_back(o);
        }
        std::vector<Component*> components;
        // Components of objects on their way out are skipped here, since they go with their
        // object.
        for (Component* c : componentDestroyQueue_)
            if (!c->gameObject().destroyQueued_) components.push_back(c);
        // Emptied before the callbacks run, so that what they queue is kept for the next round of
        // the loop.
        destroyQueue_.clear();
        componentDestroyQueue_.clear();
        destroyNow(std::move(roots), std::move(components));
    }
}

// Requests already pending are settled first, then the roots not kept across loads go, then
// whatever their goodbyes queued. Only a root's own flag is looked at; its descendants go or stay
// with it.
void WorldCore::destroyScene() {
    processDestroys();
    std::vector<GameObject*> roots;
    for (GameObject* o : objects_)
        if (!o->transform().parent() && !o->keptAcrossLoads_) roots.push_back(o);
    destroyNow(roots, {});
    processDestroys();
}

void WorldCore::addFrameHook(FrameSlot slot, std::function<void(float)> hook) {
    hooks_[static_cast<int>(slot)].push_back(std::move(hook));
}

void WorldCore::runHooks(FrameSlot slot, float dt) {
    // Indexed by FrameSlot, so the names have to stay in the order of its values. The assertion
    // below checks their number, not their order.
    static constexpr const char* kSlotNames[] = {"PhysicsStep",     "AfterUpdate", "Animation",
                                                 "AfterLateUpdate", "Render",      "Present"};
    static_assert(std::size(kSlotNames) == std::extent_v<decltype(hooks_)>);
    // Hooks added while the slot runs wait for its next run.
    auto& hooks = hooks_[static_cast<int>(slot)];
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        try {
            hooks[i](dt);
        } catch (const std::exception& e) {
            world_.log().error(std::string(kSlotNames[static_cast<int>(slot)]) +
                               " frame hook failed: " + e.what());
        }
    }
}

// Repeats until the queue is empty, since a start may create or enable behaviours that need their
// own start before the coming pass.
void WorldCore::flushStarts() {
    while (!startQueue_.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(startQueue_);
        for (Behaviour* b : batch) {
            // A behaviour disabled before its turn is skipped with this flag cleared, so that
            // enabling it again queues it anew.
            b->startQueued_ = false;
            if (b->live_ && !b->started_ && !b->destroyed_) {
                // Set ahead of the call, so a start that throws is not tried again and the
                // behaviour still takes part in later passes.
                b->started_ = true;
                syncSlot(*b);
                guarded(*b, "start", [&] { b->start(); });
            }
        }
    }
}

// Runs one behaviour's callback and notes when it reported the pass as empty. Pass is a single bit
// whose position picks the entry in due_: 0b100 gives index 2. The slot is checked again after the
// call, since the callback may have changed behaviours_.
template <void (Behaviour::*Callback)(), std::uint8_t Pass>
void WorldCore::call(std::size_t i) {
    Behaviour* b = behaviours_[i].behaviour;
    Behaviour::passLeftEmpty_ = false;
    try {
        (b->*Callback)();
    } catch (const std::exception& e) {
        world_.log().error("\"" + b->name() + "\" failed: " + e.what(), b);
    }
    // Calling it again would only touch the behaviour for nothing.
    if (Behaviour::passLeftEmpty_ && i < behaviours_.size() && behaviours_[i].behaviour == b) {
        behaviours_[i].emptyPasses |= Pass;
        // Has the list rebuilt at the next dispatch of this pass; the one being walked is not
        // touched.
        due_[std::countr_zero(Pass)].stale = true;
    }
}

// Walks a cached list of the slots that take part, so idle behaviours cost nothing in a normal
// frame. With slots 0, 2 and 5 due, if the callback of slot 2 enables a started behaviour in slot
// 4, the version changes and the walk goes on from slot 3, reaching 4 and 5. One enabled in slot 1
// waits for the next pass.
template <void (Behaviour::*Callback)(), std::uint8_t Pass>
void WorldCore::dispatch() {
    const auto takesPart = [this](std::size_t i) {
        return behaviours_[i].runs && !(behaviours_[i].emptyPasses & Pass);
    };
    DueSlots& due = due_[std::countr_zero(Pass)];
    if (due.stale || due.version != slotsVersion_) {
        due.slots.clear();
        for (std::size_t i = 0; i < behaviours_.size(); ++i)
            if (takesPart(i)) due.slots.push_back(i);
        due.version = slotsVersion_;
        due.stale = false;
    }
    // Behaviours added during the pass wait for the next one.
    const std::size_t count = behaviours_.size();
    const std::uint64_t version = slotsVersion_;
    std::size_t next = 0;
    for (std::size_t k = 0; k < due.slots.size() && slotsVersion_ == version; ++k) {
        next = due.slots[k] + 1;
        call<Callback, Pass>(due.slots[k]);
    }
    if (slotsVersion_ == version) return;
    // A behaviour started, stopped or went during the pass: the rest of it goes slot by slot, each as
    // it is when its turn comes.
    for (std::size_t i = next; i < count && i < behaviours_.size(); ++i)
        if (takesPart(i)) call<Callback, Pass>(i);
}

// The share of a step left over after the last one: a quarter step on the clock gives 0.25. The
// tolerance in runFrame() can leave the clock just below zero, which the clamp turns into 0.
float WorldCore::stepFraction() const {
    return static_cast<float>(std::clamp(physicsClock_ / Time::kFixedStep, 0.0, 1.0));
}

void WorldCore::runFrame(float realDeltaSeconds) {
    Time& time = world_.time();
    time.beginFrame(realDeltaSeconds);
    world_.input().beginFrame(time.frameCount());
    // Comes before the starts, so that a sequence begun in a start counts as suspended during this
    // frame and resumes in the next one at the earliest.
    sequences_.beginFrame();
    flushStarts();

    physicsClock_ += time.deltaTime();
    // If the longest frame held five and a half steps, this would allow 6. Since the frame time is
    // capped before scaling, a large time scale can ask for more than that.
    const int maxSteps = static_cast<int>(Time::kMaxFrameTime / Time::kFixedStep) + 1;
    // The small tolerance lets a step run when rounding leaves the sum a hair short of a full
    // step.
    for (int step = 0; physicsClock_ >= Time::kFixedStep - 1e-7 && step < maxSteps; ++step) {
        physicsClock_ -= Time::kFixedStep;
        time.beginFixedStep();
        // Behaviours enabled during the previous step get their start before their first
        // fixedUpdate.
        flushStarts();
        // Opened before fixedUpdate, so that moves by game code and by the physics hooks both
        // count as part of the step.
        stepPoses_.beginStep(Object::newestInstanceId());
        dispatch<&Behaviour::fixedUpdate, FixedUpdatePass>();
        runHooks(FrameSlot::PhysicsStep, Time::kFixedStep);
        stepPoses_.endStep();
        time.endFixedStep();
    }
    // Time still owed after the step limit is dropped, so that one slow frame does not burden the
    // following ones.
    if (physicsClock_ > Time::kFixedStep) physicsClock_ = 0;

    flushStarts();
    dispatch<&Behaviour::update, UpdatePass>();
    // Sequences resume after the updates and before lateUpdate, which therefore sees what they
    // moved.
    sequences_.tick();
    runHooks(FrameSlot::AfterUpdate, time.deltaTime());
    runHooks(FrameSlot::Animation, time.deltaTime());
    dispatch<&Behaviour::lateUpdate, LateUpdatePass>();
    runHooks(FrameSlot::AfterLateUpdate, time.deltaTime());
    runHooks(FrameSlot::Render, time.deltaTime());
    dispatch<&Behaviour::onGui, GuiPass>();
    runHooks(FrameSlot::Present, time.deltaTime());

    // Left until the passes and hooks above are over, so that objects destroyed during the frame
    // remain valid for the rest of them.
    processDestroys();
    const std::size_t endHooks = endOfFrameHooks_.size();
    // These run after the destructions and before the input and time close the frame. Ones added
    // meanwhile wait for the next frame.
    for (std::size_t i = 0; i < endHooks; ++i) endOfFrameHooks_[i]();
    world_.input().endFrame();
    time.endFrame();
}

}  // namespace platform
