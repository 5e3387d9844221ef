// The transform sync reads bones' world poses through a cache shared down each chain: its answers must be
// the transforms' own to the bit, however deep, turned and scaled the chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/WorldPoses.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

struct Chain {
    const char* what;
    int depth;
    Vector3 scale;
    Vector3 turn;  // each link's, in degrees
};

// A chain of `depth` links, each offset, turned and scaled from the one above.
std::vector<Transform*> makeChain(platform::World& world, const Chain& chain) {
    std::vector<Transform*> links;
    Transform* parent = nullptr;
    for (int i = 0; i < chain.depth; ++i) {
        Transform& t = world.createObject("Link " + std::to_string(i), parent).transform();
        t.setLocalPosition({0.3f * static_cast<float>(i) + 0.1f, 0.7f, -0.2f});
        t.setLocalRotation(Quaternion::euler(chain.turn * static_cast<float>(i + 1)));
        t.setLocalScale(chain.scale);
        links.push_back(&t);
        parent = &t;
    }
    return links;
}

void expectSameBits(Vector3 cached, Vector3 own, const std::string& where) {
    EXPECT_EQ(cached.x, own.x) << where;
    EXPECT_EQ(cached.y, own.y) << where;
    EXPECT_EQ(cached.z, own.z) << where;
}

TEST(WorldPoses, EveryLinkOfAChainReadsAsItsTransformDoes) {
    const Chain chains[] = {
        {"a lone transform", 1, {1, 1, 1}, {0, 30, 0}},
        {"a skeleton's limb", 6, {1, 1, 1}, {10, 25, -5}},
        {"scaled links", 5, {1.5f, 0.5f, 2}, {33, -12, 71}},
        {"a chain longer than the table's first size", 90, {1, 1, 1}, {1, 2, 3}},
    };
    for (const Chain& chain : chains) {
        TestContext ctx;
        const std::vector<Transform*> links = makeChain(ctx.world(), chain);
        engine::WorldPoses poses;
        // Leaf first, so its ancestors are filled in on the way, then each link again from the cache.
        for (int pass = 0; pass < 2; ++pass)
            for (auto it = links.rbegin(); it != links.rend(); ++it) {
                const std::string where = std::string(chain.what) + ", " + (*it)->gameObject().name();
                expectSameBits(poses.position(**it), (*it)->position(), where);
                const Quaternion cached = poses.rotation(**it), own = (*it)->rotation();
                EXPECT_TRUE(cached.x == own.x && cached.y == own.y && cached.z == own.z && cached.w == own.w)
                    << where;
            }
    }
}

TEST(WorldPoses, AfterClearingAMovedParentIsReadAnew) {
    TestContext ctx;
    const std::vector<Transform*> links = makeChain(ctx.world(), {"limb", 3, {1, 1, 1}, {0, 40, 0}});
    engine::WorldPoses poses;
    const Vector3 before = poses.position(*links.back());
    links.front()->setPosition({5, 0, 0});
    poses.clear();
    expectSameBits(poses.position(*links.back()), links.back()->position(), "leaf after its root moved");
    EXPECT_NE(poses.position(*links.back()).x, before.x);
}

}  // namespace
}  // namespace skraal::test
