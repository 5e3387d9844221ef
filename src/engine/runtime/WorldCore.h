#pragma once
// The scene graph and the frame behind World: ownership of objects, the behaviour lifecycle,
// deferred destruction and the timed-sequence scheduler.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/SequenceScheduler.h"
#include "engine/runtime/StepPoses.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/World.h"

namespace platform {

// Objects made outside the scene (a file being loaded, a copy being made), in creation order.
struct ObjectTree {
    std::vector<std::unique_ptr<GameObject>> nodes;
    GameObject& add(World& world, std::string name, Transform* parent);
};

class WorldCore {
  public:
    explicit WorldCore(World& world);
    ~WorldCore();

    World& world() { return world_; }
    SequenceScheduler& sequences() { return sequences_; }
    StepPoses& stepPoses() { return stepPoses_; }
    const StepPoses& stepPoses() const { return stepPoses_; }
    // How far the frame has gone into the next physics step, 0 to 1: the part of a step of scaled time
    // left over in the accumulator.
    float stepFraction() const;
    const std::vector<GameObject*>& objects() const { return objects_; }

    // Moves a tree into the scene; its objects wake and enable as their activity allows.
    void adopt(ObjectTree tree);
    // A detached deep copy of an object and its descendants.
    ObjectTree copyTree(const GameObject& original);

    // The lifecycle transitions of one behaviour for its current flags (idempotent).
    void refresh(Behaviour& behaviour);
    void refreshTree(GameObject& object);
    void registerBehaviour(Behaviour& behaviour);

    void queueDestroy(GameObject& object, float delaySeconds);
    void queueDestroy(Component& component);
    // Destroys every object not kept across loads, now (scene change).
    void destroyScene();
    // Destroys every object, kept ones too, and whatever their goodbyes create; stops every sequence.
    // Runs while the world and its services are still whole.
    void shutdown();
    void keepAcrossLoads(GameObject& object) {
        object.transform().root().gameObject().keptAcrossLoads_ = true;
    }
    void addEndOfFrameHook(std::function<void()> hook) { endOfFrameHooks_.push_back(std::move(hook)); }
    void addFrameHook(FrameSlot slot, std::function<void(float)> hook);

    void runFrame(float realDeltaSeconds);

  private:
    static constexpr int kMaxShutdownRounds = 64;

    template <void (Behaviour::*Callback)(), std::uint8_t Pass>
    void dispatch();
    template <void (Behaviour::*Callback)(), std::uint8_t Pass>
    void call(std::size_t slot);
    // Mirrors whether the behaviour takes part in the passes into its slot.
    void syncSlot(const Behaviour& behaviour);
    void flushStarts();
    void runHooks(FrameSlot slot, float dt);
    void processDestroys();
    void destroyNow(std::vector<GameObject*> roots, std::vector<Component*> components);
    void guarded(Behaviour& b, const char* what, const std::function<void()>& call);

    World& world_;
    SequenceScheduler sequences_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_;
    // One slot per behaviour in creation order (so sorted by order). The passes read only this array (and
    // the lists of due slots below) and touch a behaviour only to call it; reading its flags in place
    // would cost a cache miss per object.
    struct Slot {
        Behaviour* behaviour;
        std::uint64_t order;
        bool runs;  // live and started
        // The passes (Pass bits) the behaviour's class leaves empty, learnt at its first call of each.
        std::uint8_t emptyPasses = 0;
    };
    enum Pass : std::uint8_t { FixedUpdatePass = 1, UpdatePass = 2, LateUpdatePass = 4, GuiPass = 8 };
    static constexpr int kPasses = 4;
    std::vector<Slot> behaviours_;
    // Changes whenever a slot starts or stops running or slots go: what each pass calls may differ.
    std::uint64_t slotsVersion_ = 0;
    // The slots each pass calls (running, and not left empty by their class), in order; most behaviours
    // take part in few passes, so a pass walks these instead of every slot.
    struct DueSlots {
        std::vector<std::size_t> slots;
        std::uint64_t version = ~std::uint64_t{0};
        bool stale = true;
    };
    DueSlots due_[kPasses];
    std::vector<Behaviour*> startQueue_;
    std::uint64_t nextOrder_ = 0;
    double physicsClock_ = 0;
    StepPoses stepPoses_;

    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // Deques: a hook may add hooks while it runs without moving the one being called.
    std::deque<std::function<void(float)>> hooks_[6];
    std::deque<std::function<void()>> endOfFrameHooks_;
};

}  // namespace platform
