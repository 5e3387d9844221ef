#pragma once
// One running game: the scene graph, the frame, and the services behaviours reach.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Services.h"

namespace platform {

class Behaviour;
class WorldCore;

// Where a service's per-frame work runs within the frame (see ARCHITECTURE.md, "The frame").
enum class FrameSlot {
    PhysicsStep,      // after FixedUpdate, once per physics step, with the fixed step
    AfterUpdate,      // after Update and the timed sequences (navigation agents, tweens)
    Animation,        // animators, root motion and inverse kinematics
    AfterLateUpdate,  // audio attenuation, camera-relative work
    Render,           // drawing the scene; the immediate-mode GUI pass (onGui) follows
    Present,          // widgets and presenting the frame
};

class Context;

// Made and given its services by a Context only (engine/runtime/Context.h).
class World {
  public:
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The running world, for class-wide managers that have no scene object of their own.
    static World* current();

    const Services& services() const { return services_; }
    Time& time() const;
    Log& log() const;
    Random& random() const;
    Input& input() const;
    Prefs& prefs() const;
    Scenes& scenes() const;
    Assets& assets() const;
    Physics& physics() const;
    Navigation& navigation() const;
    Animation& animation() const;
    Audio& audio() const;
    Render& render() const;
    Ui& ui() const;
    Tween& tween() const;
    Device& device() const;
    Downloads& downloads() const;
    Ads& ads() const;

    // A new active object at the origin, in the running scene.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // A deep copy of an object or template with its children; references inside the copy point into the copy.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Deferred to the end of the frame (with the children); after a delay in scaled time when given.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component);
    // The root of this object survives scene loads.
    void keepAcrossLoads(GameObject& object);

    // The first active object with this name, or by path when the text starts with '/'.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : objects())
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* o : objects())
            if (includeInactive || o->activeInHierarchy())
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    // Every object of the running scene and those kept across loads, in creation order.
    const std::vector<GameObject*>& objects() const;
    std::vector<GameObject*> rootObjects() const;

    // Runs one frame of the given real duration.
    void runFrame(float realDeltaSeconds);
    void addFrameHook(FrameSlot slot, std::function<void(float deltaSeconds)> hook);

    WorldCore& core() const { return *core_; }

  private:
    friend class Context;
    explicit World(const Services& services);
    // Services built after the world (physics and the others that hook into its frame).
    void setServices(const Services& services) { services_ = services; }

    Services services_;
    std::unique_ptr<WorldCore> core_;
};

}  // namespace platform
