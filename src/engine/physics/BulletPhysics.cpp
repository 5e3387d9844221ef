#include "engine/physics/BulletPhysics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/BulletMath.h"
#include "engine/physics/JointBuilder.h"
#include "engine/physics/ShapeBuilder.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::engine {

using platform::Collider;
using platform::QueryTriggerInteraction;
using platform::RaycastHit;
using platform::Rigidbody;
using platform::Vector3;

namespace {

// Casts longer than this are cut (Bullet works in single precision).
constexpr float kMaxCastDistance = 1.0e5f;

int layerBit(int layer) {
    return platform::layers::maskOf(layer);
}

int childOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    return (object->getUserIndex() & kBodyBit) && info ? info->m_triangleIndex : 0;
}

ColliderSlot* slotOf(const btCollisionObject* object, int child) {
    if (!(object->getUserIndex() & kBodyBit)) return static_cast<ColliderSlot*>(object->getUserPointer());
    auto* body = static_cast<BodySlot*>(object->getUserPointer());
    if (body->parts.empty()) return nullptr;
    return body->parts[child >= 0 && static_cast<std::size_t>(child) < body->parts.size() ? child : 0];
}

btTransform colliderPose(const Collider& c) {
    const platform::Transform& t = c.transform();
    const platform::Quaternion r = t.rotation();
    return toBullet(t.position() + r * ShapeBuilder::offset(c), r);
}

btTransform bodyPose(const Rigidbody& rb) {
    return toBullet(rb.transform().position(), rb.transform().rotation());
}

bool isOwnObjectKind(const Collider& c) {
    return c.isTrigger() || dynamic_cast<const platform::MeshCollider*>(&c) ||
           dynamic_cast<const platform::CharacterController*>(&c);
}

