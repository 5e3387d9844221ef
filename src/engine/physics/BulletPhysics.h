#pragma once
// The physics service on Bullet: one dynamics world per running game, stepped in the PhysicsStep slot.
// Colliders, bodies and joints join and leave it from their components' onEnable and onDisable. It hands
// the queries to PhysicsQueries, the transforms to TransformSync and the step's reports to ContactReports.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/physics/ContactReports.h"
#include "engine/physics/HingeStops.h"
#include "engine/physics/MeshTrees.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/SimulationSlots.h"
#include "engine/physics/TransformSync.h"
#include "engine/runtime/EntryRefusal.h"
#include "platform/physics/Physics.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;
class btVector3;

namespace platform {
class CharacterController;
class World;
}  // namespace platform

namespace skraal::engine {

class BulletPhysics final : public platform::Physics {
  public:
    // Trees of large meshes are kept in `cacheDirectory` and taken from `shippedDirectory` (MeshTrees).
    explicit BulletPhysics(platform::World& world, std::string cacheDirectory = "",
                           std::string shippedDirectory = "");
    ~BulletPhysics() override;

    bool raycast(platform::Vector3 origin, platform::Vector3 direction, platform::RaycastHit& hit,
                 float maxDistance, int layerMask, platform::QueryTriggerInteraction triggers,
                 platform::QueryIgnore ignore) override;
    std::vector<platform::RaycastHit> raycastAll(platform::Vector3 origin, platform::Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 platform::QueryTriggerInteraction triggers,
                                                 platform::QueryIgnore ignore) override;
    bool sphereCast(platform::Vector3 origin, float radius, platform::Vector3 direction,
                    platform::RaycastHit& hit, float maxDistance, int layerMask,
                    platform::QueryTriggerInteraction triggers, platform::QueryIgnore ignore) override;
    std::vector<platform::Collider*> overlapSphere(platform::Vector3 center, float radius, int layerMask,
                                                   platform::QueryTriggerInteraction triggers,
                                                   platform::QueryIgnore ignore) override;
    void ignoreLayerCollision(int layerA, int layerB, bool ignore) override;
    bool getIgnoreLayerCollision(int layerA, int layerB) const override;
    platform::Vector3 gravity() const override;
    void setGravity(platform::Vector3 gravity) override;
    void syncTransforms() override;

    // The components' side (Physics.h), keyed by handles that are the addresses of the slots.
    void createCollider(platform::Collider& collider) override { addCollider(collider); }
    void updateCollider(platform::ColliderHandle collider) override;
    void destroyCollider(platform::ColliderHandle collider) override;
    platform::Rigidbody* colliderBody(platform::ColliderHandle collider) const override;
    ControllerMove moveController(platform::ColliderHandle controller, platform::Vector3 displacement,
                                  std::vector<platform::ControllerColliderHit>& hits) override;
    void reportControllerHits(platform::CharacterController& controller,
                              const std::vector<platform::ControllerColliderHit>& hits) override {
        contacts_.controllerHits(controller, hits);
    }
    void createBody(platform::Rigidbody& body) override { addBody(body); }
    void updateBody(platform::BodyHandle body) override;
    void destroyBody(platform::BodyHandle body) override;
    platform::Vector3 bodyVelocity(platform::BodyHandle body) const override;
    void setBodyVelocity(platform::BodyHandle body, platform::Vector3 velocity) override;
    platform::Vector3 bodyAngularVelocity(platform::BodyHandle body) const override;
    void setBodyAngularVelocity(platform::BodyHandle body, platform::Vector3 velocity) override;
    platform::Vector3 bodyPosition(platform::BodyHandle body) const override;
    platform::Quaternion bodyRotation(platform::BodyHandle body) const override;
    void addBodyForce(platform::BodyHandle body, platform::Vector3 force, platform::ForceMode mode) override;
    void addBodyForceAtPosition(platform::BodyHandle body, platform::Vector3 force,
                                platform::Vector3 worldPosition, platform::ForceMode mode) override;
    void addBodyTorque(platform::BodyHandle body, platform::Vector3 torque,
                       platform::ForceMode mode) override;
    void moveKinematicBody(platform::BodyHandle body, platform::Vector3 position) override;
    void turnKinematicBody(platform::BodyHandle body, platform::Quaternion rotation) override;
    bool bodySleeping(platform::BodyHandle body) const override;
    void wakeBody(platform::BodyHandle body) override;
    void createJoint(platform::Joint& joint) override { addJoint(joint); }
    void updateJoint(platform::JointHandle joint) override;
    void destroyJoint(platform::JointHandle joint) override;
    float hingeAngle(platform::JointHandle joint) const override;

