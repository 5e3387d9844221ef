/*
 * Checks the level's dangers and moving scenery: vehicle volumes, barrels, animals, self-removing
 * debris and riding platforms. The tests move objects by their transforms, run frames so that
 * physics and timers react, then read the results from the time scale, the component state and the
 * level events heard by a shared listener. Delays are tested from both sides, just before and just
 * after they are due. Because hits slow the game down, real seconds and game seconds have to be
 * kept apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/AnimalController.h"
#include "level/AutoDestroy.h"
#include "level/Barrel.h"
#include "level/HitOnTouch.h"
#include "level/MovingPlateform.h"
#include "level/VahicalManager.h"
#include "platform/World.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/level/LevelEventLog.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// Shared base of the hazard fixtures: one game, one event listener and helpers for time and
// trigger volumes.
class HazardsTest : public ::testing::Test {
  protected:
    platform::World& world() { return game.world(); }
    float timeScale() { return game.context().time().timeScale(); }
    // Frames of a twentieth of a real second.
    void realSeconds(float seconds) { game.frames(static_cast<int>(seconds * 20.0f + 0.5f), 0.05f); }
    // The tag is what the code under test reacts to; the object's name merely repeats it for
    // messages.
    platform::GameObject& volume(const std::string& tag, Vector3 position) {
        auto& o = world().createObject("Volume " + tag);
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<platform::BoxCollider>().setIsTrigger(true);
        return o;
    }

    TestContext game;
    // Initialised through world(), which uses game, so it must stay declared after game.
    LevelEventLog& events = world().createObject("Listener").addComponent<LevelEventLog>();
};

// A vehicle (a weightless dynamic body) driven along the x axis by its transform, and its rain effect.
class VehicleTest : public HazardsTest {
  protected:
    VehicleTest() {
        rain.setActive(false);
        truck.transform().setPosition({-5, 0, 0});
        body.setUseGravity(false);
        truck.addComponent<platform::BoxCollider>();
        manager.rainFX = &rain;
    }
    // Sets the truck down at x and runs one fixed step, in which physics reports the volumes it
    // now overlaps or has left.
    void driveTo(float x) {
        truck.transform().setPosition({x, 0, 0});
        game.frames(1, platform::Time::kFixedStep);
    }

    platform::GameObject& rain = world().createObject("Rain FX");
    // The body and the manager below are built on this object, so it must be declared before them.
    platform::GameObject& truck = world().createObject("Truck");
    platform::Rigidbody& body = truck.addComponent<platform::Rigidbody>();
    VahicalManager& manager = truck.addComponent<VahicalManager>();
};

TEST_F(VehicleTest, EachVolumeTagHasItsOwnEffect) {
    // One volume tag with the events and state expected after the truck enters it.
    // volumeEnabledAfter is false for volumes that work once, here Rain and tgComplete.
    struct Case {
        std::string tag;
        std::vector<std::string> events;
        bool rainOn;
        bool checkPoint;
        bool kinematic;
        bool volumeEnabledAfter;
    };
    const Case cases[] = {
        {"Rain", {}, true, false, false, false},
        {"tagGameOver", {"LeveFailed Truck"}, false, false, false, true},
        {"tgCheckPoint", {}, false, true, false, true},
        {"tgComplete", {"LevelComplete Truck"}, false, false, true, false},
        {"Untagged", {}, false, false, false, true},
    };
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Truck, rain and manager are shared by all rows, so whatever the previous row changed is
        // put back first.
        events.heard.clear();
        rain.setActive(false);
        body.setIsKinematic(false);
        manager.checkPoint = nullptr;
        // Earlier volumes stay in the world, so each row gets its own place 10 further on. The
        // first row stops at 5, clear of any volume, then enters at 10; the last enters at 50.
        x += 10;
        auto& v = volume(c.tag, {x, 0, 0});
        driveTo(x - 5);
        driveTo(x);
        EXPECT_EQ(events.heard, c.events);
        EXPECT_EQ(rain.activeSelf(), c.rainOn);
        EXPECT_EQ(manager.checkPoint.get() == &v, c.checkPoint);
        EXPECT_EQ(body.isKinematic(), c.kinematic);
        EXPECT_EQ(v.getComponent<platform::Collider>()->enabled(), c.volumeEnabledAfter);
    }
}

// The first crossing turns the volume's collider off, so the return at 0 finds nothing and the
// rain stays on instead of being toggled back.
TEST_F(VehicleTest, ARainVolumeCrossedTwiceTogglesTheRainOnce) {
    volume("Rain", {0, 0, 0});
    driveTo(0);
    driveTo(5);
    driveTo(0);
    EXPECT_TRUE(rain.activeSelf());
}

TEST_F(VehicleTest, RainVolumesToggleTheEffectEachTime) {
    // Two volumes are needed because each works once: the rain goes from off to on at 0, and back
    // to off at 10.
    volume("Rain", {0, 0, 0});
    volume("Rain", {10, 0, 0});
    driveTo(0);
    EXPECT_TRUE(rain.activeSelf());
    driveTo(10);
    EXPECT_FALSE(rain.activeSelf());
}

TEST_F(VehicleTest, SetPositionTakesTheTransformsPlaceAndSetKinameticTheBodysFlag) {
    auto& spot = world().createObject("Spot");
    spot.transform().setPositionAndRotation({3, 1, 2}, platform::Quaternion::euler(0, 90, 0));
    // The cast makes the argument travel as an Object pointer instead of a Transform pointer.
    truck.sendMessage("setPosition", static_cast<platform::Object*>(&spot.transform()));
    EXPECT_EQ(truck.transform().position(), Vector3(3, 1, 2));
    // The angle has gone through a quaternion and back, so it is compared with a small tolerance.
    EXPECT_NEAR(truck.transform().eulerAngles().y, 90.0f, 1e-3f);
    truck.sendMessage("setKinametic", true);
    EXPECT_TRUE(body.isKinematic());
    truck.sendMessage("setKinametic", false);
    EXPECT_FALSE(body.isKinematic());
}

// Scenery meets no trigger, so the report is handed over directly.
TEST_F(VehicleTest, WithoutABodyTheFinishStillCompletesTheLevel) {
    // The fixture's body reference must not be used after this; the rest of the test works through
    // the manager and the volume.
    world().destroy(body);
    game.frames(1, platform::Time::kFixedStep);
    auto& v = volume("tgComplete", {0, 0, 0});
    manager.onTriggerEnter(*v.getComponent<platform::Collider>());
    EXPECT_EQ(events.heard, std::vector<std::string>{"LevelComplete Truck"});
    EXPECT_FALSE(v.getComponent<platform::Collider>()->enabled());
}

TEST_F(HazardsTest, ABarrelHitFailsTheLevelAfterFiveRealSecondsAndLeavesTheTimeScaleAt1) {
    auto& barrel = world().createObject("Barrel").addComponent<Barrel>();
    barrel.getHit();
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    // 4.9 seconds are 98 frames of 0.05, just short of the five seconds. The 4 frames that follow
    // reach 5.1, when the event must be there.
    realSeconds(4.9f);
    EXPECT_TRUE(events.heard.empty());
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    realSeconds(0.2f);
    EXPECT_EQ(events.heard, std::vector<std::string>{"LeveFailed Barrel"});
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // Another five seconds must not bring a second failure from the same hit.
    realSeconds(5);
    EXPECT_EQ(events.heard.size(), 1u);
}

TEST_F(HazardsTest, RunningIntoABarrelWithHitOnTouchHitsItOnlyForTheHittersTag) {
    auto& barrel = volume("Untagged", {0, 0, 0});
    barrel.setName("Barrel");
    // HitOnTouch sits on the same object as the barrel, so a hit shows as the 0.2 time scale that
    // getHit sets.
    barrel.addComponent<Barrel>();
    barrel.addComponent<HitOnTouch>();
    auto& walker = world().createObject("Walker");
    walker.transform().setPosition({-5, 0, 0});
    walker.addComponent<platform::Rigidbody>().setIsKinematic(true);
    walker.addComponent<platform::SphereCollider>().setRadius(0.25f);
    walker.transform().setPosition({0, 0, 0});
    game.frames(1, platform::Time::kFixedStep);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "an untagged collider is no hitter";
    // Steps outside before the tag changes, so the next move is a fresh entry and the tag is the
    // one difference between the two.
    walker.transform().setPosition({-5, 0, 0});
    game.frames(1, platform::Time::kFixedStep);
    walker.setTag("Player");
    walker.transform().setPosition({0, 0, 0});
    game.frames(1, platform::Time::kFixedStep);
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
}

// An animal with its death clip and its box collider.
class AnimalTest : public HazardsTest {
  protected:
    AnimalTest() {
        auto clip = std::make_unique<platform::AnimationClip>();
        // The clip is found by this name when the test asks whether "death" is playing. Its one
        // track turns the animal from 0 to 90 degrees about z within a second.
        clip->name = "death";
        clip->tracks.push_back({"", platform::TrackProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 0, 90}}}});
        auto& death = world().assets().add("test/death", std::move(clip));
        auto& animation = deer.addComponent<platform::ClipAnimation>();
        // Kept off, so a playing clip can come from the hit alone.
        animation.playAutomatically = false;
        animation.addClip(static_cast<platform::AnimationClip&>(death));
        deer.addComponent<platform::BoxCollider>();
        controller = &deer.addComponent<AnimalController>();
    }
    platform::GameObject& deer = world().createObject("Deer");
    AnimalController* controller = nullptr;
};

TEST_F(AnimalTest, AHitPlaysTheDeathSlowsTimeForTwoGameSecondsAndFailsTheLevelTwoSecondsLater) {
    controller->getHit();
    EXPECT_TRUE(deer.getComponent<platform::ClipAnimation>()->isPlaying("death"));
    EXPECT_FALSE(deer.getComponent<platform::BoxCollider>()->enabled());
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    realSeconds(3.9f);  // 1.95 game seconds
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    // 4.1 real seconds have passed. At half speed the two game seconds ended at 4.0, so the scale
    // is back at 1.
    realSeconds(0.2f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // Now at 5.9 real seconds, 1.9 after the slowdown ended, so the failure is still due. The next
    // 0.2 passes 6.0 and brings it.
    realSeconds(1.8f);
    EXPECT_TRUE(events.heard.empty());
    realSeconds(0.2f);
    EXPECT_EQ(events.heard, std::vector<std::string>{"LeveFailed Deer"});
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(HazardsTest, AutoDestroyRemovesItsObjectTwoSecondsAfterItFirstBecomesActive) {
    auto& debris = world().createObject("Debris");
    debris.setActive(false);
    debris.addComponent<AutoDestroy>();
    // Tests false once the object is destroyed, whereas the plain reference could not be used to
    // ask.
    const platform::Ref<platform::GameObject> kept = &debris;
    // Longer than the two-second delay, so a countdown that ran while inactive would already have
    // removed the object.
    realSeconds(3);
    ASSERT_TRUE(kept) << "an inactive object waits to wake";
    debris.setActive(true);
    realSeconds(1.9f);
    EXPECT_TRUE(kept);
    realSeconds(0.2f);
    EXPECT_FALSE(kept);
}

// A kinematic platform with a trigger on top, and a player rig whose child "Body" carries its collider.
class PlatformTest : public HazardsTest {
  protected:
    PlatformTest() {
        platform.transform().setPosition({0, 0, 0});
        platform.addComponent<platform::Rigidbody>().setIsKinematic(true);
        platform.addComponent<platform::BoxCollider>().setIsTrigger(true);
        platform.addComponent<MovingPlateform>();
        rig.transform().setPosition({-5, 0, 0});
        rig.addComponent<platform::Rigidbody>().setIsKinematic(true);
    }
    // Hangs a collider under the rig, which holds the rigidbody. The part's name decides whether
    // the platform takes the rig along.
    platform::GameObject& addPart(const std::string& name) {
        auto& part = world().createObject(name, &rig.transform());
        part.addComponent<platform::SphereCollider>().setRadius(0.25f);
        return part;
    }
    void step() { game.frames(1, platform::Time::kFixedStep); }

    platform::GameObject& platform = world().createObject("Platform");
    platform::GameObject& rig = world().createObject("Rig");
};

TEST_F(PlatformTest, TheRigOfABodyRidesAlongUntilTheBodyLeaves) {
    addPart("Body");
    rig.transform().setPosition({0, 0, 0});
    step();
    // The platform adopts the rig, not the part whose collider touched it.
    ASSERT_EQ(rig.transform().parent(), &platform.transform());
    // No step runs before the check: the rig moves because its world position follows from its new
    // parent.
    platform.transform().setPosition({3, 0, 0});
    EXPECT_EQ(rig.transform().position(), Vector3(3, 0, 0));
    rig.transform().setPosition({10, 0, 0});
    step();
    EXPECT_EQ(rig.transform().parent(), nullptr);
    EXPECT_TRUE(platform.transform().children().empty());
    EXPECT_EQ(rig.transform().position(), Vector3(10, 0, 0)) << "detaching keeps the world position";
    EXPECT_EQ(game.log().records().back().text, "detached");
}

// The crate is a child of the platform from the start, so it would show if a hand leaving detached
// whatever the platform carries.
TEST_F(PlatformTest, OtherCollidersNeitherRideNorDetach) {
    addPart("Hand");
    auto& crate = world().createObject("Crate", &platform.transform());
    rig.transform().setPosition({0, 0, 0});
    step();
    EXPECT_EQ(rig.transform().parent(), nullptr);
    rig.transform().setPosition({10, 0, 0});
    step();
    EXPECT_EQ(crate.transform().parent(), &platform.transform());
    for (const auto& record : game.log().records()) EXPECT_NE(record.text, "detached");
}

}  // namespace
}  // namespace skraal::test