float dampingOf(float drag) {
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

// Which colliders a query considers.
struct QueryFilter {
    int layerMask = 0;
    bool hitTriggers = true;
    const btCollisionObject* exclude = nullptr;
    // Colliders of this owner (a body, or a lone collider) are skipped; 0 skips none.
    int excludeOwner = 0;

    bool admits(const btCollisionObject* o) const {
        if (o == exclude || (excludeOwner && o->getUserIndex2() == excludeOwner)) return false;
        if (!hitTriggers && (o->getUserIndex() & kTriggerBit)) return false;
        return (o->getBroadphaseHandle()->m_collisionFilterGroup & layerMask) != 0;
    }
    // A body's proxy carries the layers of all its parts; the part itself decides.
    ColliderSlot* part(const btCollisionObject* o, int child) const {
        ColliderSlot* s = slotOf(o, child);
        return s && (layerBit(s->layer) & layerMask) ? s : nullptr;
    }
};

struct ClosestRay final : btCollisionWorld::RayResultCallback {
    explicit ClosestRay(const QueryFilter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.admits(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A ray that starts inside a collider does not hit it.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        ColliderSlot* s = filter.part(r.m_collisionObject, childOf(r.m_collisionObject, r.m_localShapeInfo));
        if (!s) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        slot = s;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    QueryFilter filter;
    ColliderSlot* slot = nullptr;
    btVector3 normal;
};

struct AllRay final : btCollisionWorld::RayResultCallback {
    struct Found {
        ColliderSlot* slot;
        float fraction;
        btVector3 normal;
    };
    AllRay(const QueryFilter& f, std::vector<Found>& out) : filter(f), found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.admits(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        ColliderSlot* s = filter.part(r.m_collisionObject, childOf(r.m_collisionObject, r.m_localShapeInfo));
        if (!s) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        found.push_back({s, r.m_hitFraction, n});
        return m_closestHitFraction;
    }
    QueryFilter filter;
    std::vector<Found>& found;
};

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    ClosestSweep(const QueryFilter& f, const btVector3& travel, bool keepOverlaps)
        : filter(f), motion(travel), keepStartingContacts(keepOverlaps) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.admits(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the shape moves away from or along do not stop it.
        if (n.dot(motion) >= -1e-3f * motion.length()) return m_closestHitFraction;
        if (r.m_hitFraction <= 0 && !keepStartingContacts) return m_closestHitFraction;
        ColliderSlot* s =
            filter.part(r.m_hitCollisionObject, childOf(r.m_hitCollisionObject, r.m_localShapeInfo));
        if (!s) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        slot = s;
        normal = n;
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
    QueryFilter filter;
    btVector3 motion;
    bool keepStartingContacts;
    ColliderSlot* slot = nullptr;
    btVector3 normal;
    btVector3 point;
};

// Everything a probe object touches, with the deepest contact.
struct Touching final : btCollisionWorld::ContactResultCallback {
    Touching(const QueryFilter& f, const btCollisionObject* probeObject) : filter(f), probe(probeObject) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.admits(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderSlot* s =
            filter.part(other, (other->getUserIndex() & kBodyBit) ? (probeFirst ? index1 : index0) : 0);
        if (!s) return 0;
        if (std::find(slots.begin(), slots.end(), s) == slots.end()) slots.push_back(s);
        if (cp.getDistance() < deepest) {
            deepest = cp.getDistance();
            // The normal points from the second object to the first; turn it to push the probe out.
            pushOut = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<ColliderSlot*> slots;
    btScalar deepest = 0;
    btVector3 pushOut{0, 0, 0};
};

// Only pairs that can report or respond: layers that collide, something that moves, not two colliders
// of one body, and either a trigger or a body the simulation moves.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int bits = a->getUserIndex() | b->getUserIndex();
        return (bits & kMovingBit) && (bits & (kTriggerBit | kDynamicBit)) &&
               a->getUserIndex2() != b->getUserIndex2();
    }
};

}  // namespace

BulletPhysics::BulletPhysics(platform::World& world)
    : game_(world),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      pairFilter_(std::make_unique<PairFilter>()) {
    collisionMasks_.fill(platform::layers::kEverything);
    world_->setGravity(btVector3(0, -9.81f, 0));
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Scenery only moves when game code moves it, and then we update it ourselves.
    world_->setForceUpdateAllAabbs(false);
    world.addFrameHook(platform::FrameSlot::PhysicsStep, [this](float dt) { step(dt); });
}

BulletPhysics::~BulletPhysics() {
    for (auto& j : joints_)
        if (j->constraint) world_->removeConstraint(j->constraint.get());
    for (auto& b : bodies_) world_->removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c->object) world_->removeCollisionObject(c->object.get());
}

BulletPhysics& BulletPhysics::of(const platform::Component& component) {
    auto* physics = dynamic_cast<BulletPhysics*>(&component.world().physics());
    if (!physics) throw std::logic_error("the physics service is not the Bullet one");
    return *physics;
}

// ---- Queries

namespace {
RaycastHit makeHit(ColliderSlot& slot, Vector3 point, Vector3 normal, float distance) {
    Collider* c = slot.collider;
    Rigidbody* body = slot.body ? slot.body->rigidbody : nullptr;
    return {point, normal.normalized(), distance, c, body, body ? &body->transform() : &c->transform()};
}
}  // namespace

bool BulletPhysics::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                            int layerMask, QueryTriggerInteraction triggers) {
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, kMaxCastDistance);
    if (dir.sqrMagnitude() == 0 || !(length > 0)) return false;
    const btVector3 from = toBullet(origin), to = toBullet(origin + dir * length);
    ClosestRay cb({layerMask, resolveTriggers(triggers)});
    world_->rayTest(from, to, cb);
    if (!cb.slot) return false;
    const float distance = cb.m_closestHitFraction * length;
    hit = makeHit(*cb.slot, origin + dir * distance, fromBullet(cb.normal), distance);
    return true;
}

std::vector<RaycastHit> BulletPhysics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, kMaxCastDistance);
    if (dir.sqrMagnitude() == 0 || !(length > 0)) return hits;
    std::vector<AllRay::Found> found;
    AllRay cb({layerMask, resolveTriggers(triggers)}, found);
    world_->rayTest(toBullet(origin), toBullet(origin + dir * length), cb);
    // Nearest first; a mesh crossed twice counts once, at its nearest point.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& f : found) {
        if (std::any_of(hits.begin(), hits.end(),
                        [&](const RaycastHit& h) { return h.collider == f.slot->collider; }))
            continue;
        const float distance = f.fraction * length;
        hits.push_back(makeHit(*f.slot, origin + dir * distance, fromBullet(f.normal), distance));
    }
    return hits;
}

bool BulletPhysics::sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, kMaxCastDistance);
    if (dir.sqrMagnitude() == 0 || !(length > 0) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    const btVector3 travel = toBullet(dir * length);
    ClosestSweep cb({layerMask, resolveTriggers(triggers)}, travel, false);
    const btTransform from(btQuaternion::getIdentity(), toBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), toBullet(origin) + travel);
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.slot) return false;
    const float distance = cb.m_closestHitFraction * length;
    hit = makeHit(*cb.slot, fromBullet(cb.point), fromBullet(cb.normal), distance);
    return true;
}

