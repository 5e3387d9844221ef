// Each collider keeps the behaviours its reports go to; these cases change an object's components or
// its body while an overlap lasts and check that the reports follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/CharacterController.h"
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

// Walks a character controller into the corner of two walls every step.
class CornerWalker final : public platform::Behaviour {
  public:
    void fixedUpdate() override {
        if (auto* c = getComponent<platform::CharacterController>(); c && c->enabled())
            c->move(platform::Vector3{1, -1, 1} * platform::Time::kFixedStep);
    }
};

// Writes the name of every surface a controller's move touched; may switch the controller off at the
// first one.
class HitLog final : public platform::Behaviour {
  public:
    std::vector<std::string> hits;
    // Counted outside too, so a test can tell what a destroyed receiver heard.
    std::size_t* heard = nullptr;
    bool disablesController = false;
    void onControllerColliderHit(const platform::ControllerColliderHit& hit) override {
        hits.push_back(hit.collider->name());
        if (heard) ++*heard;
        if (disablesController) hit.controller->setEnabled(false);
    }
};

// A controller standing in a corner of two walls on a floor, pressing into it: each move touches all three.
class ControllerHitsTest : public ::testing::Test {
  public:
    void SetUp() override {
        platform::World& w = ctx.world();
        makeBox(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        makeBox(w, "WallX", {0.9f, 1, 0}, {1, 2, 4});
        makeBox(w, "WallZ", {0, 1, 0.9f}, {4, 2, 1});
        walker = &w.createObject("Walker");
        walker->transform().setPosition({0, 0.55f, 0});
        auto& c = walker->addComponent<platform::CharacterController>();
        c.setRadius(0.3f);
        c.setHeight(1.0f);
        walker->addComponent<CornerWalker>();
    }
    void step(int count = 1) { ctx.frames(count, platform::Time::kFixedStep); }

    TestContext ctx;
    platform::GameObject* walker = nullptr;
};

TEST_F(ControllerHitsTest, ReceiversFollowTheControllersComponentsBetweenMoves) {
    auto& first = walker->addComponent<HitLog>();
    step(2);
    ASSERT_FALSE(first.hits.empty());
    const std::size_t firstBefore = first.hits.size();
    auto& later = walker->addComponent<HitLog>();
    step(2);
    EXPECT_GT(first.hits.size(), firstBefore);
    EXPECT_FALSE(later.hits.empty()) << "a behaviour added after earlier moves hears the later hits";
    std::size_t firstHeard = 0;
    first.heard = &firstHeard;
    ctx.world().destroy(first);
    step(1);  // gone at the end of this frame
    const std::size_t firstAfter = firstHeard;
    const std::size_t laterAfter = later.hits.size();
    step(2);
    EXPECT_EQ(firstHeard, firstAfter);
    EXPECT_GT(later.hits.size(), laterAfter);
}

TEST_F(ControllerHitsTest, AReceiverThatDisablesTheControllerStillHearsTheRestOfThatMove) {
    step(2);
    auto& quitter = walker->addComponent<HitLog>();
    quitter.disablesController = true;
    auto& listener = walker->addComponent<HitLog>();
    step(1);
    ASSERT_GE(listener.hits.size(), 2u) << "the corner gives a move more than one hit";
    EXPECT_EQ(quitter.hits, listener.hits);
    const std::vector<std::string> heard = listener.hits;
    step(2);
    EXPECT_EQ(listener.hits, heard) << "a disabled controller moves no more";
}

}  // namespace
}  // namespace skraal::test
