/*
 * Sorts colliders into separate Bullet trees by layer group and mask, with all pairs going to the
 * one cache in pairs_. createProxy finds or adds the kind, its trees pair the newcomer within that
 * kind, then meetOtherKinds searches the rest. setAabb repeats that second search only when the
 * leaf's box changed. Later calls find the trees again from the group and mask stored in the
 * proxy.
 */
#include "engine/physics/LayeredBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace skraal::engine {

namespace {

// Offers each collider of a tree that a volume touches as a pair with one proxy, as Bullet's own
// broadphase does within its trees.
struct OfferPairs final : btDbvt::ICollide {
    OfferPairs(btOverlappingPairCache& cache, btDbvtProxy& with) : pairs(cache), proxy(with) {}
    void Process(const btDbvtNode* leaf) override {
        pairs.addOverlappingPair(static_cast<btDbvtProxy*>(leaf->data), &proxy);
    }
    btOverlappingPairCache& pairs;
    btDbvtProxy& proxy;
};

bool sameVolume(const btDbvtVolume& a, const btDbvtVolume& b) {
    return a.Mins() == b.Mins() && a.Maxs() == b.Maxs();
}

}  // namespace

LayeredBroadphase::LayeredBroadphase() : pairs_(std::make_unique<btHashedOverlappingPairCache>()) {}

// kinds_ is declared after pairs_, so the trees are destroyed before the cache they point to.
LayeredBroadphase::~LayeredBroadphase() = default;

// The reference holds only until another kind is added, as kinds_ may then move its elements; the
// trees are on the heap and stay put.
LayeredBroadphase::Kind& LayeredBroadphase::kindFor(int group, int mask) {
    for (Kind& kind : kinds_)
        if (kind.group == group && kind.mask == mask) return kind;
    Kind& added = kinds_.emplace_back(Kind{group, mask, std::make_unique<btDbvtBroadphase>(pairs_.get())});
    // A new kind can give older ones someone to meet, so both sides are marked: group 1 with mask
    // 2 meets group 2 with mask 1, but not group 2 with mask 4.
    for (Kind& other : kinds_)
        if (&other != &added && canPair(added, other)) added.meetsOthers = other.meetsOthers = true;
    return added;
}

// A proxy's layers and mask never change (a new filter is a new proxy), so they name its kind.
LayeredBroadphase::Kind& LayeredBroadphase::kindOf(const btBroadphaseProxy& proxy) {
    return kindFor(proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int shapeType, void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher* dispatcher) {
    Kind& kind = kindFor(collisionFilterGroup, collisionFilterMask);
    // Each tree pair numbers proxies from its own counter, so the shared count goes in before and
    // comes back after: if one kind gave out 1 and 2, the next proxy of another kind gets 3.
    kind.trees->m_gid = lastId_;
    auto* proxy = static_cast<btDbvtProxy*>(kind.trees->createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    lastId_ = kind.trees->m_gid;
    meetOtherKinds(*proxy, kind);
    return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Bullet's removal also takes out the proxy's pairs with other kinds, since they lie in the
    // same cache.
    kindOf(*proxy).trees->destroyProxy(proxy, dispatcher);
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    Kind& kind = kindOf(*proxy);
    if (!kind.meetsOthers) return kind.trees->setAabb(proxy, aabbMin, aabbMax, dispatcher);
    auto& moved = static_cast<btDbvtProxy&>(*proxy);
    // The trees look for new pairs only when the collider's fattened box had to change.
    const btDbvtVolume before = moved.leaf->volume;
    kind.trees->setAabb(proxy, aabbMin, aabbMax, dispatcher);
    if (!sameVolume(before, moved.leaf->volume)) meetOtherKinds(moved, kind);
}

void LayeredBroadphase::meetOtherKinds(btDbvtProxy& proxy, const Kind& own) {
    OfferPairs offer(*pairs_, proxy);
    for (const Kind& other : kinds_) {
        if (&other == &own || !(proxy.m_collisionFilterMask & other.group) ||
            !(other.mask & proxy.m_collisionFilterGroup))
            continue;
        // Both trees of a kind are searched, the moving and the resting colliders, since a mover
        // must also find neighbours at rest. An empty tree has a null root, which collideTV skips.
        for (btDbvt& tree : other.trees->m_sets) tree.collideTV(tree.m_root, proxy.leaf->volume, offer);
    }
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    for (Kind& kind : kinds_) kind.trees->rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    for (Kind& kind : kinds_) kind.trees->aabbTest(aabbMin, aabbMax, callback);
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    for (Kind& kind : kinds_) kind.trees->calculateOverlappingPairs(dispatcher);
}

btOverlappingPairCache* LayeredBroadphase::getOverlappingPairCache() {
    return pairs_.get();
}

const btOverlappingPairCache* LayeredBroadphase::getOverlappingPairCache() const {
    return pairs_.get();
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool first = true;
    for (const Kind& kind : kinds_) {
        btVector3 low, high;
        kind.trees->getBroadphaseAabb(low, high);
        // The first box starts the union, so whatever the caller's vectors held before stays out
        // of it.
        if (first) {
            aabbMin = low;
            aabbMax = high;
            first = false;
        } else {
            aabbMin.setMin(low);
            aabbMax.setMax(high);
        }
    }
    if (first) aabbMin = aabbMax = btVector3(0, 0, 0);
}

void LayeredBroadphase::resetPool(btDispatcher* dispatcher) {
    // lastId_ is kept: createProxy writes it into the trees' counter, so ids go on rising even
    // after that counter starts over.
    for (Kind& kind : kinds_) kind.trees->resetPool(dispatcher);
}

}  // namespace skraal::engine
