#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/ai/EnemyRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// Where the player stands in each physics step, and what the enemy makes of it.
struct Stand {
    Vector3 player;
    AITargetType seen;
    // The sensor report of the player in that step; empty for none.
    std::string report;
};

struct ThreatCase {
    const char* name;
    std::vector<Stand> steps;
};
void PrintTo(const ThreatCase& c, std::ostream* os) {
    *os << c.name;
}

class ThreatRefreshTest : public EnemyRig, public ::testing::WithParamInterface<ThreatCase> {};

// The sensor is a sphere of radius 5 around (0, 1, 0).
TEST_P(ThreatRefreshTest, TheVisualThreatHoldsWhatTheSensorReportedInTheLastPhysicsStep) {
    addEnemy();
    platform::GameObject& player = addPlayer();
    step();
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Stand& s = GetParam().steps[i];
        player.transform().setPosition(s.player);
        takeJournal();
        step();
        SCOPED_TRACE("step " + std::to_string(i));
        std::string report;
        for (const std::string& e : takeJournal())
            if (e.ends_with(" Player")) report = e;
        EXPECT_EQ(report, s.report);
        const AITarget& threat = machine->VisualThreat;
        EXPECT_EQ(threat.type(), s.seen);
        if (s.seen == AITargetType::None) {
            EXPECT_TRUE(std::isinf(threat.distance()));
            EXPECT_EQ(threat.collider(), nullptr);
        } else {
            EXPECT_NEAR(threat.distance(), Vector3::distance(s.player, {0, 1, 0}), 1e-4f);
            EXPECT_EQ(threat.collider(), player.getComponent<platform::Collider>());
            EXPECT_FLOAT_EQ(threat.time(), world().time().time());
        }
        // Sounds are nobody's business here: cleared every step all the same.
        EXPECT_EQ(machine->AudioThreat.type(), AITargetType::None);
        EXPECT_TRUE(std::isinf(machine->AudioThreat.distance()));
    }
}

const Vector3 kFar{20, 1, 0};
const Vector3 kNear{3, 1, 0};
const Vector3 kNearer{1, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Sensor, ThreatRefreshTest,
    ::testing::Values(ThreatCase{"NothingInRange",
                                 {{kFar, AITargetType::None, ""}, {kFar, AITargetType::None, ""}}},
                      ThreatCase{"EnterThenStayKeepTheThreat",
                                 {{kNear, AITargetType::Visual_Player, "idle sensor Enter Player"},
                                  {kNear, AITargetType::Visual_Player, "idle sensor Stay Player"},
                                  {kNearer, AITargetType::Visual_Player, "idle sensor Stay Player"}}},
                      ThreatCase{"LeavingEmptiesTheThreatInThatStep",
                                 {{kNear, AITargetType::Visual_Player, "idle sensor Enter Player"},
                                  {kFar, AITargetType::None, "idle sensor Exit Player"},
                                  {kFar, AITargetType::None, ""}}},
                      ThreatCase{"ComingBackIsANewEntry",
                                 {{kNear, AITargetType::Visual_Player, "idle sensor Enter Player"},
                                  {kFar, AITargetType::None, "idle sensor Exit Player"},
                                  {kNearer, AITargetType::Visual_Player, "idle sensor Enter Player"}}}),
    [](const auto& each) { return std::string(each.param.name); });

// Between two physics steps (frames with no step of their own) the threat of the last step stays.
TEST_F(EnemyRig, FramesWithoutAPhysicsStepKeepTheLastStepsThreat) {
    addEnemy();
    platform::GameObject& player = addPlayer({3, 1, 0});
    step(2);
    ASSERT_EQ(machine->VisualThreat.type(), AITargetType::Visual_Player);
    player.transform().setPosition(kFar);
    game.frames(1, 0.005f);
    EXPECT_EQ(machine->VisualThreat.type(), AITargetType::Visual_Player);
}

// A sensor sphere without a Noct_AISensor perceives nothing.
TEST_F(EnemyRig, ASensorSphereWithoutItsForwarderReportsNothing) {
    addEnemy({.forwarder = false});
    addPlayer({3, 1, 0});
    step(3);
    for (const std::string& e : takeJournal()) EXPECT_EQ(e.find(" sensor "), std::string::npos) << e;
    EXPECT_EQ(machine->VisualThreat.type(), AITargetType::None);
}

// On the enemy's own body the sensor's contacts would count as arrivals at the target: the set-up is
// reported once.
TEST_F(EnemyRig, ASensorWithoutABodyOfItsOwnIsReported) {
    addEnemy({.sensorBody = false});
    step(3);
    std::vector<std::string> warnings;
    for (const auto& r : game.log().records())
        if (r.level == platform::LogLevel::Warning) warnings.push_back(r.text);
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "/Zombie: the sensor trigger needs a body of its own, apart from the enemy's"});
}

TEST_F(EnemyRig, ASensorWithABodyOfItsOwnIsNotReported) {
    addEnemy();
    step(3);
    for (const auto& r : game.log().records()) EXPECT_NE(r.level, platform::LogLevel::Warning) << r.text;
}

}  // namespace
}  // namespace skraal::test
