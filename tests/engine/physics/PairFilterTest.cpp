// Which colliders the broadphase pairs: a pair that the layer matrix or a collider's own excluded layers
// rule out is never made (not merely left unreported), colliders of different layers and masks still
// meet, and a layer pair the matrix lets meet again pairs and reports at the next step.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BulletPhysics.h"
#include "engine/physics/SimulationSlots.h"
#include "platform/Layers.h"
#include "platform/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

constexpr int kLimbLayer = 8;
constexpr int kOtherLayer = 9;

// A zombie's sensor: a ten-metre trigger sphere on a kinematic body of its own at the origin, and a limb:
// a kinematic capsule that walks from well outside the sensor to its centre.
class PairFilterTest : public ::testing::Test {
  public:
    void SetUp() override {
        platform::World& w = ctx.world();
        sensor = &w.createObject("Sensor");
        sensor->setLayer(kOtherLayer);
        sensor->addComponent<platform::Rigidbody>().setIsKinematic(true);
        sensorCollider = &sensor->addComponent<platform::SphereCollider>();
        sensorCollider->setIsTrigger(true);
        sensorCollider->setRadius(10);
        sensorLog = &sensor->addComponent<ReportLog>();
        limb = &w.createObject("Limb");
        limb->transform().setPosition({-30, 0, 0});
        limb->addComponent<platform::Rigidbody>().setIsKinematic(true);
        limbCollider = &limb->addComponent<platform::CapsuleCollider>();
    }

    void step(int count = 1) { ctx.frames(count, platform::Time::kFixedStep); }
    // Whether Bullet's pair cache holds a pair of the two colliders.
    bool paired(const platform::Collider& a, const platform::Collider& b) {
        const btBroadphasePairArray& pairs = static_cast<engine::BulletPhysics&>(ctx.world().physics())
                                                 .bulletWorld()
                                                 .getPairCache()
                                                 ->getOverlappingPairArray();
        auto colliderOf = [](const btBroadphaseProxy* proxy) {
            const engine::ColliderSlot* slot =
                engine::slotOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject), 0);
            return slot ? slot->collider : nullptr;
        };
        for (int i = 0; i < pairs.size(); ++i) {
            const platform::Collider* first = colliderOf(pairs[i].m_pProxy0);
            const platform::Collider* second = colliderOf(pairs[i].m_pProxy1);
            if ((first == &a && second == &b) || (first == &b && second == &a)) return true;
        }
        return false;
    }
    // Walks the limb into the sensor; true when any step on the way held a pair of the two.
    bool pairedOnTheWayIn() {
        bool any = false;
        for (float x = -30; x <= 0; x += 0.5f) {
            limb->transform().setPosition({x, 0, 0});
            step();
            any = any || paired(*sensorCollider, *limbCollider);
        }
        return any;
    }

    TestContext ctx;
    platform::GameObject* sensor = nullptr;
    platform::GameObject* limb = nullptr;
    platform::SphereCollider* sensorCollider = nullptr;
    platform::CapsuleCollider* limbCollider = nullptr;
    ReportLog* sensorLog = nullptr;
};

TEST_F(PairFilterTest, ALimbNeverPairsWithASensorThatLeavesItsLayerOut) {
    struct Case {
        const char* what;
        int limbLayer;
        int sensorExcludes;
        bool pairs;
    };
    const Case cases[] = {
        {"the sensor leaves the limb's layer out", kLimbLayer, platform::layers::maskOf(kLimbLayer), false},
        {"the sensor leaves another layer out", kLimbLayer, platform::layers::maskOf(kOtherLayer), true},
        {"the sensor leaves nothing out", kLimbLayer, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        limb->setLayer(c.limbLayer);
        sensorCollider->setExcludeLayers({c.sensorExcludes});
        limb->transform().setPosition({-30, 0, 0});
        step();
        sensorLog->lines.clear();
        EXPECT_EQ(pairedOnTheWayIn(), c.pairs);
        EXPECT_EQ(!sensorLog->lines.empty(), c.pairs);
    }
}

TEST_F(PairFilterTest, ALayerPairTheMatrixIgnoresIsNeverPairedUntilItMeetsAgain) {
    limb->setLayer(kLimbLayer);
    ctx.world().physics().ignoreLayerCollision(kLimbLayer, kOtherLayer);
    EXPECT_FALSE(pairedOnTheWayIn());
    step(3);
    EXPECT_FALSE(paired(*sensorCollider, *limbCollider));
    EXPECT_TRUE(sensorLog->lines.empty());
    // Let meet again while they overlap: the pair is made and reported at the next step.
    ctx.world().physics().ignoreLayerCollision(kLimbLayer, kOtherLayer, false);
    step();
    EXPECT_TRUE(paired(*sensorCollider, *limbCollider));
    EXPECT_EQ(sensorLog->lines, std::vector<std::string>{"enter Limb"});
}

// Colliders of different layers or masks sit in different trees of the broadphase; they still meet
// whichever of them moves, and whichever of them is made while they overlap.
TEST_F(PairFilterTest, CollidersOfDifferentKindsMeetWhicheverMovesOrArrives) {
    struct Case {
        const char* what;
        int limbLayer;
        int sensorExcludes;
    };
    const Case cases[] = {
        {"same layer, nothing left out", kOtherLayer, 0},
        {"different layers", kLimbLayer, 0},
        {"the sensor leaves a third layer out", kLimbLayer, platform::layers::maskOf(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        limb->setLayer(c.limbLayer);
        sensorCollider->setExcludeLayers({c.sensorExcludes});
        sensor->transform().setPosition({});
        limb->transform().setPosition({-30, 0, 0});
        step();
        EXPECT_FALSE(paired(*sensorCollider, *limbCollider));
        // The limb walks in.
        EXPECT_TRUE(pairedOnTheWayIn());
        // The sensor walks away and back.
        sensor->transform().setPosition({40, 0, 0});
        step(12);
        EXPECT_FALSE(paired(*sensorCollider, *limbCollider));
        sensor->transform().setPosition({2, 0, 0});
        step();
        EXPECT_TRUE(paired(*sensorCollider, *limbCollider));
        // A new trigger volume made over the standing limb.
        platform::GameObject& arriving = ctx.world().createObject("Arriving");
        auto& arrivingCollider = arriving.addComponent<platform::SphereCollider>();
        arrivingCollider.setIsTrigger(true);
        arrivingCollider.setExcludeLayers({c.sensorExcludes});
        // Paired as it joins, before any step moves either.
        EXPECT_TRUE(paired(arrivingCollider, *limbCollider));
        ctx.world().destroy(arriving);
        step();
    }
}

}  // namespace
}  // namespace skraal::test
