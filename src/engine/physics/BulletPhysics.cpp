/*
 * Runs the game's colliders, rigid bodies and joints in a Bullet world and answers its physics
 * queries. A component that joins gets a slot whose address is its handle; a collider then becomes
 * part of its body's compound shape or gets a collision object of its own. Most changes take the
 * object out of the world and put it back. The frame hook calls step(), which brings transforms
 * in, builds waiting joints, simulates, takes the results out and delivers contacts. Bullet holds
 * raw pointers into the slots, so objects leave its world before their slot goes.
 */
#include "engine/physics/BulletPhysics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/JointBuilder.h"
#include "engine/physics/LayeredBroadphase.h"
#include "engine/physics/ShapeBuilder.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::engine {

using platform::BodyHandle;
using platform::Collider;
using platform::ColliderHandle;
using platform::ForceMode;
using platform::JointHandle;
using platform::QueryTriggerInteraction;
using platform::RaycastHit;
using platform::Rigidbody;
using platform::Vector3;

namespace {

int layerBit(int layer) {
    return platform::layers::maskOf(layer);
}

std::string negativeRadius(float radius) {
    return "radius " + std::to_string(radius) + " is not a size";
}

// These kinds keep a collision object of their own even below a rigidbody, where other colliders
// become parts of its compound.
bool isOwnObjectKind(const Collider& c) {
    return c.isTrigger() || dynamic_cast<const platform::MeshCollider*>(&c) ||
           dynamic_cast<const platform::CharacterController*>(&c);
}

// Bullet multiplies velocity by (1 - damping) to the power of the time step, so this value makes
// it decay as e^(-drag * t). A drag of 1 gives about 0.632, which leaves some 37% after a second.
// Negative drag counts as none.
float dampingOf(float drag) {
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

// Only pairs that can report or respond: layers that collide, something that moves, not two colliders
// of one body, and either a trigger or a body the simulation moves.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both sides have to accept the other's layer, so one collider's exclusion is enough to
        // drop the pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // The bits are joined, so the two conditions may be met by different sides. A resting
        // trigger and a dynamic body pass; a kinematic body and a wall have a mover but neither a
        // trigger nor a dynamic body, and fail.
        const int bits = a->getUserIndex() | b->getUserIndex();
        return (bits & kMovingBit) && (bits & (kTriggerBit | kDynamicBit)) &&
               a->getUserIndex2() != b->getUserIndex2();
    }
};

// Bullet's pools of contact manifolds and pair algorithms are laid out in full when the world is made
// (4096 of each by default, megabytes touched at every start); past these it allocates the rest one by
// one, with the same results.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

// The Bullet world keeps raw pointers to the dispatcher, broadphase, solver and configuration, so
// they are made before it and must outlive it.
BulletPhysics::BulletPhysics(platform::World& world, std::string cacheDirectory, std::string shippedDirectory)
    : game_(world),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<LayeredBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      pairFilter_(std::make_unique<PairFilter>()),
      refusals_(world.log()),
      meshTrees_(world.log(), std::move(cacheDirectory), std::move(shippedDirectory)),
      queries_(*world_),
      sync_(*this, *world_),
      contacts_(*dispatcher_) {
    // Until game code says otherwise, layers collide with one another, themselves included.
    collisionMasks_.fill(platform::layers::kEverything);
    world_->setGravity(btVector3(0, -9.81f, 0));
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Scenery only moves when game code moves it, and then we update it ourselves.
    world_->setForceUpdateAllAabbs(false);
    // The hook captures this object, so it must not be called after the object is gone.
    world.addFrameHook(platform::FrameSlot::PhysicsStep, [this](float dt) { step(dt); });
}

// Constraints refer to their bodies, so they leave the world first. The slots own the Bullet
// objects and are destroyed after this body has run. A collider without an object is part of a
// compound and leaves with its body.
BulletPhysics::~BulletPhysics() {
    for (auto& j : joints_)
        if (j->constraint) world_->removeConstraint(j->constraint.get());
    for (auto& b : bodies_) world_->removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c->object) world_->removeCollisionObject(c->object.get());
}

// ---- Queries

bool BulletPhysics::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                            int layerMask, QueryTriggerInteraction triggers, platform::QueryIgnore ignore) {
    return queries_.raycast(gameFilter(layerMask, triggers, ignore), origin, direction, hit, maxDistance);
}

std::vector<RaycastHit> BulletPhysics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  int layerMask, QueryTriggerInteraction triggers,
                                                  platform::QueryIgnore ignore) {
    return queries_.raycastAll(gameFilter(layerMask, triggers, ignore), origin, direction, maxDistance);
}

