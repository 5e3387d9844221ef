/*
 * Instantiates the gate prototype twice and checks that each copy is a working gate of its own.
 * First the joints' references are compared, then the world is stepped to show that the leaves
 * hang, and last the second post is moved to show which leaf follows. Both leaves are measured
 * each time, so one tied to the wrong post shows up.
 */
#include <gtest/gtest.h>

#include "platform/Asset.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// content/templates/Gate.json: a kinematic post with a gate leaf hinged on it.
TEST(InstantiateBodies, CopiedGateIsHingedOnItsOwnPost) {
    TestContext ctx{{SKRAAL_TEST_DATA "/content"}};
    platform::GameObject* gate = ctx.context().assets().prototype("Gate");
    ASSERT_NE(gate, nullptr);
    platform::GameObject& first = ctx.world().instantiate(*gate, {0, 1, 0}, {});
    platform::GameObject& second =
        ctx.world().instantiate(*gate, {5, 1, 3}, platform::Quaternion::euler(0, 90, 0));
    for (platform::GameObject* copy : {&first, &second}) {
        auto* leaf = &copy->transform().child(0)->gameObject();
        auto* hinge = leaf->getComponent<platform::HingeJoint>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(hinge->connectedBody().get(), copy->getComponent<platform::Rigidbody>());
        EXPECT_TRUE(hinge->useLimits());
        EXPECT_EQ(hinge->limits().max, 90);
    }
    ctx.frames(50, platform::Time::kFixedStep);
    // Each leaf hangs on its own post: gravity does not take it away.
    EXPECT_LT((first.transform().child(0)->position() - Vector3{0.7f, 1, 0}).magnitude(), 0.05f);
    // Turned 90 degrees about y, the leaf's offset of 0.7 along x becomes 0.7 along -z: 3 - 0.7 =
    // 2.3.
    EXPECT_LT((second.transform().child(0)->position() - Vector3{5, 1, 2.3f}).magnitude(), 0.05f);

    // Carrying one post carries only its leaf.
    auto* post = second.getComponent<platform::Rigidbody>();
    for (int i = 1; i <= 50; ++i) {
        // 50 steps of 0.02 carry the post from z = 3 to 4, and its leaf from 2.3 to 3.3.
        post->movePosition({5, 1, 3 + 0.02f * static_cast<float>(i)});
        ctx.frames(1, platform::Time::kFixedStep);
    }
    EXPECT_LT((second.transform().child(0)->position() - Vector3{5, 1, 3.3f}).magnitude(), 0.05f);
    EXPECT_LT((first.transform().child(0)->position() - Vector3{0.7f, 1, 0}).magnitude(), 0.05f);
    EXPECT_TRUE(ctx.log().records().empty());
}

}  // namespace
}  // namespace skraal::test