std::vector<Collider*> BulletPhysics::overlapSphere(Vector3 center, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    Touching cb({layerMask, resolveTriggers(triggers)}, &probe);
    world_->contactTest(&probe, cb);
    for (ColliderSlot* s : cb.slots) out.push_back(s->collider);
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->instanceId() < b->instanceId(); });
    return out;
}

void BulletPhysics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
    if (getIgnoreLayerCollision(layerA, layerB) == ignore) return;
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
        if (c->object) updateFilter(*c->object, c->layer);
    for (auto& b : bodies_) rebuildCompound(*b);
}

bool BulletPhysics::getIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
    return (collisionMasks_[static_cast<std::size_t>(layerA)] & layerBit(layerB)) == 0;
}

Vector3 BulletPhysics::gravity() const {
    return fromBullet(world_->getGravity());
}

void BulletPhysics::setGravity(Vector3 gravity) {
    world_->setGravity(toBullet(gravity));
    for (auto& b : bodies_) applyBodySettings(*b->rigidbody);
}

// ---- Colliders

BodySlot* BulletPhysics::owningBody(const Collider& collider) const {
    for (const platform::Transform* t = &collider.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
            if (rb->slot_) return rb->slot_;
    return nullptr;
}

int BulletPhysics::ownerId(const ColliderSlot& slot) const {
    return slot.body ? slot.body->rigidbody->instanceId() : slot.collider->instanceId();
}

void BulletPhysics::updateFilter(btCollisionObject& object, int layer) {
    world_->removeCollisionObject(&object);
    world_->addCollisionObject(&object, layerBit(layer), collisionMasks_[static_cast<std::size_t>(layer)]);
}

void BulletPhysics::addCollider(Collider& collider) {
    if (collider.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->layer = collider.gameObject().layer();
    std::string error;
    if (!ShapeBuilder::build(*slot, error)) {
        game_.log().error("the collider of \"" + collider.gameObject().path() + "\" " + error, &collider);
        return;
    }
    collider.slot_ = slot.get();
    slot->body = owningBody(collider);
    placeCollider(*slot);
    colliders_.push_back(std::move(slot));
}

void BulletPhysics::placeCollider(ColliderSlot& slot) {
    Collider& c = *slot.collider;
    slot.seenVersion = c.transform().version();
    slot.seenParent = c.transform().parent();
    slot.layer = c.gameObject().layer();
    if (slot.body && !isOwnObjectKind(c)) {
        slot.body->parts.push_back(&slot);
        rebuildCompound(*slot.body);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(slot.shape.get());
    object->setUserPointer(&slot);
    const bool moving = slot.body || dynamic_cast<const platform::CharacterController*>(&c);
    object->setUserIndex((c.isTrigger() ? kTriggerBit : 0) | (moving ? kMovingBit : 0));
    object->setUserIndex2(ownerId(slot));
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Triggers and movers must keep being tested against bodies that sleep.
    if (moving || c.isTrigger()) object->setActivationState(DISABLE_DEACTIVATION);
    const btTransform pose = colliderPose(c);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    world_->addCollisionObject(object.get(), layerBit(slot.layer),
                               collisionMasks_[static_cast<std::size_t>(slot.layer)]);
    slot.object = std::move(object);
}

namespace {
// Bodies asleep on something that goes would otherwise hang in the air.
struct WakeSleepers final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        if (auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)))
            if (!body->isStaticOrKinematicObject()) body->activate(true);
        return true;
    }
};
}  // namespace

void BulletPhysics::wakeAround(const btCollisionObject& object) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    WakeSleepers wake;
    broadphase_->aabbTest(low - margin, high + margin, wake);
}

void BulletPhysics::unplaceCollider(ColliderSlot& slot) {
    if (slot.object) {
        wakeAround(*slot.object);
        world_->removeCollisionObject(slot.object.get());
        slot.object.reset();
    } else if (slot.body) {
        wakeAround(*slot.body->body);
        std::erase(slot.body->parts, &slot);
        rebuildCompound(*slot.body);
    }
    slot.childIndex = -1;
}