bool BulletPhysics::sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                               float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                               platform::QueryIgnore ignore) {
    // Written as a negation so that NaN is caught as well as negative radii. The result of refuse
    // decides whether the call ends here or goes on.
    if (!(radius >= 0) && refusals_.refuse("Physics.sphereCast", "", negativeRadius(radius))) {
        hit = {};
        return false;
    }
    return queries_.sphereCast(gameFilter(layerMask, triggers, ignore), origin, radius, direction, hit,
                               maxDistance);
}

std::vector<Collider*> BulletPhysics::overlapSphere(Vector3 center, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers,
                                                    platform::QueryIgnore ignore) {
    if (!(radius >= 0) && refusals_.refuse("Physics.overlapSphere", "", negativeRadius(radius))) return {};
    return queries_.overlapSphere(gameFilter(layerMask, triggers, ignore), center, radius);
}

// Guards the places that index collisionMasks_ by a layer the game passes in, and reports the
// first one out of range.
bool BulletPhysics::layersKnown(std::string_view entry, int layerA, int layerB) const {
    for (int layer : {layerA, layerB})
        if (layer < 0 || layer >= platform::layers::kCount) {
            refusals_.refuse(entry, "", "layer " + std::to_string(layer) + " is outside 0..31");
            return false;
        }
    return true;
}

QueryFilter BulletPhysics::gameFilter(int layerMask, QueryTriggerInteraction triggers,
                                      platform::QueryIgnore ignore) const {
    // The null object and the zero are where moverFilter puts the mover's own object and owner id;
    // a query from game code has neither.
    return {layerMask, resolveTriggers(triggers), nullptr, 0, ignore};
}

void BulletPhysics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!layersKnown("Physics.ignoreLayerCollision", layerA, layerB)) return;
    // Rejoining the colliders and bodies is costly, so a call that changes nothing stops here.
    if (getIgnoreLayerCollision(layerA, layerB) == ignore) return;
    // The matrix is kept symmetric: ignoring layers 3 and 5 clears bit 5 in the mask of 3 and bit
    // 3 in the mask of 5.
    auto set = [&](int layer, int other) {
        if (ignore)
            collisionMasks_[static_cast<std::size_t>(layer)] &= ~layerBit(other);
        else
            collisionMasks_[static_cast<std::size_t>(layer)] |= layerBit(other);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Rejoin everything so existing pairs follow the new matrix.
    for (auto& c : colliders_)
        if (c->object) updateFilter(*c);
    // A body's group and mask are put together from its parts, so it is rebuilt instead of passing
    // through updateFilter.
    for (auto& b : bodies_) rebuildCompound(*b);
}

// A cleared bit means ignored. One direction is enough to look at because ignoreLayerCollision
// writes both.
bool BulletPhysics::getIgnoreLayerCollision(int layerA, int layerB) const {
    if (!layersKnown("Physics.getIgnoreLayerCollision", layerA, layerB)) return false;
    return (collisionMasks_[static_cast<std::size_t>(layerA)] & layerBit(layerB)) == 0;
}

Vector3 BulletPhysics::gravity() const {
    return fromBullet(world_->getGravity());
}

void BulletPhysics::setGravity(Vector3 gravity) {
    world_->setGravity(toBullet(gravity));
    // Bodies hold their own copy of gravity, so each one is rebuilt to take the new value, or zero
    // when it does not use gravity.
    for (auto& b : bodies_) applyBodySettings(*b->rigidbody);
}

// ---- Colliders

