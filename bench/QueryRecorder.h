#pragma once
// Writes down what a Bullet world asks of its broadphase: each step (one pair update per step), each ray,
// each swept shape (with its extent) and each overlap test (with its box). Every physics query ends in
// one of these, whoever makes it, so the record is the frame's physics work as Bullet sees it. It sits
// in front of the world's own broadphase and hands every call on unchanged.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace skraal::bench {

struct BroadphaseCall {
    // Frame marks the end of a frame; the one who runs the frames writes it.
    enum class Kind { Step, Ray, Sweep, Overlap, Frame } kind;
    btVector3 from;
    btVector3 to;
    // A sweep's shape extent around its centre; an overlap's box.
    btVector3 low;
    btVector3 high;
};

class QueryRecorder final : public btBroadphaseInterface {
  public:
    QueryRecorder(btCollisionWorld& world, std::vector<BroadphaseCall>& calls)
        : world_(world), inner_(*world.getBroadphase()), calls_(calls) {
        world_.setBroadphase(this);
    }
    ~QueryRecorder() override { world_.setBroadphase(&inner_); }
    QueryRecorder(const QueryRecorder&) = delete;
    QueryRecorder& operator=(const QueryRecorder&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& low, const btVector3& high, int shapeType, void* user,
                                   int group, int mask, btDispatcher* dispatcher) override {
        return inner_.createProxy(low, high, shapeType, user, group, mask, dispatcher);
    }
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        inner_.destroyProxy(proxy, dispatcher);
    }
    void setAabb(btBroadphaseProxy* proxy, const btVector3& low, const btVector3& high,
                 btDispatcher* dispatcher) override {
        inner_.setAabb(proxy, low, high, dispatcher);
    }
    void getAabb(btBroadphaseProxy* proxy, btVector3& low, btVector3& high) const override {
        inner_.getAabb(proxy, low, high);
    }
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& low, const btVector3& high) override {
        const bool swept = !low.isZero() || !high.isZero();
        calls_.push_back(
            {swept ? BroadphaseCall::Kind::Sweep : BroadphaseCall::Kind::Ray, from, to, low, high});
        inner_.rayTest(from, to, callback, low, high);
    }
    void aabbTest(const btVector3& low, const btVector3& high, btBroadphaseAabbCallback& callback) override {
        calls_.push_back({BroadphaseCall::Kind::Overlap, {}, {}, low, high});
        inner_.aabbTest(low, high, callback);
    }
    void calculateOverlappingPairs(btDispatcher* dispatcher) override {
        calls_.push_back({BroadphaseCall::Kind::Step, {}, {}, {}, {}});
        inner_.calculateOverlappingPairs(dispatcher);
    }
    btOverlappingPairCache* getOverlappingPairCache() override { return inner_.getOverlappingPairCache(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override {
        return static_cast<const btBroadphaseInterface&>(inner_).getOverlappingPairCache();
    }
    void getBroadphaseAabb(btVector3& low, btVector3& high) const override {
        inner_.getBroadphaseAabb(low, high);
    }
    void resetPool(btDispatcher* dispatcher) override { inner_.resetPool(dispatcher); }
    void printStats() override { inner_.printStats(); }

  private:
    btCollisionWorld& world_;
    btBroadphaseInterface& inner_;
    std::vector<BroadphaseCall>& calls_;
};

}  // namespace skraal::bench