void BulletPhysics::removeCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot || slot->removing) return;
    slot->removing = true;
    // Exits first, while the collider still knows its body.
    reports_.colliderRemoved(collider);
    const platform::InstanceId id = collider.instanceId();
    std::erase_if(touching_, [id](std::uint64_t key) {
        return static_cast<platform::InstanceId>(key >> 32) == id ||
               static_cast<platform::InstanceId>(key & 0xffffffffu) == id;
    });
    unplaceCollider(*slot);
    collider.slot_ = nullptr;
    std::erase_if(colliders_, [slot](const std::unique_ptr<ColliderSlot>& s) { return s.get() == slot; });
}

void BulletPhysics::rebuildCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot || slot->removing) return;
    unplaceCollider(*slot);
    std::string error;
    if (!ShapeBuilder::build(*slot, error)) {
        game_.log().error("the collider of \"" + collider.gameObject().path() + "\" " + error, &collider);
        removeCollider(collider);
        return;
    }
    placeCollider(*slot);
}

// ---- Bodies

void BulletPhysics::rebuildCompound(BodySlot& slot) {
    btRigidBody& body = *slot.body;
    if (body.isInWorld()) world_->removeRigidBody(&body);
    btCompoundShape& compound = *slot.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    const Rigidbody& rb = *slot.rigidbody;
    const btTransform toObject = bodyPose(rb).inverse();
    // The body is on its parts' layers and collides with what all of them collide with.
    const auto bodyLayer = static_cast<std::size_t>(rb.gameObject().layer());
    int group = slot.parts.empty() ? layerBit(rb.gameObject().layer()) : 0;
    int mask = slot.parts.empty() ? collisionMasks_[bodyLayer] : platform::layers::kEverything;
    for (std::size_t i = 0; i < slot.parts.size(); ++i) {
        ColliderSlot& part = *slot.parts[i];
        part.childIndex = static_cast<int>(i);
        compound.addChildShape(toObject * colliderPose(*part.collider), part.shape.get());
        group |= layerBit(part.layer);
        mask &= collisionMasks_[static_cast<std::size_t>(part.layer)];
    }
    const bool dynamic = !rb.isKinematic();
    const float mass = dynamic ? std::max(rb.mass(), 1e-4f) : 0.0f;
    btVector3 inertia = btVector3(1, 1, 1) * (0.1f * mass);
    placeMassFrame(slot, dynamic ? mass : 1.0f, inertia);
    body.setMassProps(mass, dynamic ? inertia : btVector3(0, 0, 0));
    body.updateInertiaTensor();
    // Slow bodies keep moving; they sleep only when all but still.
    body.setSleepingThresholds(0.1f, 0.1f);
    if (rb.freezeRotation()) body.setAngularVelocity(btVector3(0, 0, 0));
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setUserIndex(kBodyBit | kMovingBit | (dynamic ? kDynamicBit : 0));
    body.setFlags(rb.useGravity() ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                  : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setDamping(dampingOf(rb.drag()), dampingOf(rb.angularDrag()));
    body.setAngularFactor(rb.freezeRotation() ? 0.0f : 1.0f);
    if (dynamic) {
        btVector3 low, high;
        compound.getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        const float smallest = slot.parts.empty() ? 0.0f : std::min({size.x(), size.y(), size.z()});
        // Fast small things (a thrown item) are swept so they do not pass through thin walls.
        body.setCcdMotionThreshold(0.5f * smallest);
        body.setCcdSweptSphereRadius(0.4f * smallest);
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    } else {
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    world_->addRigidBody(&body, group, mask);
    // Set after joining: joining gives every body the world's gravity.
    body.setGravity(rb.useGravity() ? world_->getGravity() : btVector3(0, 0, 0));
}

void BulletPhysics::placeMassFrame(BodySlot& slot, float mass, btVector3& inertia) {
    btCompoundShape& compound = *slot.compound;
    btTransform principal = btTransform::getIdentity();
    const int count = compound.getNumChildShapes();
    if (count > 0) {
        std::vector<btScalar> masses;
        float volume = 0;
        for (int i = 0; i < count; ++i) {
            masses.push_back(std::max(ShapeBuilder::volume(*compound.getChildShape(i)), 1e-9f));
            volume += masses.back();
        }
        for (btScalar& m : masses) m *= mass / volume;
        compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        const btTransform toPrincipal = principal.inverse();
        for (int i = 0; i < count; ++i)
            compound.updateChildTransform(i, toPrincipal * compound.getChildTransform(i), false);
        compound.recalculateLocalAabb();
    }
    // The object stays where it is while the simulated frame moves to the new centre.
    const btTransform shift = slot.massFrame().inverse() * principal;
    slot.massCenter = fromBullet(principal.getOrigin());
    slot.massAxes = fromBullet(principal.getRotation());
    btRigidBody& body = *slot.body;
    body.setWorldTransform(body.getWorldTransform() * shift);
    body.setInterpolationWorldTransform(body.getInterpolationWorldTransform() * shift);
}

void BulletPhysics::addBody(Rigidbody& rb) {
    if (rb.slot_) return;
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &rb;
    slot->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot->compound.get());
    slot->body = std::make_unique<btRigidBody>(info);
    slot->body->setUserPointer(slot.get());
    slot->body->setUserIndex2(rb.instanceId());
    const btTransform pose = bodyPose(rb);
    slot->body->setWorldTransform(pose);
    slot->body->setInterpolationWorldTransform(pose);
    slot->seenVersion = rb.transform().version();
    for (const platform::Transform* t = rb.transform().parent(); t; t = t->parent()) ++slot->depth;
    rb.slot_ = slot.get();
    BodySlot& added = *slot;
    auto at =
        std::upper_bound(bodies_.begin(), bodies_.end(), added.depth,
                         [](int depth, const std::unique_ptr<BodySlot>& b) { return depth < b->depth; });
    bodies_.insert(at, std::move(slot));
    rebuildCompound(added);
    added.body->setLinearVelocity(toBullet(rb.velocity_));
    added.body->setAngularVelocity(toBullet(rb.angularVelocity_));
    relocateBelow(rb);
    jointsPending_ = true;
}

void BulletPhysics::relocateBelow(Rigidbody& rb) {
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>()) {
        ColliderSlot* slot = c->slot_;
        if (!slot) continue;
        BodySlot* owner = owningBody(*c);
        if (owner == slot->body) continue;
        unplaceCollider(*slot);
        slot->body = owner;
        placeCollider(*slot);
    }
}