BodySlot* BulletPhysics::owningBody(const Collider& collider) const {
    // Climbs from the collider's own object and takes the nearest rigidbody that has a slot. One
    // that has not joined yet is passed over, which is why addBody looks at the colliders below it
    // again.
    for (const platform::Transform* t = &collider.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
            if (BodySlot* slot = slotFor(*rb)) return slot;
    return nullptr;
}

// The id PairFilter compares: colliders under one body share it and so never pair with each other.
// A collider without a body stands for itself.
int BulletPhysics::ownerId(const ColliderSlot& slot) const {
    return slot.body ? slot.body->rigidbody->instanceId() : slot.collider->instanceId();
}

int BulletPhysics::collidesWith(const ColliderSlot& slot) const {
    return collisionMasks_[static_cast<std::size_t>(slot.layer)] & ~slot.collider->excludeLayerBits();
}

// Bullet takes the group and mask when an object joins, so new ones need it to leave and join
// again. The slot must have an object of its own.
void BulletPhysics::updateFilter(ColliderSlot& slot) {
    world_->removeCollisionObject(slot.object.get());
    world_->addCollisionObject(slot.object.get(), layerBit(slot.layer), collidesWith(slot));
}

void BulletPhysics::addCollider(Collider& collider) {
    if (slotFor(collider)) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->transform = &collider.transform();
    slot->gameObject = &collider.gameObject();
    slot->layer = collider.gameObject().layer();
    // On failure the slot is dropped before a handle is given out, so the collider stays unknown
    // to the simulation.
    if (auto problem = ShapeBuilder::build(*slot, &meshTrees_)) {
        game_.log().error("the collider of \"" + collider.gameObject().path() + "\" " + *problem, &collider);
        return;
    }
    // The slot's address serves as the handle. It stays the same when colliders_ grows, because
    // the vector holds pointers to slots and not the slots.
    handleOf(collider) = ColliderHandle(reinterpret_cast<std::uintptr_t>(slot.get()));
    slot->body = owningBody(collider);
    slot->order = ++joined_;
    sync_.watch(*slot);
    placeCollider(*slot);
    colliders_.push_back(std::move(slot));
}

// Puts a built shape into the world in one of two ways. Which one was used shows later in
// slot.object, which stays null for a part of a compound.
void BulletPhysics::placeCollider(ColliderSlot& slot) {
    Collider& c = *slot.collider;
    slot.seenVersion = c.transform().version();
    slot.seenParent = c.transform().parent();
    slot.layer = c.gameObject().layer();
    // The part is listed first, since rebuildCompound fills the compound and works out mass, group
    // and mask from that list.
    if (slot.body && !isOwnObjectKind(c)) {
        slot.body->parts.push_back(&slot);
        rebuildCompound(*slot.body);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(slot.shape.get());
    object->setUserPointer(&slot);
    // A collider below a body moves with it and a character controller moves by itself; the rest
    // are static to Bullet.
    const bool moving = slot.body || dynamic_cast<const platform::CharacterController*>(&c);
    object->setUserIndex((c.isTrigger() ? kTriggerBit : 0) | (moving ? kMovingBit : 0));
    object->setUserIndex2(ownerId(slot));
    // Kinematic objects are moved by this code and not by forces, yet still count as movers for
    // Bullet.
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Triggers and movers must keep being tested against bodies that sleep.
    if (moving || c.isTrigger()) object->setActivationState(DISABLE_DEACTIVATION);
    const btTransform pose = colliderPose(slot);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    world_->addCollisionObject(object.get(), layerBit(slot.layer), collidesWith(slot));
    slot.object = std::move(object);
}

namespace {
// Bodies asleep on something that goes would otherwise hang in the air.
struct WakeSleepers final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // The cast gives null for collision objects that are not rigid bodies, and those have
        // nothing to wake.
        if (auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)))
            if (!body->isStaticOrKinematicObject()) body->activate(true);
        return true;
    }
};
}  // namespace

void BulletPhysics::wakeAround(const btCollisionObject& object) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // Widens the box by 0.05 on each side, so that bodies merely resting against the object are
    // reached as well.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    WakeSleepers wake;
    broadphase_->aabbTest(low - margin, high + margin, wake);
}

// Undoes placeCollider but keeps the slot and its shape, so the collider can be placed again.
void BulletPhysics::unplaceCollider(ColliderSlot& slot) {
    if (slot.object) {
        // Waking comes first, while the object still has the shape and pose that its neighbours
        // rest on.
        wakeAround(*slot.object);
        world_->removeCollisionObject(slot.object.get());
        slot.object.reset();
    } else if (slot.body) {
        wakeAround(*slot.body->body);
        // With the part off the list, the rebuild leaves a compound that no longer points at its
        // shape, which the caller may then replace or destroy.
        std::erase(slot.body->parts, &slot);
        rebuildCompound(*slot.body);
    }
    slot.childIndex = -1;
}

void BulletPhysics::removeCollider(Collider& collider) {
    ColliderSlot* slot = slotFor(collider);
    if (!slot || slot->removing) return;
    // Until the slot is erased, another call for the same collider, here or to rebuildCollider,
    // returns at its check.
    slot->removing = true;
    // Exits first, while the collider still knows its body.
    contacts_.colliderRemoved(collider);
    unplaceCollider(*slot);
    handleOf(collider) = {};
    sync_.unwatch(*slot);
    // Comes last, since this destroys the slot and with it the shape that the world or a compound
    // pointed at until unplaceCollider ran.
    std::erase_if(colliders_, [slot](const std::unique_ptr<ColliderSlot>& s) { return s.get() == slot; });
}

void BulletPhysics::rebuildCollider(Collider& collider) {
    ColliderSlot* slot = slotFor(collider);
    if (!slot || slot->removing) return;
    // The old shape must be out of use before build replaces it. If the new one cannot be built,
    // the collider is removed altogether.
    unplaceCollider(*slot);
    if (auto problem = ShapeBuilder::build(*slot, &meshTrees_)) {
        game_.log().error("the collider of \"" + collider.gameObject().path() + "\" " + *problem, &collider);
        removeCollider(collider);
        return;
    }
    placeCollider(*slot);
}

