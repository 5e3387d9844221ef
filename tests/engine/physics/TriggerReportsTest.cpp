#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Layers.h"
#include "platform/Reflection.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// A trigger volume two units wide at the origin, and a walker: a kinematic body whose sphere collider
// sits on a child object "Foot", so reports reach both the foot and the body's object.
class TriggerReportsTest : public ::testing::Test {
  public:
    void SetUp() override {
        platform::World& w = ctx.world();
        volume = &makeBox(w, "Volume", {}, {2, 2, 2});
        volume->getComponent<platform::Collider>()->setIsTrigger(true);
        volumeLog = &volume->addComponent<ReportLog>();
        walker = &w.createObject("Walker");
        walker->transform().setPosition({-3, 0, 0});
        walker->addComponent<platform::Rigidbody>().setIsKinematic(true);
        walkerLog = &walker->addComponent<ReportLog>();
        platform::GameObject& foot = w.createObject("Foot", &walker->transform());
        foot.addComponent<platform::SphereCollider>().setRadius(0.25f);
        footLog = &foot.addComponent<ReportLog>();
    }

  public:
    void step(int count = 1) { ctx.frames(count, platform::Time::kFixedStep); }
    void walkTo(float x) {
        walker->transform().setPosition({x, 0, 0});
        step();
    }
    // The lines as runs: "enter Foot", "stay Foot x3", "exit Foot".
    static std::vector<std::string> runs(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        int repeat = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ++repeat;
            if (i + 1 < lines.size() && lines[i + 1] == lines[i]) continue;
            out.push_back(repeat > 1 ? lines[i] + " x" + std::to_string(repeat) : lines[i]);
            repeat = 0;
        }
        return out;
    }

    TestContext ctx;
    platform::GameObject* volume = nullptr;
    platform::GameObject* walker = nullptr;
    ReportLog* volumeLog = nullptr;
    ReportLog* walkerLog = nullptr;
    ReportLog* footLog = nullptr;
};

TEST_F(TriggerReportsTest, WalkingThroughEntersStaysEveryStepAndExits) {
    // 0.3 per step from x = -3 to 3: the sphere overlaps the volume while |x| < 1.25, at nine of the steps.
    for (int i = 0; i <= 20; ++i) walkTo(-3.0f + 0.3f * static_cast<float>(i));
    const std::vector<std::string> volumeSide{"enter Foot", "stay Foot x8", "exit Foot"};
    EXPECT_EQ(runs(volumeLog->lines), volumeSide);
    const std::vector<std::string> walkerSide{"enter Volume", "stay Volume x8", "exit Volume"};
    EXPECT_EQ(runs(walkerLog->lines), walkerSide);
    EXPECT_EQ(runs(footLog->lines), walkerSide);
}

TEST_F(TriggerReportsTest, IgnoredLayerPairsReportNothing) {
    walker->transform().child(0)->gameObject().setLayer(8);
    ctx.world().physics().ignoreLayerCollision(8, 0);
    walkTo(0);
    step(3);
    EXPECT_TRUE(volumeLog->lines.empty());
    ctx.world().physics().ignoreLayerCollision(8, 0, false);
    step();
    EXPECT_EQ(volumeLog->lines, std::vector<std::string>{"enter Foot"});
}

// A collider's own excluded layers part it from those layers as an ignored pair would, from either side
// of the pair, and lifting them lets the overlap report again.
TEST_F(TriggerReportsTest, ExcludedLayersOfEitherColliderReportNothing) {
    platform::GameObject& foot = walker->transform().child(0)->gameObject();
    foot.setLayer(8);
    struct Side {
        const char* what;
        platform::Collider* collider;
        int excludedLayer;
    };
    const Side sides[] = {{"the volume excludes the foot", volume->getComponent<platform::Collider>(), 8},
                          {"the foot excludes the volume", foot.getComponent<platform::Collider>(), 0}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.what);
        walkTo(-3);
        volumeLog->lines.clear();
        footLog->lines.clear();
        side.collider->setExcludeLayers({platform::layers::maskOf(side.excludedLayer)});
        walkTo(0);
        step(3);
        EXPECT_TRUE(volumeLog->lines.empty());
        EXPECT_TRUE(footLog->lines.empty());
        side.collider->setExcludeLayers({});
        step();
        EXPECT_EQ(volumeLog->lines, std::vector<std::string>{"enter Foot"});
        EXPECT_EQ(footLog->lines, std::vector<std::string>{"enter Volume"});
    }
}

