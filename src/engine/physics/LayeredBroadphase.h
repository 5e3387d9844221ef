#pragma once
// The broadphase: one Bullet tree pair (btDbvtBroadphase) per kind of collider, a kind being the layers
// it is on and the layers it meets, all adding to one pair cache. A collider that moves looks only into
// the kinds it can pair with, so a zombie's limb never walks through the neighbours' ten-metre sensor
// boxes that leave its layer out, and a sensor never walks through the limbs. Every pair is still
// offered to the pair cache's filter, as in a single tree.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

#include <memory>
#include <vector>

class btDbvtBroadphase;
class btHashedOverlappingPairCache;
struct btDbvtProxy;

namespace skraal::engine {

class LayeredBroadphase final : public btBroadphaseInterface {
  public:
    LayeredBroadphase();
    ~LayeredBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override;
    const btOverlappingPairCache* getOverlappingPairCache() const override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override {}

  private:
    struct Kind {
        int group;
        int mask;
        std::unique_ptr<btDbvtBroadphase> trees;
        // Whether some other kind can pair with this one: if none, a move looks no further than its trees.
        bool meetsOthers = false;
    };
    static bool canPair(const Kind& a, const Kind& b) { return (a.mask & b.group) && (b.mask & a.group); }
    Kind& kindFor(int group, int mask);
    Kind& kindOf(const btBroadphaseProxy& proxy);
    // Offers the pairs of `proxy` with the colliders of every other kind it can pair with.
    void meetOtherKinds(btDbvtProxy& proxy, const Kind& own);

    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    std::vector<Kind> kinds_;
    // Unique ids run over all kinds, so the pair cache tells every pair apart.
    int lastId_ = 0;
};

}  // namespace skraal::engine
