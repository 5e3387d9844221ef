/*
 * Fires shots and axe blows at things in the world and checks what they leave behind: damage by
 * body part, noise, the hit marker, broken planks, bullet holes and pushed bodies. The zombie
 * tests use ArenaShotRig, which loads the arena and, through aimAt, sets up a shooter in front of
 * the zombie; the others put up their own targets around WeaponRig's player. Time moves only when
 * a test steps it, so a press is followed by enough steps for its effect to arrive before anything
 * is checked.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ai/Noct_AIZombieStateMachine.h"
#include "inventory/Noct_DoorBarricade.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/support/TestContext.h"
#include "tests/weapons/WeaponRig.h"
#include "weapons/Noct_FireWeapon.h"
#include "weapons/Noct_MeleeWeapon.h"
#include "weapons/Noct_WeaponsManager.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// The shipped arena with "Zombie A" standing still (no state runs) and a shooter with the shipped weapon
// holder 3 ahead of it, looking it in the face; the player's own holder is put aside.
class ArenaShotRig : public ::testing::Test {
  protected:
    ArenaShotRig() {
        game.context().scenes().loadNow("ZombieArena");
        world().destroy(*world().find("Zombie B"));
        world().destroy(*world().find(
            "/Player/CameraPivot/MouseLook/Camera/WeaponsCamera/ItemPivot/Kickback/WeaponHolder"));
        world().find("Player")->transform().setPosition({15, 1, -15});
        zombie = world().find("Zombie A")->getComponent<Noct_AIZombieStateMachine>();
        step();
    }
    // Sets up a shooter 3 ahead of the zombie, at the given height above the zombie's position and
    // facing it, then draws the pistol. It has to run before a test uses holster or pistol, and
    // once is enough: a further call would add another shooter.
    void aimAt(float height) {
        const platform::Transform& t = zombie->transform();
        auto& shooter = world().createObject("Shooter");
        shooter.transform().setPosition(t.position() + t.forward() * 3 + Vector3{0, height, 0});
        shooter.transform().setForward(-t.forward());
        platform::GameObject* prototype = game.context().assets().prototype("WeaponHolder");
        holster = world().instantiate(*prototype, &shooter.transform()).getComponent<Noct_WeaponsManager>();
        // With no offset or turn of its own, the holder shares the shooter's place and direction,
        // so the shot leaves along the line set above.
        holster->transform().setLocalPosition({});
        holster->transform().setLocalRotation({});
        pistol = holster->transform().find("Pistol")->gameObject().getComponent<Noct_FireWeapon>();
        // The current gun must be set before the switch button is pressed, as that press draws it.
        holster->currentGun = &pistol->gameObject();
        step();
        press("FiregunSwitch");
        // Turns the draw time into a number of fixed steps. The cast drops the fraction, and the 5
        // extra steps make up for it.
        step(static_cast<int>(pistol->drawTime / platform::Time::kFixedStep) + 5);
        // A still aim: the shot follows the weapon's axis.
        pistol->baseInaccuracyHIP = 0;
        step();
    }
    // Down for one step and up for the next, so that a following call counts as a new press.
    void press(const std::string& button) {
        world().input().setButton(button, true);
        step();
        world().input().setButton(button, false);
        step();
    }
    void step(int count = 1) { game.frames(count, platform::Time::kFixedStep); }
    platform::World& world() { return game.world(); }

    // A fixed seed makes random draws repeat from run to run.
    TestContext game{{.seed = 3}};
    Noct_AIZombieStateMachine* zombie = nullptr;
    // Null, like pistol below, until aimAt has run.
    Noct_WeaponsManager* holster = nullptr;
    Noct_FireWeapon* pistol = nullptr;
};

// A shot at a given height and its outcome. Note that health is the amount lost, not what is left:
// the test expects 100 minus it.
struct ZombieShotCase {
    const char* name;
    float height;
    const char* log;
    int health;
    int upper;
    bool marker;
};
void PrintTo(const ZombieShotCase& c, std::ostream* os) {
    *os << c.name;
}

class ZombieShotTest : public ArenaShotRig, public ::testing::WithParamInterface<ZombieShotCase> {};

TEST_P(ZombieShotTest, AShotHurtsTheZombieByTheBodyPartItStrikes) {
    const ZombieShotCase& c = GetParam();
    // With no state to run, the zombie does not walk or turn out of the line of fire while the
    // pistol is being drawn.
    zombie->_currentState = nullptr;
    aimAt(c.height);
    press("WeaponShoot");
    step(2);
    EXPECT_EQ(zombie->health(), 100 - c.health);
    EXPECT_EQ(zombie->_upperBodyDamage, c.upper);
    EXPECT_EQ(holster->alphaHit > 0, c.marker) << "the hit marker";
    EXPECT_EQ(game.log().contains(c.log), std::string(c.log) != "") << c.log;
}

// The pistol deals 40; only the head takes health.
INSTANTIATE_TEST_SUITE_P(
    Firearm, ZombieShotTest,
    ::testing::Values(ZombieShotCase{"Head", 1.85f, "PISTOL hits Zombie A in the Head", 40, 0, true},
                      ZombieShotCase{"Chest", 1.45f, "PISTOL hits Zombie A in the Chest", 0, 40, true},
                      ZombieShotCase{"OverItsHead", 2.5f, "", 0, 0, false}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(ArenaShotRig, TheZombieHearsTheShotEvenWhenItMisses) {
    // At this height the shot passes over the head, as the table above shows, so what the zombie
    // notices is the noise and not a hit.
    aimAt(2.5f);
    // Makes sure no sound is noted beforehand; otherwise the check after the shot would prove
    // nothing.
    ASSERT_NE(zombie->AudioThreat.type(), AITargetType::Audio);
    world().input().setButton("WeaponShoot", true);
    step(2);
    world().input().setButton("WeaponShoot", false);
    EXPECT_EQ(zombie->AudioThreat.type(), AITargetType::Audio);
    step(20);
    EXPECT_NE(zombie->AudioThreat.type(), AITargetType::Audio) << "the sound dies away";
}

TEST_F(ArenaShotRig, AnAxeBlowHurtsTheZombiePartItStrikes) {
    zombie->_currentState = nullptr;
    aimAt(1.25f);
    // As with the pistol, the weapon has to be the current one before its switch button is
    // pressed.
    holster->currentMelee = holster->transform().find("Axe")->gameObject();
    auto* axe = holster->currentMelee->getComponent<Noct_MeleeWeapon>();
    press("MeleeSwitch");
    // Two seconds, in which the pistol is put away and the axe drawn, one after the other.
    step(static_cast<int>(2 / platform::Time::kFixedStep));
    ASSERT_TRUE(holster->usingMelee) << "the firearm went away and the axe came out";
    // The zombie's idle drifts it a little: step up to it again, an arm's length away.
    const platform::Transform& t = zombie->transform();
    // The holder's parent is the shooter made by aimAt; moving it carries the axe along.
    platform::Transform& shooter = *holster->transform().parent();
    shooter.setPosition(t.position() + t.forward() * 1.2f + Vector3{0, 1.25f, 0});
    shooter.setForward(-t.forward());
    step();
    press("WeaponShoot");
    step(10);
    // Like the chest shot, the blow counts as upper body damage in full and leaves the health at
    // 100.
    EXPECT_EQ(zombie->_upperBodyDamage, axe->damage);
    EXPECT_EQ(zombie->health(), 100);
    EXPECT_GT(holster->alphaHit, 0) << "the hit marker";
}

// Caught mid-blow, the zombie takes pistol shots to the head until its health is gone: it falls as a
// ragdoll, dead, never gets up, and the claws it lies on hurt the player no more.
TEST_F(ArenaShotRig, HeadShotsThatEmptyItsHealthFellTheZombieForGood) {
    zombie->_currentState = nullptr;
    aimAt(1.85f);
    // A reference to the live bone, so its position can be read afresh before each shot and again
    // once the body has fallen.
    platform::Transform& head = *zombie->transform().find("Hips/Spine/Chest/Neck/Head");
    platform::Transform& shooter = *holster->transform().parent();
    const float dt = platform::Time::kFixedStep;
    // At 40 a head shot, the health goes 100, 60, 20 and then 0: the third shot takes more than is
    // left, and the health stops at 0.
    for (int shot = 0; shot < 3; ++shot) {
        // A flinch sways the head: aim at it again, from 3 ahead of the zombie.
        const Vector3 at = head.position();
        shooter.setPosition(at + zombie->transform().forward() * 3);
        // The position has to be set first, since the direction is worked out from it.
        shooter.setForward(at - shooter.position());
        // Set just before the last shot, so that death comes while the claws are striking.
        if (shot == 2) zombie->animator()->setFloat("Blow", 1.0f);
        press("WeaponShoot");
        // Waits out the time between two shots, with 2 steps to spare for the dropped fraction; a
        // press that came too early would be lost and the zombie would survive.
        step(static_cast<int>(pistol->fireRate / dt) + 2);
    }
    EXPECT_EQ(zombie->health(), 0);
    EXPECT_EQ(zombie->_currentStateType, AIStateType::Dead);
    EXPECT_EQ(zombie->_boneControlType, AIBoneControlType::Ragdoll);
    EXPECT_TRUE(game.log().contains("Zombie A falls dead"));

    // Long past the time a knocked-down zombie lies before it gets up.
    step(static_cast<int>((zombie->_reanimationWaitTime + zombie->_reanimationBlendTime + 1) / dt));
    EXPECT_EQ(zombie->_boneControlType, AIBoneControlType::Ragdoll) << "a dead zombie stays down";
    // The first shot met the head 1.85 above the zombie's position; well below that, the body has
    // really fallen and not just changed its state.
    EXPECT_LT(head.position().y, 0.6f) << "the head lies on the ground";

    platform::GameObject& player = *world().find("Player");
    auto* health = player.getComponent<Noct_PlayerHealth>();
    const platform::Transform& claw =
        *zombie->transform().find("Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand/Left Claw");
    // Puts the player at the claw, where a blow still in force would reach.
    player.transform().setPosition(claw.position() + Vector3{0, 0.5f, 0});
    // Read after the move, so that only the 25 steps that follow can make a difference.
    const float before = health->Health;
    step(25);
    EXPECT_EQ(health->Health, before) << "the claws of a dead zombie";
}

// A plank hit by the pistol: it breaks once, and later shots leave it alone.
TEST_F(WeaponRig, AShotPlankBreaksOnceAndLaterShotsLeaveItAlone) {
    drawPistol();
    face({0, 0, 1});
    platform::GameObject& o =
        wall(holder->transform().position() + platform::Vector3{0, 0, 3}, {2, 2, 0.1f}, "Untagged");
    o.setName("Plank");
    auto& plank = o.addComponent<Noct_DoorBarricade>();
    // Ten less than one shot deals, so the first shot breaks the plank with damage to spare. Its
    // health must then read 0 and not -10.
    plank.health = pistol->damage - 10;
    press("WeaponShoot");
    // The marker shows a twentieth of a second after the hit.
    step(3);
    EXPECT_EQ(plank.health, 0);
    EXPECT_EQ(childrenNamed(o, "WoodChips"), 1);
    EXPECT_GT(holster->alphaHit, 0);
    // Time for the first marker to fade. The assertion after it matters: a marker left over from
    // the first shot would look like one from the second.
    step(75);
    ASSERT_LE(holster->alphaHit, 0);
    press("WeaponShoot");
    step(3);
    EXPECT_EQ(childrenNamed(o, "WoodChips"), 1) << "no wood effect from a broken plank";
    // Two holes but one burst of wood chips: the second shot did strike the plank, and only its
    // effect on the wood was left out.
    EXPECT_EQ(childrenNamed(o, "BulletHole"), 2) << "the surface marks stay";
    EXPECT_LE(holster->alphaHit, 0) << "no hit marker";
    EXPECT_EQ(game.log().count("Plank broken"), 1u);
}

// The rig holds its weapons at the eye, so a still shot lands where the crosshair is, at any range.
TEST_F(WeaponRig, AStillShotLandsOnTheCrosshair) {
    drawPistol();
    face({0, 0, 1});
    // With the lower and upper limit both at 0, the spread has nowhere to go but 0; the steps
    // below give it time to fall there.
    pistol->baseInaccuracyHIP = 0;
    pistol->maxInaccuracyHIP = 0;
    step(30);
    const platform::Transform& eye = player->getComponentInChildren<platform::Camera>()->transform();
    // Two ranges, because a weapon set beside the eye or turned against it could still agree with
    // the crosshair at one distance, but not at both.
    for (float range : {2.0f, 12.0f}) {
        platform::GameObject& target = wall(eye.position() + eye.forward() * range, {3, 3, 0.1f}, "Untagged");
        step();
        press("WeaponShoot");
        ASSERT_EQ(childrenNamed(target, "BulletHole"), 1) << range;
        const platform::Vector3 hole = target.transform().find("BulletHole")->position();
        // The wall is 0.1 thick and centred on the range, so its near face is 0.05 closer: at
        // range 2 the hole lies 1.95 away.
        const platform::Vector3 aim = eye.position() + eye.forward() * (range - 0.05f);
        EXPECT_NEAR(hole.x, aim.x, 0.02f) << range;
        EXPECT_NEAR(hole.y, aim.y, 0.02f) << range;
        // Left standing, the wall at 2 would catch the shot meant for the one at 12.
        world().destroy(target);
        // The recoil has turned the weapons back to rest.
        step(150);
    }
}

TEST_F(WeaponRig, TriggerVolumesStopNoShot) {
    drawPistol();
    face({0, 0, 1});
    platform::GameObject& target =
        wall(holder->transform().position() + platform::Vector3{0, 0, 4}, {2, 2, 0.1f}, "Untagged");
    platform::GameObject& zone = world().createObject("Zone");
    // Halfway between the weapon and the wall at 4, across the line of fire, so a shot that minded
    // triggers would end here.
    zone.transform().setPosition(holder->transform().position() + platform::Vector3{0, 0, 2});
    auto& volume = zone.addComponent<platform::BoxCollider>();
    volume.setSize({2, 2, 0.5f});
    volume.setIsTrigger(true);
    step();
    press("WeaponShoot");
    EXPECT_EQ(childrenNamed(target, "BulletHole"), 1);
    // Marks are attached to what a shot strikes; a trigger without children was passed through and
    // not marked.
    EXPECT_EQ(zone.transform().childCount(), 0);
}

TEST_F(WeaponRig, AShotPushesAPhysicsBody) {
    drawPistol();
    face({0, 0, 1});
    platform::GameObject& crate = world().createObject("Crate");
    crate.transform().setPosition(holder->transform().position() + platform::Vector3{0, 0, 3});
    crate.addComponent<platform::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    auto& body = crate.addComponent<platform::Rigidbody>();
    // Without gravity the crate rests in the air until the shot, and its speed comes from the push
    // alone.
    body.setUseGravity(false);
    step();
    press("WeaponShoot");
    step(2);
    // The shot travels along +z, so the push must have the same sign.
    EXPECT_GT(body.velocity().z, 0.0f);
}

}  // namespace
}  // namespace skraal::test