void BulletPhysics::removeBody(Rigidbody& rb) {
    BodySlot* slot = rb.slot_;
    if (!slot) return;
    dropJointsOf(*slot);
    rb.velocity_ = fromBullet(slot->body->getLinearVelocity());
    rb.angularVelocity_ = fromBullet(slot->body->getAngularVelocity());
    world_->removeRigidBody(slot->body.get());
    rb.slot_ = nullptr;
    slot->parts.clear();
    for (auto& c : colliders_) {
        if (c->body != slot) continue;
        if (c->object) world_->removeCollisionObject(c->object.get());
        c->object.reset();
        c->body = owningBody(*c->collider);
        placeCollider(*c);
    }
    std::erase_if(bodies_, [slot](const std::unique_ptr<BodySlot>& b) { return b.get() == slot; });
}

void BulletPhysics::applyBodySettings(Rigidbody& rb) {
    if (rb.slot_) rebuildCompound(*rb.slot_);
}

// ---- Joints

void BulletPhysics::addJoint(platform::Joint& joint) {
    if (joint.slot_) return;
    auto slot = std::make_unique<JointSlot>();
    slot->joint = &joint;
    joint.slot_ = slot.get();
    joints_.push_back(std::move(slot));
    jointsPending_ = true;
}

void BulletPhysics::removeJoint(platform::Joint& joint) {
    JointSlot* slot = joint.slot_;
    if (!slot) return;
    if (slot->constraint) world_->removeConstraint(slot->constraint.get());
    joint.slot_ = nullptr;
    std::erase_if(joints_, [slot](const std::unique_ptr<JointSlot>& j) { return j.get() == slot; });
}

void BulletPhysics::rebuildJoint(platform::Joint& joint) {
    JointSlot* slot = joint.slot_;
    if (!slot) return;
    if (slot->constraint) world_->removeConstraint(slot->constraint.get());
    slot->constraint.reset();
    jointsPending_ = true;
}

void BulletPhysics::dropJointsOf(BodySlot& body) {
    for (auto& j : joints_) {
        if (j->constraint && (j->bodyA == &body || j->bodyB == &body)) {
            world_->removeConstraint(j->constraint.get());
            j->constraint.reset();
            jointsPending_ = true;
        }
    }
}