// The order matters: unplacing has to take the part out of the old body, so the owner changes
// between the two calls.
void BulletPhysics::rehome(ColliderSlot& slot) {
    unplaceCollider(slot);
    slot.body = owningBody(*slot.collider);
    placeCollider(slot);
}

// False as well for a collider whose shape could not be built, as it has no handle.
bool BulletPhysics::simulates(const Collider& collider) {
    return bool(handleOf(collider));
}

// ---- Bodies

void BulletPhysics::rebuildCompound(BodySlot& slot) {
    // Brings the body's shape, mass, flags and filter in line with its components, whatever
    // changed. Bullet sorts a body by these when it joins, so the body leaves the world first and
    // joins again at the end.
    btRigidBody& body = *slot.body;
    if (body.isInWorld()) world_->removeRigidBody(&body);
    btCompoundShape& compound = *slot.compound;
    // Removing from the end means that no remaining child has to be moved.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    const Rigidbody& rb = *slot.rigidbody;
    // Parts are posed in the world, but a compound wants its children relative to the body, so
    // this takes world poses into the body's frame.
    const btTransform toObject = bodyPose(slot).inverse();
    // The body is on its parts' layers and collides with what all of them collide with.
    const auto bodyLayer = static_cast<std::size_t>(rb.gameObject().layer());
    // The group gathers bits from the parts and so starts empty, while the mask loses bits and so
    // starts full. A body without parts uses its own layer for both.
    int group = slot.parts.empty() ? layerBit(rb.gameObject().layer()) : 0;
    int mask = slot.parts.empty() ? collisionMasks_[bodyLayer] : platform::layers::kEverything;
    for (std::size_t i = 0; i < slot.parts.size(); ++i) {
        ColliderSlot& part = *slot.parts[i];
        part.childIndex = static_cast<int>(i);
        compound.addChildShape(toObject * colliderPose(part), part.shape.get());
        group |= layerBit(part.layer);
        mask &= collidesWith(part);
    }
    const bool dynamic = !rb.isKinematic();
    sync_.setSimulated(slot, dynamic);
    // Zero mass tells Bullet that forces do not move a body. The lower bound keeps a dynamic body
    // with a mass of zero from turning into one of those.
    const float mass = dynamic ? std::max(rb.mass(), 1e-4f) : 0.0f;
    btVector3 inertia = btVector3(1, 1, 1) * (0.1f * mass);
    // A kinematic body gets its mass frame from a nominal mass of 1, as the shares of the parts
    // could not be weighed with zero.
    placeMassFrame(slot, dynamic ? mass : 1.0f, inertia);
    body.setMassProps(mass, dynamic ? inertia : btVector3(0, 0, 0));
    // The world-space inertia depends on the body's orientation, which placeMassFrame may just
    // have changed.
    body.updateInertiaTensor();
    // Slow bodies keep moving; they sleep only when all but still.
    body.setSleepingThresholds(0.1f, 0.1f);
    // The zero angular factor below keeps torques out but does not stop a spin the body already
    // has.
    if (rb.freezeRotation()) body.setAngularVelocity(btVector3(0, 0, 0));
    // Read after setMassProps, which itself sets or clears the static flag according to the mass.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setUserIndex(kBodyBit | kMovingBit | (dynamic ? kDynamicBit : 0));
    // With the flag set, Bullet passes this body over when it hands out the world's gravity.
    body.setFlags(rb.useGravity() ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                  : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setDamping(dampingOf(rb.drag()), dampingOf(rb.angularDrag()));
    body.setAngularFactor(rb.freezeRotation() ? 0.0f : 1.0f);
    // Bullet sweeps a fast body (continuous collision) only when its shape is convex, which a compound
    // never is: the game's bodies are not swept, and one with its own shape is not swept either, so it
    // moves and touches exactly as it would inside a compound.
    body.setCcdMotionThreshold(0);
    if (dynamic) {
        // The plain setter does not leave DISABLE_DEACTIVATION, the state a kinematic body is in,
        // so a body turning dynamic needs the forced one to be able to sleep again.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    } else {
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    // Chosen after placeMassFrame, because ownShape judges the part by where it now sits in the
    // compound.
    body.setCollisionShape(ownShape(slot));
    world_->addRigidBody(&body, group, mask);
    // Set after joining: joining gives every body the world's gravity.
    body.setGravity(rb.useGravity() ? world_->getGravity() : btVector3(0, 0, 0));
}

// A body of one convex part on its own object, centred on the part, collides through that shape
// directly: the compound around it would cost more than the collision itself.
btCollisionShape* BulletPhysics::ownShape(BodySlot& slot) {
    // Returns a pointer to a shape the part's slot still owns. When that part goes,
    // unplaceCollider rebuilds the body and so chooses again.
    btCompoundShape& compound = *slot.compound;
    if (slot.parts.size() != 1 || compound.getNumChildShapes() != 1) return &compound;
    const ColliderSlot& part = *slot.parts.front();
    const btTransform& placed = compound.getChildTransform(0);
    // The length is squared, so 1e-12 allows an offset of a millionth of a unit. With no offset or
    // turn, the part's shape and the compound fill the same space.
    const bool centred = placed.getOrigin().length2() < 1e-12f &&
                         placed.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f;
    const bool own = &part.collider->transform() == &slot.rigidbody->transform();
    return own && centred && part.shape->isConvex() ? part.shape.get() : &compound;
}

// Moves the body's simulated frame to the centre of mass and principal axes of its parts, since
// Bullet takes a body's origin as its centre of mass. Without parts the frame is the object's own
// and inertia stays as passed in.
void BulletPhysics::placeMassFrame(BodySlot& slot, float mass, btVector3& inertia) {
    btCompoundShape& compound = *slot.compound;
    btTransform principal = btTransform::getIdentity();
    const int count = compound.getNumChildShapes();
    if (count > 0) {
        std::vector<btScalar> masses;
        float volume = 0;
        for (int i = 0; i < count; ++i) {
            // The lower bound keeps the division below defined when the parts have no volume.
            masses.push_back(std::max(ShapeBuilder::volume(*compound.getChildShape(i)), 1e-9f));
            volume += masses.back();
        }
        // Mass is shared out by volume: parts of 1 and 3 in a body of mass 8 get 2 and 6.
        for (btScalar& m : masses) m *= mass / volume;
        compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        // The children are restated relative to the new frame so that they stay put on the object.
        // Passing false puts off the bounds, which are then recalculated once for the lot.
        const btTransform toPrincipal = principal.inverse();
        for (int i = 0; i < count; ++i)
            compound.updateChildTransform(i, toPrincipal * compound.getChildTransform(i), false);
        compound.recalculateLocalAabb();
    }
    // The object stays where it is while the simulated frame moves to the new centre.
    const btTransform shift = slot.massFrame().inverse() * principal;
    // Stored after shift was taken, because shift needs the frame these fields held before.
    slot.massCenter = fromBullet(principal.getOrigin());
    slot.massAxes = fromBullet(principal.getRotation());
    btRigidBody& body = *slot.body;
    // The body's transform is the object's pose times the old frame. Multiplying by the inverse of
    // the old frame and then the new one leaves object pose times new frame. If the centre rises
    // by 1, the body's origin rises by 1 and the object does not move.
    body.setWorldTransform(body.getWorldTransform() * shift);
    body.setInterpolationWorldTransform(body.getInterpolationWorldTransform() * shift);
}

void BulletPhysics::addBody(Rigidbody& rb) {
    if (slotFor(rb)) return;
    // Set before the body joined (scene files set them before it does).
    const Vector3 velocity = rb.velocity();
    // Kept aside until the body is in the world; both are handed over after the rebuild at the
    // end.
    const Vector3 angularVelocity = rb.angularVelocity();
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &rb;
    slot->transform = &rb.transform();
    // The game's bodies have a handful of parts: testing each is cheaper than keeping a tree of them.
    slot->compound = std::make_unique<btCompoundShape>(false);
    // Starts without mass, as rebuildCompound sets the real one, and without a motion state, as
    // sync_ carries the transforms.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot->compound.get());
    slot->body = std::make_unique<btRigidBody>(info);
    slot->body->setUserPointer(slot.get());
    slot->body->setUserIndex2(rb.instanceId());
    const btTransform pose = bodyPose(*slot);
    slot->body->setWorldTransform(pose);
    // Bullet works out a kinematic body's velocity from the gap between these two transforms, so
    // they start equal and the first step sees no jump from the origin.
    slot->body->setInterpolationWorldTransform(pose);
    slot->seenVersion = rb.transform().version();
    // The number of ancestors. bodies_ is sorted by it, so a body comes after the bodies above it
    // in the hierarchy.
    for (const platform::Transform* t = rb.transform().parent(); t; t = t->parent()) ++slot->depth;
    slot->order = ++joined_;
    sync_.watch(*slot);
    handleOf(rb) = platform::BodyHandle(reinterpret_cast<std::uintptr_t>(slot.get()));
    // Taken before the pointer is moved into bodies_; the slot itself stays where it is.
    // upper_bound places it after bodies of equal depth, so depth 1 goes to index 3 of 0, 1, 1, 2.
    BodySlot& added = *slot;
    auto at =
        std::upper_bound(bodies_.begin(), bodies_.end(), added.depth,
                         [](int depth, const std::unique_ptr<BodySlot>& b) { return depth < b->depth; });
    bodies_.insert(at, std::move(slot));
    rebuildCompound(added);
    added.body->setLinearVelocity(toBullet(velocity));
    added.body->setAngularVelocity(toBullet(angularVelocity));
    // Colliders that joined earlier found a body further up or none, and may now belong to this
    // one.
    relocateBelow(rb);
    // A joint may have been waiting for this body.
    jointsPending_ = true;
}

void BulletPhysics::relocateBelow(Rigidbody& rb) {
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>()) {
        ColliderSlot* slot = slotFor(*c);
        // Colliders below a nested body still find that one first and are left alone.
        if (slot && owningBody(*c) != slot->body) rehome(*slot);
    }
}

void BulletPhysics::removeBody(Rigidbody& rb) {
    BodySlot* slot = slotFor(rb);
    if (!slot) return;
    // Constraints refer to the Bullet body and have to go before it does.
    dropJointsOf(*slot);
    world_->removeRigidBody(slot->body.get());
    // Cleared before the loop, because owningBody below must no longer find this body.
    handleOf(rb) = {};
    // Empties just the list: the parts' slots live in colliders_ and are placed again below.
    slot->parts.clear();
    for (auto& c : colliders_) {
        if (c->body != slot) continue;
        if (c->object) world_->removeCollisionObject(c->object.get());
        c->object.reset();
        // The next body up the hierarchy takes the collider, or none does and it becomes an object
        // in its own right.
        c->body = owningBody(*c->collider);
        placeCollider(*c);
    }
    sync_.unwatch(*slot);
    std::erase_if(bodies_, [slot](const std::unique_ptr<BodySlot>& b) { return b.get() == slot; });
}

void BulletPhysics::applyBodySettings(Rigidbody& rb) {
    if (BodySlot* slot = slotFor(rb)) rebuildCompound(*slot);
}

// ---- Joints

void BulletPhysics::addJoint(platform::Joint& joint) {
    // Registers the joint and leaves the constraint to buildJoints, as the bodies it links may not
    // have joined yet.
    if (handleOf(joint)) return;
    auto slot = std::make_unique<JointSlot>();
    slot->joint = &joint;
    handleOf(joint) = platform::JointHandle(reinterpret_cast<std::uintptr_t>(slot.get()));
    joints_.push_back(std::move(slot));
    jointsPending_ = true;
}

void BulletPhysics::removeJoint(platform::Joint& joint) {
    JointSlot* slot = slotFor(handleOf(joint));
    if (!slot) return;
    if (slot->constraint) world_->removeConstraint(slot->constraint.get());
    handleOf(joint) = {};
    std::erase_if(joints_, [slot](const std::unique_ptr<JointSlot>& j) { return j.get() == slot; });
}

// Drops the constraint but keeps the slot, so buildJoints makes a fresh one from the joint's
// present settings before the next step.
void BulletPhysics::rebuildJoint(platform::Joint& joint) {
    JointSlot* slot = slotFor(handleOf(joint));
    if (!slot) return;
    if (slot->constraint) world_->removeConstraint(slot->constraint.get());
    slot->constraint.reset();
    jointsPending_ = true;
}

void BulletPhysics::dropJointsOf(BodySlot& body) {
    for (auto& j : joints_) {
        // The constraint is tested first: the body pointers are kept up just while there is one
        // and may be stale otherwise.
        if (j->constraint && (j->bodyA == &body || j->bodyB == &body)) {
            world_->removeConstraint(j->constraint.get());
            j->constraint.reset();
            // The joint keeps its slot and is built again once its bodies are there.
            jointsPending_ = true;
        }
    }
}

void BulletPhysics::buildJoints() {
    if (!jointsPending_) return;
    // Cleared even if some joints are skipped below. They wait until addBody or another change
    // sets it again.
    jointsPending_ = false;
    for (auto& j : joints_) {
        if (j->constraint) continue;
        Rigidbody* own = j->joint->getComponent<Rigidbody>();
        Rigidbody* other = j->joint->connectedBody();
        // Skips a joint whose own body is not simulated, or whose connected body is named but not
        // simulated. Naming none is valid and hands the builder a null second body.
        if (!own || !slotFor(*own) || (other && !slotFor(*other))) continue;
        j->bodyA = slotFor(*own);
        j->bodyB = other ? slotFor(*other) : nullptr;
        j->constraint = JointBuilder::build(*j->joint, *j->bodyA, j->bodyB);
        // Bullet's argument asks whether to disable collisions between the linked bodies, hence
        // the negation.
        world_->addConstraint(j->constraint.get(), !j->joint->enableCollision());
    }
}

// ---- The character mover's queries

QueryFilter BulletPhysics::moverFilter(const ColliderSlot& self) const {
    // Uses the mover's own layers, leaves triggers out and names its object and owner, so that it
    // does not run into itself.
    return {collidesWith(self), false, self.object.get(), ownerId(self), {}};
}

bool BulletPhysics::sweep(const ColliderSlot& self, Vector3 from, Vector3 to, SweepHit& hit) {
    return queries_.sweep(moverFilter(self), *self.shape, from, to, hit);
}

Overlap BulletPhysics::penetration(const ColliderSlot& self, Vector3 center) {
    return queries_.penetration(moverFilter(self), *self.object, center);
}

bool BulletPhysics::raycastExcluding(const ColliderSlot& self, Vector3 origin, Vector3 direction,
                                     float maxDistance, RaycastHit& hit) {
    return queries_.raycast(moverFilter(self), origin, direction, hit, maxDistance);
}

void BulletPhysics::place(ColliderSlot& slot, Vector3 position, platform::Quaternion rotation) {
    const btTransform pose = toBullet(position, rotation);
    slot.object->setWorldTransform(pose);
    slot.object->setInterpolationWorldTransform(pose);
    // Refreshes the broadphase bounds at once, so queries made before the next step find the
    // object at its new pose.
    world_->updateSingleAabb(slot.object.get());
}

// ---- The components' side

void BulletPhysics::updateCollider(ColliderHandle collider) {
    // The handle is followed without a check, here and in the functions below, so it has to belong
    // to a component that is still simulated.
    rebuildCollider(*slotFor(collider)->collider);
}

void BulletPhysics::destroyCollider(ColliderHandle collider) {
    removeCollider(*slotFor(collider)->collider);
}

Rigidbody* BulletPhysics::colliderBody(ColliderHandle collider) const {
    const ColliderSlot& slot = *slotFor(collider);
    return slot.body ? slot.body->rigidbody : nullptr;
}

BulletPhysics::ControllerMove BulletPhysics::moveController(
    ColliderHandle controller, Vector3 displacement, std::vector<platform::ControllerColliderHit>& hits) {
    ColliderSlot& slot = *slotFor(controller);
    // The cast is unchecked: the handle must be that of a character controller.
    auto& mover = static_cast<platform::CharacterController&>(*slot.collider);
    platform::Transform& t = mover.transform();
    // The sweep works on the shape's centre, not the transform's position. With an offset of (0,
    // 1, 0) and a position of (2, 0, 0) it starts at (2, 1, 0); ending at (3, 1, 0) puts the
    // transform at (3, 0, 0).
    const Vector3 offset = t.rotation() * ShapeBuilder::offset(mover);
    ControllerMove moved;
    moved.start = t.position() + offset;
    CharacterMover sweeps(*this, mover, slot, hits);
    moved.flags = sweeps.move(displacement, moved.start, mover.isGrounded());
    moved.end = sweeps.position();
    place(slot, moved.end, t.rotation());
    t.setPosition(moved.end - offset);
    // Read after setPosition, so the version recorded as seen includes this function's own write.
    slot.seenVersion = t.version();
    return moved;
}

void BulletPhysics::updateBody(BodyHandle body) {
    rebuildCompound(*slotFor(body));
}

void BulletPhysics::destroyBody(BodyHandle body) {
    removeBody(*slotFor(body)->rigidbody);
}

Vector3 BulletPhysics::bodyVelocity(BodyHandle body) const {
    return fromBullet(slotFor(body)->body->getLinearVelocity());
}

void BulletPhysics::setBodyVelocity(BodyHandle body, Vector3 velocity) {
    btRigidBody& simulated = *slotFor(body)->body;
    simulated.setLinearVelocity(toBullet(velocity));
    // Setting a velocity does not wake a sleeping body, which would otherwise stay where it is.
    simulated.activate(true);
}

Vector3 BulletPhysics::bodyAngularVelocity(BodyHandle body) const {
    return fromBullet(slotFor(body)->body->getAngularVelocity());
}

void BulletPhysics::setBodyAngularVelocity(BodyHandle body, Vector3 velocity) {
    btRigidBody& simulated = *slotFor(body)->body;
    simulated.setAngularVelocity(toBullet(velocity));
    simulated.activate(true);
}

Vector3 BulletPhysics::bodyPosition(BodyHandle body) const {
    // Bullet's own origin is the centre of mass, so the position has to come from objectPose.
    return fromBullet(slotFor(body)->objectPose().getOrigin());
}

platform::Quaternion BulletPhysics::bodyRotation(BodyHandle body) const {
    return fromBullet(slotFor(body)->objectPose().getRotation());
}

// Returns null for a kinematic body, which forces do not move, and wakes a dynamic one so that the
// push takes effect.
btRigidBody* BulletPhysics::pushable(BodyHandle handle) {
    btRigidBody* body = slotFor(handle)->body.get();
    if (body->isKinematicObject()) return nullptr;
    body->activate(true);
    return body;
}

void BulletPhysics::addBodyForce(BodyHandle handle, Vector3 force, ForceMode mode) {
    btRigidBody* body = pushable(handle);
    if (!body) return;
    const btVector3 f = toBullet(force);
    // Force and Acceleration act over the next step, the other two at once. A push of 10 on a mass
    // of 2 with a step of 0.02 adds a speed of 0.1 as Force, 0.2 as Acceleration, 5 as Impulse and
    // 10 as VelocityChange.
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(f * slotFor(handle)->rigidbody->mass());
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f);
            break;
    }
}

