/*
 * Answers ray casts, sphere casts, sweeps and overlap tests against the Bullet world. Each query
 * wraps a copy of its QueryFilter in a callback: Bullet first asks needsCollision, where admits
 * judges the whole object, then hands over contacts one by one, where part picks the collider and
 * checks its layer and the ignore list. Casts keep hits as fractions of their length, and the
 * query turns these into distances. The hit argument is written only when a query returns true.
 */
#include "engine/physics/PhysicsQueries.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/SimulationSlots.h"
#include "platform/Layers.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::engine {

using platform::Collider;
using platform::RaycastHit;
using platform::Vector3;

bool QueryFilter::admits(const btBroadphaseProxy& proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    // An excludeOwner of zero leaves nobody out, so objects whose second index is zero are not
    // dropped by accident.
    if (o == exclude || (excludeOwner && o->getUserIndex2() == excludeOwner)) return false;
    if (!hitTriggers && (o->getUserIndex() & kTriggerBit)) return false;
    // The group is that of the whole object, so this is only a first sieve: with group bits 0110
    // and layerMask 0100 a body passes, yet part still refuses its child whose layer mask is 0010.
    if ((o->getBroadphaseHandle()->m_collisionFilterGroup & layerMask) == 0) return false;
    // A body with only some of its colliders ignored must pass here, as the others can still be
    // hit; part drops the ignored ones.
    return ignore.empty() || !ignoresAll(*o);
}

ColliderSlot* QueryFilter::part(const btCollisionObject& object, int child) const {
    ColliderSlot* s = slotOf(object, child);
    return s && (platform::layers::maskOf(s->layer) & layerMask) && !ignores(*s) ? s : nullptr;
}

bool QueryFilter::ignores(const ColliderSlot& slot) const {
    return std::find(ignore.begin(), ignore.end(), slot.collider) != ignore.end();
}

bool QueryFilter::ignoresAll(const btCollisionObject& object) const {
    // The body bit tells which slot type the user pointer holds, so it must be read before either
    // cast.
    if (!(object.getUserIndex() & kBodyBit))
        return ignores(*static_cast<const ColliderSlot*>(object.getUserPointer()));
    const auto& parts = static_cast<const BodySlot*>(object.getUserPointer())->parts;
    // all_of is true for an empty list, so without the first test a body with no parts would count
    // as ignored.
    return !parts.empty() &&
           std::all_of(parts.begin(), parts.end(), [this](const ColliderSlot* p) { return ignores(*p); });
}

namespace {

// Casts longer than this are cut (Bullet works in single precision).
constexpr float kMaxCastDistance = 1.0e5f;

// Shapes inside a body's compound report their child index in the shape info.
int childOf(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info) {
    // For an object that is not a body the same field may number a mesh's triangle, so it must not
    // be taken for a child index.
    return (object.getUserIndex() & kBodyBit) && info ? info->m_triangleIndex : 0;
}

btVector3 worldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
    // Only the rotation is applied: a normal is a direction and must not pick up the object's
    // position.
    return inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
}

// A ray crossing a collider the filter admits; a ray that starts inside a collider does not hit it.
struct RayContact {
    ColliderSlot* slot = nullptr;
    btVector3 normal;
};

RayContact contactOf(const QueryFilter& filter, const btCollisionWorld::LocalRayResult& r,
                     bool normalInWorldSpace) {
    if (r.m_hitFraction <= 0) return {};
    const btCollisionObject& o = *r.m_collisionObject;
    ColliderSlot* s = filter.part(o, childOf(o, r.m_localShapeInfo));
    if (!s) return {};
    return {s, worldNormal(o, r.m_hitNormalLocal, normalInWorldSpace)};
}

