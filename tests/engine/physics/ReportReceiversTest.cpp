// Each collider keeps the behaviours its reports go to; these cases change an object's components or
// its body while an overlap lasts and check that the reports follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Adds a ReportLog to its own object on the first report it hears.
class AddsALog final : public platform::Behaviour {
  public:
    ReportLog* added = nullptr;
    void onTriggerEnter(platform::Collider&) override {
        if (!added) added = &gameObject().addComponent<ReportLog>();
    }
};

// A trigger volume at the origin and a ball on a kinematic body inside it from the first step.
class ReportReceiversTest : public ::testing::Test {
  public:
    void SetUp() override {
        platform::World& w = ctx.world();
        volume = &makeBox(w, "Volume", {}, {2, 2, 2});
        volume->getComponent<platform::Collider>()->setIsTrigger(true);
        body = &w.createObject("Body");
        body->addComponent<platform::Rigidbody>().setIsKinematic(true);
        ball = &w.createObject("Ball", &body->transform());
        ball->addComponent<platform::SphereCollider>().setRadius(0.25f);
    }
    void step(int count = 1) { ctx.frames(count, platform::Time::kFixedStep); }

    TestContext ctx;
    platform::GameObject* volume = nullptr;
    platform::GameObject* body = nullptr;
    platform::GameObject* ball = nullptr;
};

TEST_F(ReportReceiversTest, ABehaviourAddedDuringAnOverlapHearsTheNextStays) {
    auto& first = volume->addComponent<ReportLog>();
    step(2);
    auto& later = volume->addComponent<ReportLog>();
    step(2);
    EXPECT_EQ(first.lines, (std::vector<std::string>{"enter Ball", "stay Ball", "stay Ball", "stay Ball"}));
    EXPECT_EQ(later.lines, (std::vector<std::string>{"stay Ball", "stay Ball"}));
}

TEST_F(ReportReceiversTest, ABehaviourAddedByAReceiverHearsTheSameReport) {
    auto& adder = volume->addComponent<AddsALog>();
    step(2);
    ASSERT_NE(adder.added, nullptr);
    EXPECT_EQ(adder.added->lines, (std::vector<std::string>{"enter Ball", "stay Ball"}));
}

TEST_F(ReportReceiversTest, ADestroyedBehaviourHearsNothingMoreAndTheOthersStillDo) {
    auto& going = volume->addComponent<ReportLog>();
    auto& staying = volume->addComponent<ReportLog>();
    step(1);
    ctx.world().destroy(going);
    step(1);  // gone at the end of this frame
    auto& added = volume->addComponent<ReportLog>();
    step(1);
    EXPECT_EQ(staying.lines, (std::vector<std::string>{"enter Ball", "stay Ball", "stay Ball"}));
    EXPECT_EQ(added.lines, (std::vector<std::string>{"stay Ball"}));
}

TEST_F(ReportReceiversTest, AColliderMovedToAnotherBodyReportsToThatBodysObject) {
    auto& firstBodyLog = body->addComponent<ReportLog>();
    platform::GameObject& other = ctx.world().createObject("OtherBody");
    other.addComponent<platform::Rigidbody>().setIsKinematic(true);
    auto& otherBodyLog = other.addComponent<ReportLog>();
    step(1);
    ball->transform().setParent(&other.transform());
    step(1);
    ASSERT_FALSE(firstBodyLog.lines.empty());
    EXPECT_EQ(firstBodyLog.lines.front(), "enter Volume");
    for (std::size_t i = 1; i < firstBodyLog.lines.size(); ++i)
        EXPECT_NE(firstBodyLog.lines[i], "stay Volume") << "the first body still hears its old collider";
    EXPECT_FALSE(otherBodyLog.lines.empty());
}

}  // namespace
}  // namespace skraal::test