// A volume that leaves out a layer nobody is on makes a kind of collider of its own in the broadphase;
// made after the walker's kind, it must still be looked into when the walker moves.
TEST_F(TriggerReportsTest, AVolumeOfALaterKindIsMetByAWalkerOfAnEarlierOne) {
    step();
    platform::GameObject& gate = makeBox(ctx.world(), "Gate", {3, 0, 0}, {1, 1, 1});
    auto& trigger = *gate.getComponent<platform::Collider>();
    trigger.setIsTrigger(true);
    trigger.setExcludeLayers({platform::layers::maskOf(20)});
    auto& gateLog = gate.addComponent<ReportLog>();
    step();
    walkTo(3);
    EXPECT_EQ(gateLog.lines, std::vector<std::string>{"enter Foot"});
    EXPECT_EQ(footLog->lines, std::vector<std::string>{"enter Gate"});
}

struct EndCase {
    const char* what;
    std::function<void(TriggerReportsTest&)> end;
    std::vector<std::string> volumeHears;
    std::vector<std::string> walkerHears;
    // Colliders that leave the simulation end their pairs at once; others at the next step.
    bool atOnce = true;
};

TEST_F(TriggerReportsTest, EndingAnOverlapSendsOneExitToTheSidesStillActive) {
    const std::vector<EndCase> cases{
        {"volume collider disabled",
         [](TriggerReportsTest& t) { t.volume->getComponent<platform::Collider>()->setEnabled(false); },
         {"exit Foot"},
         {"exit Volume"}},
        {"volume deactivated",
         [](TriggerReportsTest& t) { t.volume->setActive(false); },
         {},
         {"exit Volume"}},
        {"walker deactivated", [](TriggerReportsTest& t) { t.walker->setActive(false); }, {"exit Foot"}, {}},
        // The foot becomes scenery, which triggers do not see; it no longer reports to the walker's object.
        {"walker's body disabled",
         [](TriggerReportsTest& t) { t.walker->getComponent<platform::Rigidbody>()->setEnabled(false); },
         {"exit Foot"},
         {},
         false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        volume->setActive(true);
        volume->getComponent<platform::Collider>()->setEnabled(true);
        walker->setActive(true);
        walker->getComponent<platform::Rigidbody>()->setEnabled(true);
        walkTo(-3);
        walkTo(0);
        step(2);
        ASSERT_EQ(runs(volumeLog->lines).back(), "stay Foot x2");
        volumeLog->lines.clear();
        walkerLog->lines.clear();
        c.end(*this);
        if (!c.atOnce) step();
        EXPECT_EQ(volumeLog->lines, c.volumeHears);
        EXPECT_EQ(walkerLog->lines, c.walkerHears);
        step(3);
        EXPECT_EQ(volumeLog->lines, c.volumeHears) << "nothing after the exit";
    }
}

TEST_F(TriggerReportsTest, DestroyedVolumeSendsExitAndReenabledVolumeEntersAgain) {
    walkTo(0);
    step();
    volume->getComponent<platform::Collider>()->setEnabled(false);
    volume->getComponent<platform::Collider>()->setEnabled(true);
    step();
    EXPECT_EQ(runs(walkerLog->lines),
              (std::vector<std::string>{"enter Volume", "stay Volume", "exit Volume", "enter Volume"}));
    walkerLog->lines.clear();
    // Destruction waits for the end of the frame, after that frame's step.
    ctx.world().destroy(*volume);
    step();
    EXPECT_EQ(walkerLog->lines, (std::vector<std::string>{"stay Volume", "exit Volume"}));
}

TEST_F(TriggerReportsTest, SceneryNeverTriggersScenery) {
    platform::GameObject& rock = makeBox(ctx.world(), "Rock", {}, {0.5f, 0.5f, 0.5f});
    auto& rockLog = rock.addComponent<ReportLog>();
    step(3);
    EXPECT_TRUE(rockLog.lines.empty());
    EXPECT_TRUE(volumeLog->lines.empty());
}

}  // namespace
}  // namespace skraal::test