struct ClosestRay final : btCollisionWorld::RayResultCallback {
    explicit ClosestRay(const QueryFilter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.admits(*proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const RayContact c = contactOf(filter, r, normalInWorldSpace);
        // Returning the old fraction leaves the ray's reach as it was, so a refused collider does
        // not hide one behind it.
        if (!c.slot) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        closest = c;
        // The smaller fraction shortens the ray, and Bullet then passes over anything farther
        // away.
        return r.m_hitFraction;
    }
    QueryFilter filter;
    RayContact closest;
};

struct AllRay final : btCollisionWorld::RayResultCallback {
    struct Found {
        RayContact contact;
        float fraction;
    };
    explicit AllRay(const QueryFilter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.admits(*proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const RayContact c = contactOf(filter, r, normalInWorldSpace);
        if (!c.slot) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        found.push_back({c, r.m_hitFraction});
        // The fraction is never lowered, so colliders behind this one are still reported.
        return m_closestHitFraction;
    }
    QueryFilter filter;
    std::vector<Found> found;
};

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    ClosestSweep(const QueryFilter& f, const btVector3& travel, bool keepOverlaps)
        : filter(f), motion(travel), keepStartingContacts(keepOverlaps) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.admits(*proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject& o = *r.m_hitCollisionObject;
        const btVector3 n = worldNormal(o, r.m_hitNormalLocal, normalInWorldSpace);
        // Surfaces the shape moves away from or along do not stop it.
        if (n.dot(motion) >= -1e-3f * motion.length()) return m_closestHitFraction;
        // At fraction 0 the shape touches already: sphereCast passes over such a collider, while
        // sweep reports it at distance 0 if the motion leads into it.
        if (r.m_hitFraction <= 0 && !keepStartingContacts) return m_closestHitFraction;
        ColliderSlot* s = filter.part(o, childOf(o, r.m_localShapeInfo));
        if (!s) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        slot = s;
        normal = n;
        // For a sweep Bullet gives this point in world space, despite the field's name, so it
        // needs no transform.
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
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.admits(*proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are near but still apart; their distance is positive.
        if (cp.getDistance() > 0) return 0;
        // Bullet may put the probe on either side of the pair, so the other object, its child
        // index, the normal and the point are all chosen by this flag.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject& other = *(probeFirst ? w1 : w0)->getCollisionObject();
        ColliderSlot* s =
            filter.part(other, (other.getUserIndex() & kBodyBit) ? (probeFirst ? index1 : index0) : 0);
        if (!s) return 0;
        // One collider can give several contact points but is listed once.
        if (std::find(slots.begin(), slots.end(), s) == slots.end()) slots.push_back(s);
        // deepest starts at 0, so a contact at exactly 0 is listed but gives no push; of -0.02 and
        // -0.05 the second wins.
        if (cp.getDistance() < deepest) {
            deepest = cp.getDistance();
            // The normal points from the second object to the first; turn it to push the probe out.
            pushOut = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            onOther = probeFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        }
        return 0;
    }
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<ColliderSlot*> slots;
    btScalar deepest = 0;
    btVector3 pushOut{0, 0, 0};
    btVector3 onOther{0, 0, 0};
};

RaycastHit makeHit(const ColliderSlot& slot, Vector3 point, Vector3 normal, float distance) {
    Collider* c = slot.collider;
    platform::Rigidbody* body = slot.body ? slot.body->rigidbody : nullptr;
    // The transform is the body's when the collider has one, so a hit on a child collider leads to
    // the object that moves.
    return {point, normal.normalized(), distance, c, body, body ? &body->transform() : &c->transform()};
}

// The cast's unit direction and length, or false for a cast that cannot hit anything.
bool castLine(Vector3 direction, float maxDistance, Vector3& unit, float& length) {
    unit = direction.normalized();
    // An infinite distance becomes 100000, which keeps the end point finite. Zero, negative and
    // NaN distances fail the length test below.
    length = std::min(maxDistance, kMaxCastDistance);
    return unit.sqrMagnitude() != 0 && length > 0;
}

}  // namespace

bool PhysicsQueries::raycast(const QueryFilter& filter, Vector3 origin, Vector3 direction, RaycastHit& hit,
                             float maxDistance) const {
    Vector3 dir;
    float length;
    if (!castLine(direction, maxDistance, dir, length)) return false;
    ClosestRay cb(filter);
    world_.rayTest(toBullet(origin), toBullet(origin + dir * length), cb);
    if (!cb.closest.slot) return false;
    // The fraction is of the cut length, not of maxDistance: 0.25 of a ray 40 long is 10.
    const float distance = cb.m_closestHitFraction * length;
    hit = makeHit(*cb.closest.slot, origin + dir * distance, fromBullet(cb.closest.normal), distance);
    return true;
}

std::vector<RaycastHit> PhysicsQueries::raycastAll(const QueryFilter& filter, Vector3 origin,
                                                   Vector3 direction, float maxDistance) const {
    std::vector<RaycastHit> hits;
    Vector3 dir;
    float length;
    if (!castLine(direction, maxDistance, dir, length)) return hits;
    AllRay cb(filter);
    world_.rayTest(toBullet(origin), toBullet(origin + dir * length), cb);
    // Nearest first; a mesh crossed twice counts once, at its nearest point.
    std::stable_sort(cb.found.begin(), cb.found.end(),
                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const AllRay::Found& f : cb.found) {
        Collider* collider = f.contact.slot->collider;
        // Because the list is sorted, the first hit kept for a collider is its nearest: A at 0.6,
        // B at 0.2 and A at 0.3 give B, then A at 0.3. Two colliders of one body remain two hits.
        if (std::any_of(hits.begin(), hits.end(),
                        [&](const RaycastHit& h) { return h.collider == collider; }))
            continue;
        const float distance = f.fraction * length;
        hits.push_back(
            makeHit(*f.contact.slot, origin + dir * distance, fromBullet(f.contact.normal), distance));
    }
    return hits;
}

bool PhysicsQueries::sphereCast(const QueryFilter& filter, Vector3 origin, float radius, Vector3 direction,
                                RaycastHit& hit, float maxDistance) const {
    Vector3 dir;
    float length;
    // Negating the comparison refuses a NaN radius along with zero and negative ones.
    if (!castLine(direction, maxDistance, dir, length) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    const btVector3 travel = toBullet(dir * length);
    ClosestSweep cb(filter, travel, false);
    const btTransform from(btQuaternion::getIdentity(), toBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), toBullet(origin) + travel);
    world_.convexSweepTest(&sphere, from, to, cb);
    if (!cb.slot) return false;
    // This is how far the sphere's centre travels, while the hit's point lies on the surface
    // touched, so the two differ by more than rounding.
    const float distance = cb.m_closestHitFraction * length;
    hit = makeHit(*cb.slot, fromBullet(cb.point), fromBullet(cb.normal), distance);
    return true;
}

std::vector<Collider*> PhysicsQueries::overlapSphere(const QueryFilter& filter, Vector3 center,
                                                     float radius) const {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest needs just its shape and transform, and
    // both objects last until the call is over.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    Touching cb(filter, &probe);
    world_.contactTest(&probe, cb);
    for (ColliderSlot* s : cb.slots) out.push_back(s->collider);
    // Ordering by instance id makes the result independent of the order in which Bullet visits the
    // contacts.
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->instanceId() < b->instanceId(); });
    return out;
}