void BulletPhysics::buildJoints() {
    if (!jointsPending_) return;
    jointsPending_ = false;
    for (auto& j : joints_) {
        if (j->constraint) continue;
        Rigidbody* own = j->joint->getComponent<Rigidbody>();
        Rigidbody* other = j->joint->connectedBody();
        if (!own || !own->slot_ || (other && !other->slot_)) continue;
        j->bodyA = own->slot_;
        j->bodyB = other ? other->slot_ : nullptr;
        j->constraint = JointBuilder::build(*j->joint, *j->bodyA, j->bodyB);
        world_->addConstraint(j->constraint.get(), !j->joint->enableCollision());
    }
}

// ---- The character mover's queries

bool BulletPhysics::sweep(const ColliderSlot& self, Vector3 from, Vector3 to, SweepHit& hit) {
    const btVector3 travel = toBullet(to - from);
    QueryFilter filter{collisionMasks_[static_cast<std::size_t>(self.layer)], false, self.object.get(),
                       ownerId(self)};
    ClosestSweep cb(filter, travel, true);
    const btTransform a(btQuaternion::getIdentity(), toBullet(from));
    const btTransform b(btQuaternion::getIdentity(), toBullet(to));
    world_->convexSweepTest(static_cast<const btConvexShape*>(self.shape.get()), a, b, cb);
    if (!cb.slot) return false;
    hit.distance = cb.m_closestHitFraction * (to - from).magnitude();
    hit.point = fromBullet(cb.point);
    hit.normal = fromBullet(cb.normal).normalized();
    hit.collider = cb.slot->collider;
    return true;
}

Vector3 BulletPhysics::penetration(const ColliderSlot& self, Vector3 center) {
    btCollisionObject& probe = *self.object;
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    QueryFilter filter{collisionMasks_[static_cast<std::size_t>(self.layer)], false, &probe, ownerId(self)};
    Touching cb(filter, &probe);
    world_->contactTest(&probe, cb);
    return fromBullet(cb.pushOut) * -cb.deepest;
}

bool BulletPhysics::raycastExcluding(const ColliderSlot& self, Vector3 origin, Vector3 direction,
                                     float maxDistance, RaycastHit& hit) {
    const Vector3 dir = direction.normalized();
    ClosestRay cb(
        {collisionMasks_[static_cast<std::size_t>(self.layer)], false, self.object.get(), ownerId(self)});
    world_->rayTest(toBullet(origin), toBullet(origin + dir * maxDistance), cb);
    if (!cb.slot) return false;
    const float distance = cb.m_closestHitFraction * maxDistance;
    hit = makeHit(*cb.slot, origin + dir * distance, fromBullet(cb.normal), distance);
    return true;
}

void BulletPhysics::place(ColliderSlot& slot, Vector3 position, platform::Quaternion rotation) {
    const btTransform pose = toBullet(position, rotation);
    slot.object->setWorldTransform(pose);
    slot.object->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(slot.object.get());
}

// ---- The step

void BulletPhysics::syncBodies() {
    for (auto& b : bodies_) {
        const platform::Transform& t = b->rigidbody->transform();
        if (t.version() == b->seenVersion) continue;
        b->seenVersion = t.version();
        const btTransform pose = b->simulatedPose(bodyPose(*b->rigidbody));
        btRigidBody& body = *b->body;
        body.setWorldTransform(pose);
        // A kinematic body travels to its new pose during the step; a dynamic one is placed there.
        if (!body.isKinematicObject()) {
            body.setInterpolationWorldTransform(pose);
            body.updateInertiaTensor();
            body.activate(true);
        }
        world_->updateSingleAabb(&body);
    }
}

void BulletPhysics::syncColliders() {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderSlot& s = *colliders_[i];
        const platform::Transform& t = s.collider->transform();
        const bool moved = t.version() != s.seenVersion;
        if (!moved && s.collider->gameObject().layer() == s.layer) continue;
        if (t.parent() != s.seenParent) {
            unplaceCollider(s);
            s.body = owningBody(*s.collider);
            placeCollider(s);
            continue;
        }
        if (t.lossyScale() != s.builtScale || s.collider->gameObject().layer() != s.layer) {
            rebuildCollider(*s.collider);
            continue;
        }
        s.seenVersion = t.version();
        if (s.object) {
            const btTransform pose = colliderPose(*s.collider);
            s.object->setWorldTransform(pose);
            s.object->setInterpolationWorldTransform(pose);
            world_->updateSingleAabb(s.object.get());
        } else if (s.body && &t != &s.body->rigidbody->transform()) {
            // A part below its body moved relative to it.
            const btTransform local =
                s.body->simulatedPose(bodyPose(*s.body->rigidbody)).inverse() * colliderPose(*s.collider);
            s.body->compound->updateChildTransform(s.childIndex, local, true);
        }
    }
}