void BulletPhysics::addBodyForceAtPosition(BodyHandle handle, Vector3 force, Vector3 worldPosition,
                                           ForceMode mode) {
    btRigidBody* body = pushable(handle);
    if (!body) return;
    const float mass = slotFor(handle)->rigidbody->mass();
    const btVector3 f = toBullet(force);
    // Bullet wants the point as an offset from the centre of mass, in world axes.
    const btVector3 arm = toBullet(worldPosition) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * mass, arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // The mass cancels for the centre, whose velocity changes by f; the spin still depends
            // on the arm and the inertia.
            body->applyImpulse(f * mass, arm);
            break;
    }
}

void BulletPhysics::addBodyTorque(BodyHandle handle, Vector3 torque, ForceMode mode) {
    btRigidBody* body = pushable(handle);
    if (!body) return;
    const btVector3 t = toBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Turns an angular acceleration into a torque by the world-space inertia. Bullet keeps
            // the inverse, so it is inverted back.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity bypasses Bullet's angular factor, so it is applied by hand;
            // with frozen rotation it is zero and the torque does nothing.
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
}

void BulletPhysics::moveKinematicBody(BodyHandle body, Vector3 position) {
    BodySlot& slot = *slotFor(body);
    btTransform pose = slot.objectPose();
    pose.setOrigin(toBullet(position));
    // The world transform alone moves ahead and the interpolation transform stays behind, so
    // Bullet can derive a velocity for the step. simulatedPose converts from the object's pose to
    // the centre-of-mass frame.
    slot.body->setWorldTransform(slot.simulatedPose(pose));
    sync_.targeted(slot);
}