bool PhysicsQueries::sweep(const QueryFilter& filter, const btCollisionShape& convex, Vector3 from,
                           Vector3 to, SweepHit& hit) const {
    ClosestSweep cb(filter, toBullet(to - from), true);
    const btTransform a(btQuaternion::getIdentity(), toBullet(from));
    const btTransform b(btQuaternion::getIdentity(), toBullet(to));
    // The cast is unchecked, so the caller must pass a convex shape. Its rotation is the identity
    // at both ends.
    world_.convexSweepTest(static_cast<const btConvexShape*>(&convex), a, b, cb);
    if (!cb.slot) return false;
    hit.distance = cb.m_closestHitFraction * (to - from).magnitude();
    hit.point = fromBullet(cb.point);
    hit.normal = fromBullet(cb.normal).normalized();
    hit.collider = cb.slot->collider;
    return true;
}

Overlap PhysicsQueries::penetration(const QueryFilter& filter, btCollisionObject& probe,
                                    Vector3 center) const {
    // The caller's probe is moved and stays at center afterwards.
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    Touching cb(filter, &probe);
    world_.contactTest(&probe, cb);
    // Mere touching counts as no overlap. Otherwise only the deepest contact is returned, with its
    // depth made positive (-0.05 becomes 0.05), so pushing the probe out by it may leave shallower
    // overlaps with other colliders.
    if (!(cb.deepest < 0)) return {};
    return {-cb.deepest, fromBullet(cb.pushOut).normalized(), fromBullet(cb.onOther)};
}

}  // namespace skraal::engine
