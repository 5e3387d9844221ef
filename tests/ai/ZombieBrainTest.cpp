/*
 * Tests how satisfaction drains with speed, how a knocked-down zombie behaves without an animator,
 * and how the floating damage read-out fades and changes. Each test assembles its zombie while the
 * root is inactive, wires up fields and references, calls wake() and only then runs fixed steps
 * and checks the outcome. Values the machine may need on waking have to be in place before wake().
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/ai/ZombieRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;

struct HungerCase {
    // Also the suffix of the generated test's name, so it must be unique within the suite and
    // contain no spaces or punctuation.
    const char* name;
    float speed;
    float seconds;
    // Satisfaction lost over the whole run: 0.1 * seconds / 100 * speed cubed. Running for 10
    // seconds at speed 2 gives 0.01 * 8 = 0.08.
    float lost;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct.
void PrintTo(const HungerCase& c, std::ostream* os) {
    *os << c.name;
}

class HungerTest : public ZombieRig, public ::testing::WithParamInterface<HungerCase> {};

// Without states nothing changes the speed the test asks of the animator.
TEST_P(HungerTest, MovingMakesAZombieHungryWithTheCubeOfItsSpeed) {
    const HungerCase& c = GetParam();
    addZombie();
    // Half full leaves room to drain: even the running case ends near 0.42, well away from zero.
    zombie->_satisfaction = 0.5f;
    zombie->setSpeed(c.speed);
    wake();
    step(static_cast<int>(c.seconds / platform::Time::kFixedStep));
    EXPECT_NEAR(0.5f - zombie->satisfaction(), c.lost, 1e-4f);
}

// The default depletion rate is 0.1 per hundred seconds at speed 1.
INSTANTIATE_TEST_SUITE_P(Zombie, HungerTest,
                         ::testing::Values(HungerCase{"StandingStill", 0, 10, 0},
                                           HungerCase{"Walking", 1, 10, 0.1f * 10 / 100},
                                           HungerCase{"Running", 2, 10, 0.1f * 10 / 100 * 8}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(ZombieRig, WithoutAnAnimatorAFallenZombieStaysDown) {
    addZombie();
    addAllStates();
    wake();
    step();
    // The rig tags the hips "Lower Body"; a hit of 5 there is enough to bring the zombie down.
    zombie->TakeDamage({}, {}, 5,
                       root->transform().find("Hips")->gameObject().getComponent<platform::Rigidbody>(), 0);
    step(static_cast<int>(8 / platform::Time::kFixedStep));
    EXPECT_EQ(zombie->_boneControlType, AIBoneControlType::Ragdoll);
    EXPECT_EQ(zombie->_currentStateType, AIStateType::None);
    EXPECT_EQ(zombie->_currentState.get(), nullptr);
}

// The floating read-out: a group with three lines, shown while the player is within 5.
class DamageReadoutRig : public ZombieRig {
  protected:
    void addReadout(bool show) {
        addZombie();
        addAllStates();
        auto& canvas = world().createObject("Damage Canvas", &root->transform());
        group = &canvas.addComponent<platform::CanvasGroup>();
        // Starts invisible, so any alpha seen later was set by the zombie.
        group->setAlpha(0);
        auto line = [&](const char* name) {
            return &world().createObject(name, &canvas.transform()).addComponent<platform::Text>();
        };
        zombie->headDamageText = head = line("Head");
        zombie->upperDamageText = upper = line("Upper");
        zombie->lowerDamageText = lower = line("Lower");
        zombie->DamageCanvas = &canvas;
        zombie->ShowDamageCanvas = show;
        zombie->distanceToShow = 5;
        wake();
    }
    // The hips, tagged as the body part a test hits.
    platform::Rigidbody* hipsAs(const char* tag) {
        platform::GameObject& hips = root->transform().find("Hips")->gameObject();
        // The tag counts at the moment of the hit, so this one body can stand for a different part
        // in each call.
        hips.setTag(tag);
        return hips.getComponent<platform::Rigidbody>();
    }
    platform::CanvasGroup* group = nullptr;
    platform::Text* head = nullptr;
    platform::Text* upper = nullptr;
    platform::Text* lower = nullptr;
};

TEST_F(DamageReadoutRig, TheReadoutFadesInNearThePlayerAndShowsTheDamageInPercent) {
    addReadout(true);
    // Behind the zombie, 3 away and so within 5. Half alpha after a quarter second means a full
    // fade takes about half a second.
    platform::GameObject& player = addPlayer({0, 1, -3});
    step(static_cast<int>(0.25f / platform::Time::kFixedStep));
    EXPECT_NEAR(group->alpha(), 0.5f, 0.03f);
    EXPECT_EQ(head->text, "0 %");
    EXPECT_EQ(upper->text, "0 %");

    zombie->TakeDamage({}, {}, 30, hipsAs("Head"), 0);
    zombie->TakeDamage({}, {}, 69, hipsAs("Upper Body"), 0);
    step();
    EXPECT_EQ(head->text, "30 %");
    EXPECT_EQ(upper->text, "69 %");
    EXPECT_EQ(upper->color, platform::Color::white());
    // 69 was still white, so this single point crosses the limit: 70 is red, and only for the line
    // of the part that was hit.
    zombie->TakeDamage({}, {}, 1, hipsAs("Upper Body"), 0);
    step();
    EXPECT_EQ(upper->text, "70 %");
    EXPECT_EQ(upper->color, platform::Color::red());
    EXPECT_EQ(head->color, platform::Color::white());

    // 12 is out of range, and a second is longer than the fade needs; the exact 0 shows that alpha
    // stops there.
    player.transform().setPosition({0, 1, -12});
    step(static_cast<int>(1 / platform::Time::kFixedStep));
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(DamageReadoutRig, AReadoutThatIsNotShownIsRemoved) {
    addReadout(false);
    step(2);
    EXPECT_EQ(zombie->DamageCanvas.get(), nullptr);
}

TEST_F(DamageReadoutRig, ADeadZombiesReadoutFadesAway) {
    addReadout(true);
    addPlayer({0, 1, -3});
    step(static_cast<int>(1 / platform::Time::kFixedStep));
    ASSERT_EQ(group->alpha(), 1.0f);
    // The player is still in range, so the fade from 1 to about 0.5 is caused by the death and not
    // by distance.
    zombie->TakeDamage({}, {}, 100, hipsAs("Head"), 0);
    EXPECT_EQ(zombie->_currentStateType, AIStateType::Dead);
    step(static_cast<int>(0.25f / platform::Time::kFixedStep));
    EXPECT_NEAR(group->alpha(), 0.5f, 0.03f);
}

}  // namespace
}  // namespace skraal::test
