// The shipped skinned bodies: the monster of the island, the lurker of the boat stages and the night's
// zombies find all their bones, their skeletons stand where their meshes were bound, and the monster's legs
// walk with the ground it covers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/FigureGait.h"
#include "platform/Navigation.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::SkinnedMeshRenderer;
using platform::Vector3;

TEST(SkinnedBodies, EveryShippedBodyFindsItsBonesWhereItsMeshWasBound) {
    const struct {
        const char* scene;
        std::size_t bodies;  // at least
    } cases[] = {{"GamePlay", 2}, {"GamePlayNight", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        TestContext game;
        game.context().scenes().loadNow(c.scene);
        const auto renderers = game.world().findObjectsOfType<SkinnedMeshRenderer>(true);
        ASSERT_GE(renderers.size(), c.bodies);
        for (const SkinnedMeshRenderer* r : renderers) {
            SCOPED_TRACE(r->gameObject().path());
            ASSERT_TRUE(r->sharedMesh);
            const auto skeleton = r->sharedMesh->skeleton();
            ASSERT_EQ(r->bones.size(), skeleton.size());
            // Each bone hangs from its skeleton parent (the root from the renderer's object) where the mesh
            // was bound; bones may be turned (a posed body), never moved.
            for (std::size_t i = 0; i < skeleton.size(); ++i) {
                const platform::Transform* bone = r->transform().find(r->bones[i]);
                ASSERT_TRUE(bone) << r->bones[i];
                EXPECT_EQ(bone->gameObject().name(), skeleton[i].name);
                const int parent = skeleton[i].parent;
                const platform::Transform* above =
                    parent < 0 ? &r->transform()
                               : r->transform().find(r->bones[static_cast<std::size_t>(parent)]);
                EXPECT_EQ(bone->parent(), above) << r->bones[i];
                const Vector3 rest =
                    skeleton[i].rest -
                    (parent < 0 ? Vector3{} : skeleton[static_cast<std::size_t>(parent)].rest);
                EXPECT_LT(Vector3::distance(bone->localPosition(), rest), 1e-3f)
                    << r->bones[i] << " stands away from where the mesh was bound";
            }
        }
        game.frames(1, platform::Time::kFixedStep);
        for (const SkinnedMeshRenderer* r : renderers) {
            EXPECT_TRUE(r->ready() || !r->isActiveAndEnabled()) << r->gameObject().path();
        }
        for (const auto& record : game.log().records())
            EXPECT_EQ(record.text.find("SkinnedMeshRenderer"), std::string::npos) << record.text;
    }
}

// How far forward (+z of the body) a bone hanging down from its joint points.
float reach(const platform::Transform& bone) {
    return (bone.localRotation() * Vector3{0, -1, 0}).z;
}

TEST(SkinnedBodies, TheMonsterWalksItsLegsAgainstEachOtherOneCyclePerStride) {
    TestContext game;
    game.context().scenes().loadNow("GamePlay");
    platform::GameObject* monster = game.world().find("Skraal");
    ASSERT_TRUE(monster);
    auto* gait = monster->getComponent<Skraal::FigureGait>();
    auto* animator = monster->getComponent<platform::Animator>();
    ASSERT_TRUE(gait && animator);
    const platform::Transform* left = monster->transform().find("Hips/LeftUpperLeg");
    const platform::Transform* right = monster->transform().find("Hips/RightUpperLeg");
    ASSERT_TRUE(left && right);
    float travelled = 0, strides = 0, forward = 0, back = 0;
    int crossings = 0;
    bool walked = false;
    Vector3 last = monster->transform().position();
    float lastLead = 0;
    for (int i = 0; i < 500; ++i) {
        game.frames(1, platform::Time::kFixedStep);
        const Vector3 at = monster->transform().position();
        const float moved = Vector3::distance(at, last);
        travelled += moved;
        strides += moved / gait->stride(moved / platform::Time::kFixedStep);
        last = at;
        walked = walked || animator->getCurrentStateInfo(0).isName("Walk");
        // The left leg leads the right and then trails it: a step of each leg per cycle.
        const float lead = reach(*left) - reach(*right);
        if (lastLead > 0 && lead <= 0) ++crossings;
        lastLead = lead;
        forward = std::max(forward, reach(*left));
        back = std::min(back, reach(*left));
    }
    EXPECT_TRUE(walked);
    EXPECT_GT(travelled, 20.0f);
    EXPECT_GT(forward, 0.25f);
    EXPECT_LT(back, -0.2f);
    EXPECT_NEAR(static_cast<float>(crossings), strides, 1.5f) << "one cycle per stride of ground";
}

// Walking the same ground faster, the monster breaks into its run and plays it at one cycle per run stride.
TEST(SkinnedBodies, AFasterMonsterBreaksIntoItsRunCycle) {
    TestContext game;
    game.context().scenes().loadNow("GamePlay");
    platform::GameObject* monster = game.world().find("Skraal");
    ASSERT_TRUE(monster);
    auto* agent = monster->getComponent<platform::NavMeshAgent>();
    auto* gait = monster->getComponent<Skraal::FigureGait>();
    auto* animator = monster->getComponent<platform::Animator>();
    ASSERT_TRUE(agent && gait && animator);
    agent->speed = 7;
    bool ran = false;
    for (int i = 0; i < 300 && !ran; ++i) {
        game.frames(1, platform::Time::kFixedStep);
        ran = animator->getCurrentStateInfo(0).isName("Run");
    }
    ASSERT_TRUE(ran);
    const float speed = agent->velocity().magnitude();
    EXPECT_GT(speed, gait->runSpeed * 0.75f);
    EXPECT_NEAR(animator->speed, gait->playbackRate(speed), 0.05f);
}

}  // namespace
}  // namespace skraal::test