void BulletPhysics::turnKinematicBody(BodyHandle body, platform::Quaternion rotation) {
    BodySlot& slot = *slotFor(body);
    // Starts from the body's present pose, so just the rotation is replaced.
    btTransform pose = slot.objectPose();
    pose.setRotation(toBullet(rotation));
    slot.body->setWorldTransform(slot.simulatedPose(pose));
    sync_.targeted(slot);
}

bool BulletPhysics::bodySleeping(BodyHandle body) const {
    return !slotFor(body)->body->isActive();
}

void BulletPhysics::wakeBody(BodyHandle body) {
    slotFor(body)->body->activate(true);
}

void BulletPhysics::updateJoint(JointHandle joint) {
    rebuildJoint(*slotFor(joint)->joint);
}

void BulletPhysics::destroyJoint(JointHandle joint) {
    removeJoint(*slotFor(joint)->joint);
}

float BulletPhysics::hingeAngle(JointHandle joint) const {
    // The cast also gives null while the constraint has not been built, so such a joint reads 0,
    // as other kinds do. Radians become degrees: half of pi reads 90.
    auto* hinge = dynamic_cast<btHingeConstraint*>(slotFor(joint)->constraint.get());
    return hinge ? hinge->getHingeAngle() * 180.0f / SIMD_PI : 0.0f;
}

// ---- The step

void BulletPhysics::syncTransforms() {
    sync_.toSimulation();
}

void BulletPhysics::step(float deltaSeconds) {
    // Transforms come in before joints are built, so that constraints start from the current
    // poses.
    sync_.toSimulation();
    buildJoints();
    // Kept because the solver is about to change the velocities.
    for (auto& b : bodies_) b->velocityBeforeStep = fromBullet(b->body->getLinearVelocity());
    // Hinges are braced for this step's length alone and released right after it.
    for (auto& j : joints_)
        if (j->constraint && j->constraint->getConstraintType() == HINGE_CONSTRAINT_TYPE)
            hingeStops_.brace(static_cast<btHingeConstraint&>(*j->constraint), deltaSeconds);
    // With zero substeps Bullet takes one step of exactly deltaSeconds instead of cutting the time
    // into fixed pieces.
    world_->stepSimulation(deltaSeconds, 0);
    hingeStops_.release();
    sync_.fromSimulation();
    // Delivered last, after the results of the step have been taken out of the simulation.
    contacts_.deliver();
}

}  // namespace skraal::engine