    // What the components' side does, also used by the transform sync.
    void addCollider(platform::Collider& collider);
    void removeCollider(platform::Collider& collider);
    void rebuildCollider(platform::Collider& collider);
    // Takes a collider to the body it belongs to now (or makes it scenery).
    void rehome(ColliderSlot& slot);
    // Whether the collider takes part in a simulation now (a report receiver may have taken it out).
    static bool simulates(const platform::Collider& collider);
    void addBody(platform::Rigidbody& body);
    void removeBody(platform::Rigidbody& body);
    void applyBodySettings(platform::Rigidbody& body);
    void addJoint(platform::Joint& joint);
    void removeJoint(platform::Joint& joint);
    void rebuildJoint(platform::Joint& joint);

    // For the character mover: its capsule swept from one centre to another, ignoring itself, its own
    // body and trigger volumes; its deepest overlap; a ray that skips it.
    bool sweep(const ColliderSlot& self, platform::Vector3 from, platform::Vector3 to, SweepHit& hit);
    Overlap penetration(const ColliderSlot& self, platform::Vector3 center);
    bool raycastExcluding(const ColliderSlot& self, platform::Vector3 origin, platform::Vector3 direction,
                          float maxDistance, platform::RaycastHit& hit);
    void place(ColliderSlot& slot, platform::Vector3 position, platform::Quaternion rotation);

    // The running simulation, for tools that measure it against Bullet itself.
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
    void step(float deltaSeconds);

  private:
    static ColliderSlot* slotFor(platform::ColliderHandle handle) {
        return reinterpret_cast<ColliderSlot*>(handle.value());
    }
    static BodySlot* slotFor(platform::BodyHandle handle) {
        return reinterpret_cast<BodySlot*>(handle.value());
    }
    static JointSlot* slotFor(platform::JointHandle handle) {
        return reinterpret_cast<JointSlot*>(handle.value());
    }
    static ColliderSlot* slotFor(const platform::Collider& collider) { return slotFor(handleOf(collider)); }
    static BodySlot* slotFor(const platform::Rigidbody& body) { return slotFor(handleOf(body)); }
    // Pushes reach dynamic bodies only, and wake them.
    static btRigidBody* pushable(platform::BodyHandle handle);
    void placeCollider(ColliderSlot& slot);
    void unplaceCollider(ColliderSlot& slot);
    void rebuildCompound(BodySlot& body);
    // Moves the body's simulated frame to its parts' centre of mass and principal axes; gives the
    // inertia there for the mass shared out by volume (unchanged for a body without parts).
    void placeMassFrame(BodySlot& body, float mass, btVector3& inertia);
    btCollisionShape* ownShape(BodySlot& body);
    void wakeAround(const btCollisionObject& object);
    void relocateBelow(platform::Rigidbody& body);
    BodySlot* owningBody(const platform::Collider& collider) const;
    // The layers a collider meets: its layer's row of the matrix less the collider's own exclusions.
    int collidesWith(const ColliderSlot& slot) const;
    void updateFilter(ColliderSlot& slot);
    int ownerId(const ColliderSlot& slot) const;
    // The game's queries: these layers, triggers as asked, without the ignored colliders.
    QueryFilter gameFilter(int layerMask, platform::QueryTriggerInteraction triggers,
                           platform::QueryIgnore ignore) const;
    QueryFilter moverFilter(const ColliderSlot& self) const;
    // False, said once, when a layer is outside 0..31.
    bool layersKnown(std::string_view entry, int layerA, int layerB) const;
    void buildJoints();
    void dropJointsOf(BodySlot& body);

    platform::World& game_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    mutable platform::EntryRefusals refusals_;
    MeshTrees meshTrees_;

    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    std::vector<std::unique_ptr<JointSlot>> joints_;
    // Slots joined so far: each one's place in its list.
    std::uint64_t joined_ = 0;
    bool jointsPending_ = false;
    // Per layer, the layers it collides with.
    std::array<int, 32> collisionMasks_;
    // After the Bullet world and the lists they work on.
    PhysicsQueries queries_;
    TransformSync sync_;
    ContactReports contacts_;
    HingeStops hingeStops_;
};

}  // namespace skraal::engine
