/*
 * Checks the spread of a firearm and what aiming does to the view. The arithmetic of one frame is
 * tested alone on FirearmSpread; the other tests draw a weapon and watch the same value at work in
 * the scatter of the shots, the gap of the crosshair and the limits while aiming. After that come
 * the scope of the rifle, what a weapon put away in mid-aim has to give back, and the delayed
 * switch of the laser. In the weapon the current spread is kept in the field triggerTime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Ui.h"
#include "tests/weapons/WeaponRig.h"
#include "weapons/FirearmSpread.h"
#include "weapons/Noct_MouseZoom.h"

namespace skraal::test {
namespace {

// One call of the step: the spread so far, the speed of movement, whether a shot is being fired,
// and the limits that hold at that moment.
struct SpreadCase {
    const char* name;
    float spread;
    float speed;
    bool firing;
    float floor;
    float ceiling;
    float expected;
};
void PrintTo(const SpreadCase& c, std::ostream* os) {
    *os << c.name;
}

class SpreadStepTest : public ::testing::TestWithParam<SpreadCase> {};

// The shipped steps: 0.2 added per frame of firing, 0.5 per frame of rest taken off or of running added.
TEST_P(SpreadStepTest, OneFrameOfSpread) {
    const SpreadCase& c = GetParam();
    const FirearmSpread spread{0.2f, 0.5f};
    EXPECT_FLOAT_EQ(spread.next(c.spread, c.speed, c.firing, c.floor, c.ceiling), c.expected);
}

// Changes are added first and limited afterwards. Running while firing gives 2 + 0.5 + 0.2 = 2.7;
// running at 4.8 would give 5.3 and stops at 5. On aiming, 3 - 0.5 = 2.5 still lies over the new
// ceiling and drops to 1 in one frame. With the limits crossed, the floor of 2 beats the ceiling
// of 1. A speed of exactly 3 counts neither as rest nor as running.
INSTANTIATE_TEST_SUITE_P(
    Firearm, SpreadStepTest,
    ::testing::Values(SpreadCase{"RestNarrows", 3, 0, false, 1.5f, 5, 2.5f},
                      SpreadCase{"RestStopsAtTheHipFloor", 1.7f, 0, false, 1.5f, 5, 1.5f},
                      SpreadCase{"FiringWidens", 2, 0, true, 1.5f, 5, 2.2f},
                      SpreadCase{"RunningWidens", 2, 4, false, 1.5f, 5, 2.5f},
                      SpreadCase{"RunningAndFiring", 2, 4, true, 1.5f, 5, 2.7f},
                      SpreadCase{"RunningStopsAtTheHipCeiling", 4.8f, 4, false, 1.5f, 5, 5},
                      SpreadCase{"WalkingAtExactlyThreeNeitherWidensNorNarrows", 2, 3, false, 1.5f, 5, 2},
                      SpreadCase{"AimingClampsToItsCeiling", 3, 0, false, 0.005f, 1, 1},
                      SpreadCase{"AimingFloor", 0.2f, 0, false, 0.005f, 1, 0.005f},
                      SpreadCase{"TheFloorWinsOverTheCeiling", 3, 0, false, 2, 1, 2}),
    [](const auto& each) { return std::string(each.param.name); });

// The drawn pistol from the hip at rest: its spread falls to the hip floor and recovers there after firing.
TEST_F(WeaponRig, TheSpreadGrowsWhileFiringAndRecoversAtRest) {
    drawPistol();
    EXPECT_FLOAT_EQ(pistol->triggerTime, pistol->baseInaccuracyHIP);
    // Automatic fire, so that the button held down below goes on firing.
    pistol->currentMode = fireMode::auto_;
    input().setButton("WeaponShoot", true);
    step(10);
    input().setButton("WeaponShoot", false);
    EXPECT_GT(pistol->triggerTime, pistol->baseInaccuracyHIP);
    // More than enough: by the steps above, ten frames of firing add at most 2, which four frames
    // of rest take off again.
    step(20);
    EXPECT_FLOAT_EQ(pistol->triggerTime, pistol->baseInaccuracyHIP);
}

// A spread of s offsets a shot by at most 0.01 × s per unit of distance, sideways and up.
TEST_F(WeaponRig, TheSpreadFeedsTheShots) {
    drawPistol();
    // Much wider than the scatter, so that every shot leaves its mark on the wall and can be
    // counted.
    wall({0, 1, 10}, {40, 40, 0.2f}, "Untagged");
    face({0, 0, 1});
    const platform::Vector3 origin = holder->transform().position();
    // With both limits at 5 the spread is held there for all the shots, which makes the bound
    // below exact.
    pistol->baseInaccuracyHIP = pistol->maxInaccuracyHIP = 5;
    // No recoil: the view stays where it was.
    pistol->kickUp = pistol->kickSideways = 0;
    // Enough for the 20 shots without a reload in between.
    pistol->bulletsLeft = 50;
    step();
    float widest = 0;
    for (int i = 0; i < 20; ++i) {
        press("WeaponShoot");
        step(15);
    }
    for (platform::Transform* hole : world().find("Wall")->transform().children()) {
        const platform::Vector3 p = hole->position();
        // Dividing by the distance travelled gives the offset per unit, which can be compared
        // whatever the distance to the wall.
        const float along = p.z - origin.z;
        widest = std::max({widest, std::fabs(p.x - origin.x) / along, std::fabs(p.y - origin.y) / along});
    }
    EXPECT_EQ(world().find("Wall")->transform().childCount(), 20);
    // A spread of 5 allows 0.05 per unit, or half a unit at a distance of 10.
    EXPECT_LE(widest, 0.01f * 5 + 1e-3f);
    // The lower bound of 0.015 catches a spread that never reaches the shots: all 20 would strike
    // the same point and still pass the check above.
    EXPECT_GT(widest, 0.01f * 5 * 0.3f) << "a wide spread scatters the shots";
}

TEST_F(WeaponRig, AimingClampsTheSpreadAndReleasingReturnsToTheHip) {
    drawPistol();
    input().setButton("WeaponAim", true);
    // The field aimSpeed is used as a time in seconds: how long the weapon takes from the hip to
    // the aiming position.
    seconds(pistol->aimSpeed + 0.1f);
    EXPECT_TRUE(pistol->aiming);
    EXPECT_EQ(pistolObject->transform().localPosition(), pistol->aimPosition);
    // At most the ceiling, not equal to it: once clamped, the spread goes on falling towards the
    // aiming floor.
    EXPECT_LE(pistol->triggerTime, pistol->maxInaccuracyAIM);
    input().setButton("WeaponAim", false);
    // One step ends the aim at once; the weapon itself needs the wait below to get back to the
    // hip.
    step();
    EXPECT_FALSE(pistol->aiming);
    seconds(pistol->aimSpeed + 0.1f);
    EXPECT_EQ(pistolObject->transform().localPosition(), pistol->hipPosition);
}

// The gap of the crosshair bars is the spread in pixels, times six.
TEST_F(WeaponRig, TheCrosshairOpensWithTheSpread) {
    drawPistol();
    step();
    const auto& draws = world().ui().guiDraws();
    const platform::GuiDraw* right = nullptr;
    // Two bars share this texture, and the right one is drawn first. The search stops at the first
    // match, so it depends on that order.
    for (const auto& d : draws)
        if (d.texture == pistol->crosshairFirstModeHorizontal) {
            right = &d;
            break;
        }
    ASSERT_NE(right, nullptr);
    const auto screen = world().device().screen();
    const float w = static_cast<float>(pistol->crosshairFirstModeHorizontal->width);
    // The 9 is the resting spread of 1.5 times six.
    EXPECT_FLOAT_EQ(right->rect.x, (screen.width + w) / 2 + 9);
}

// The hit marker fades with its own tint; the crosshair bars drawn after it show in full all the while.
TEST_F(WeaponRig, TheCrosshairStaysInSightWhileTheHitMarkerFades) {
    drawPistol();
    // Reads the draws of the latest frame anew at each call. Four bars are expected, so a missing
    // one fails the comparison just as a faded one does.
    auto barTints = [&] {
        std::vector<float> alphas;
        for (const auto& d : world().ui().guiDraws())
            if (d.texture == pistol->crosshairFirstModeHorizontal ||
                d.texture == pistol->crosshairFirstModeVertical)
                alphas.push_back(d.tint.a);
        return alphas;
    };
    step();
    EXPECT_EQ(barTints(), std::vector<float>(4, 1.0f)) << "no hit yet";
    // Called directly, so that the marker shows without a target or a shot.
    holster->HitMarker();
    seconds(0.5f);
    // The marker must be partly faded here; fully shown or gone, it could not reveal a tint passed
    // on to the bars.
    ASSERT_GT(holster->alphaHit, 0.0f);
    ASSERT_LT(holster->alphaHit, 1.0f);
    EXPECT_EQ(barTints(), std::vector<float>(4, 1.0f)) << "while the marker fades";
}

TEST_F(WeaponRig, TheAmmunitionTextTurnsRedAtAFifthOfAMagazine) {
    pistol->bulletsPerMag = 50;
    drawPistol();
    // The two counts stand on either side of the change, so a limit off by one bullet fails.
    for (auto [left, red] : {std::pair{21, false}, std::pair{20, true}}) {
        pistol->bulletsLeft = left;
        step();
        const bool isRed = ammoText->color == platform::Color{1, 0, 0, 1};
        EXPECT_EQ(isRed, red) << left;
        EXPECT_EQ(ammoText->text, std::to_string(left) + " / " + std::to_string(pistol->magazines));
    }
    EXPECT_EQ(modeText->text, "semi");
}

// WeaponRig with the rifle drawn in place of the pistol, ready to aim when a test starts.
class SniperTest : public WeaponRig {
  protected:
    SniperTest() {
        holster->currentGun = &holder->transform().find("Rifle")->gameObject();
        rifle = holster->currentGun->getComponent<Noct_FireWeapon>();
        press("FiregunSwitch");
        seconds(rifle->drawTime + 0.1f);
    }
    // Counts the renderers switched on. The tests compare counts instead of expecting all of them,
    // because the muzzle flash is off at rest.
    int shownRenderers() const {
        int shown = 0;
        for (platform::Renderer* r : holster->currentGun->getComponentsInChildren<platform::Renderer>(true))
            if (r->enabled()) ++shown;
        return shown;
    }
    Noct_FireWeapon* rifle = nullptr;
};

TEST_F(SniperTest, TheScopeShowsOnceTheAimHasSettledAndLeavesAtOnce) {
    ASSERT_TRUE(rifle->selected);
    const int shown = shownRenderers();
    ASSERT_GT(shown, 0);
    input().setButton("WeaponAim", true);
    // After one step the rifle is aiming but the scope is not up yet; it waits until the weapon
    // has reached its aiming position.
    step();
    EXPECT_TRUE(rifle->aiming);
    EXPECT_FALSE(rifle->inScope);
    seconds(rifle->aimSpeed + 0.05f);
    EXPECT_TRUE(rifle->inScope);
    EXPECT_EQ(shownRenderers(), 0) << "the rifle hides while the scope shows";
    EXPECT_LT(rifle->mainCamera->fieldOfView, rifle->camFOV) << "the view zooms in";
    step();
    ASSERT_FALSE(world().ui().guiDraws().empty());
    // The last thing drawn lies on top, so the scope covers the rest of the screen drawing.
    EXPECT_EQ(world().ui().guiDraws().back().texture, rifle->scopeTexture);
    input().setButton("WeaponAim", false);
    step();
    EXPECT_FALSE(rifle->inScope);
    EXPECT_EQ(shownRenderers(), shown) << "every part shows again; the muzzle flash only with a shot";
}

// Put away with the aim button still held, a firearm gives back what its aim took: the level crosshair
// and, for a sniper weapon, the squint and the hidden parts of the weapon.
class PutAwayAimingTest : public WeaponRig, public ::testing::WithParamInterface<const char*> {};

TEST_P(PutAwayAimingTest, PutAwayWhileAimingTheWeaponGivesTheViewBack) {
    auto& crosshair = world().createObject("Crosshair").addComponent<platform::CanvasGroup>();
    auto* squint = player->getComponent<Noct_MouseZoom>();
    ASSERT_NE(squint, nullptr);
    holster->currentGun = &holder->transform().find(GetParam())->gameObject();
    auto* gun = holster->currentGun->getComponent<Noct_FireWeapon>();
    press("FiregunSwitch");
    seconds(gun->drawTime + 0.1f);
    input().setButton("WeaponAim", true);
    seconds(gun->aimSpeed + 0.1f);
    ASSERT_TRUE(gun->aiming);
    // Hidden while aiming; without this check, finding it shown at the end would say nothing about
    // the weapon giving it back.
    ASSERT_EQ(crosshair.alpha(), 0.0f);

    // The aim button stays down throughout, so putting the weapon away has to end the aim by
    // itself and cannot rely on a release.
    press("FiregunSwitch");
    seconds(gun->putdownTime + 0.2f);
    ASSERT_FALSE(holster->currentGun->activeSelf());
    EXPECT_FALSE(gun->aiming);
    EXPECT_FALSE(gun->inScope);
    EXPECT_EQ(crosshair.alpha(), 1.0f) << "the level crosshair shows again";
    EXPECT_TRUE(squint->enabled()) << "the squint works again";
    for (platform::Renderer* r : holster->currentGun->getComponentsInChildren<platform::Renderer>(true))
        EXPECT_EQ(r->enabled(), r != gun->muzzleFlash.get()) << r->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(Firearm, PutAwayAimingTest, ::testing::Values("Pistol", "Rifle"),
                         [](const auto& each) { return std::string(each.param); });

// Whether the player is reading a note as the pad is pressed, and whether the laser must come on.
struct DpadCase {
    const char* name;
    bool busy;
    bool toggled;
};
void PrintTo(const DpadCase& c, std::ostream* os) {
    *os << c.name;
}

class DpadTest : public WeaponRig, public ::testing::WithParamInterface<DpadCase> {};

// The pad is noted as pressed with the busy flags of that moment; the laser follows 0.15 s later.
TEST_P(DpadTest, DownTogglesTheLaserAfterAMomentUnlessThePlayerWasBusy) {
    const DpadCase& c = GetParam();
    drawPistol();
    platform::GameObject& laser = world().createObject("Laser", &pistolObject->transform());
    laser.setActive(false);
    pistol->hasLaser = true;
    pistol->laserObj = {&laser};
    // A static flag that outlives the test, so it has to be cleared again below or later tests
    // would start with a busy player.
    Noct_RaycastManager::ReadingPaper = c.busy;
    input().setAxis("DpadY", -1);
    step();
    // Back to the middle after one step, so that the pad counts as pressed once.
    input().setAxis("DpadY", 0);
    // Cleared before the laser is due. In the busy case the laser must still stay off, which shows
    // that the moment of the press decides and not the moment of the switch.
    Noct_RaycastManager::ReadingPaper = false;
    step(5);
    EXPECT_FALSE(pistol->usingLaser) << "not yet";
    // Well past the delay, so that a laser still off was refused and is not just late.
    seconds(0.7f);
    EXPECT_EQ(pistol->usingLaser, c.toggled);
    EXPECT_EQ(laser.activeSelf(), c.toggled);
}

INSTANTIATE_TEST_SUITE_P(Firearm, DpadTest,
                         ::testing::Values(DpadCase{"Free", false, true},
                                           DpadCase{"ReadingANote", true, false}),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace skraal::test