void BulletPhysics::syncTransforms() {
    syncBodies();
    syncColliders();
}

void BulletPhysics::writeBack() {
    for (auto& b : bodies_) {
        btRigidBody& body = *b->body;
        const bool simulated = !body.isKinematicObject() && body.isActive();
        if (!simulated && !b->hasKinematicTarget) continue;
        b->hasKinematicTarget = false;
        const btTransform pose = b->objectPose();
        b->rigidbody->transform().setPositionAndRotation(fromBullet(pose.getOrigin()),
                                                         fromBullet(pose.getRotation()));
    }
    // After all writes: a parent's write also moves its children.
    for (auto& b : bodies_) {
        b->seenVersion = b->rigidbody->transform().version();
        for (ColliderSlot* part : b->parts) part->seenVersion = part->collider->transform().version();
    }
}

namespace {
Vector3 velocityOf(const ColliderSlot& s) {
    if (s.body) return s.body->velocityBeforeStep;
    if (auto* mover = dynamic_cast<const platform::CharacterController*>(s.collider))
        return mover->velocity();
    return {};
}

platform::Collision describe(ColliderSlot& other, Vector3 relativeVelocity) {
    platform::Collision c;
    c.collider = other.collider;
    c.rigidbody = other.body ? other.body->rigidbody : nullptr;
    c.gameObject = &other.collider->gameObject();
    c.transform = c.rigidbody ? &c.rigidbody->transform() : &other.collider->transform();
    c.relativeVelocity = relativeVelocity;
    return c;
}
}  // namespace

void BulletPhysics::collectReports() {
    struct Started {
        platform::Collision forA;
        platform::Collision forB;
        Collider* a;
        Collider* b;
    };
    std::vector<Started> started;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int contacts = m->getNumContacts();
        if (contacts == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        const btManifoldPoint& first = m->getContactPoint(0);
        ColliderSlot* a = slotOf(oa, first.m_index0);
        ColliderSlot* b = slotOf(ob, first.m_index1);
        if (!a || !b) continue;
        if ((oa->getUserIndex() | ob->getUserIndex()) & kTriggerBit) {
            for (int j = 0; j < contacts; ++j)
                if (m->getContactPoint(j).getDistance() < 0) {
                    reports_.found(*a->collider, *b->collider);
                    break;
                }
            continue;
        }
        const std::uint64_t key = TriggerReports::key(*a->collider, *b->collider);
        touchingFound_.push_back(key);
        if (std::binary_search(touching_.begin(), touching_.end(), key)) continue;
        const Vector3 va = velocityOf(*a), vb = velocityOf(*b);
        Started s{describe(*b, vb - va), describe(*a, va - vb), a->collider, b->collider};
        for (int j = 0; j < contacts; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            const Vector3 point = fromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            const Vector3 towardsA = fromBullet(p.m_normalWorldOnB);
            s.forA.contacts.push_back({point, towardsA, a->collider, b->collider, p.getDistance()});
            s.forB.contacts.push_back({point, -towardsA, b->collider, a->collider, p.getDistance()});
        }
        started.push_back(std::move(s));
    }
    std::sort(touchingFound_.begin(), touchingFound_.end());
    touchingFound_.erase(std::unique(touchingFound_.begin(), touchingFound_.end()), touchingFound_.end());
    touching_.swap(touchingFound_);
    touchingFound_.clear();

    reports_.deliver();
    for (const Started& s : started) {
        // A receiver may have taken either collider out of the simulation.
        if (!s.a->slot_ || !s.b->slot_) continue;
        PhysicsMessages::collision(*s.a, s.forA);
        if (s.b->slot_) PhysicsMessages::collision(*s.b, s.forB);
    }
}

void BulletPhysics::step(float deltaSeconds) {
    syncBodies();
    syncColliders();
    buildJoints();
    for (auto& b : bodies_) b->velocityBeforeStep = fromBullet(b->body->getLinearVelocity());
    world_->stepSimulation(deltaSeconds, 0);
    writeBack();
    collectReports();
}

}  // namespace skraal::engine
