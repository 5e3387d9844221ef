// Copies of objects and templates, and deferred destruction.
#include <gtest/gtest.h>

#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;

// Copies or destroys parts of a small object tree and checks what the world holds afterwards. The
// members build the tree in declaration order, each child needing the object before it, and SetUp
// then adds the probes whose references tie the tree together. Copies are told from originals by
// address. A destroy shows its effect only after game.frames has run, so those tests look both
// before and after a frame.
class Copies : public ::testing::Test {
  protected:
    void SetUp() override {
        // Original > Arm > Hand; the hand's probe points at the arm and at the original's probe, and at an
        // outside object.
        original.setTag("Enemy");
        original.setLayer(8);
        // With the arm's local offset of (0, 1, 0) this puts the arm at (1, 1, 0) in the world,
        // the position the deep copy test expects of the copied arm.
        original.transform().setPosition({1, 0, 0});
        arm.transform().setLocalPosition({0, 1, 0});
        Probe& top = original.addComponent<Probe>();
        top.speed = 7;
        Probe& hand = handObject.addComponent<Probe>();
        hand.target = &arm;
        hand.buddy = &top;
        hand.count = 3;
        // Disabled so that the copy has a flag to carry over, and so that this probe wakes without
        // an onEnable line in CopyWakesLikeANewObject.
        hand.setEnabled(false);
        Probe& outwardProbe = handObject.addComponent<Probe>();
        outwardProbe.target = &outside;
        outwardProbe.buddy = &hand;
    }
    // The game is destroyed after this, and that still writes onDisable and onDestroy lines, so a
    // test that reads the journal has to clear it first.
    void TearDown() override { journal().clear(); }
    TestContext game;
    platform::World& world = game.world();
    GameObject& original = world.createObject("Original");
    GameObject& arm = world.createObject("Arm", &original.transform());
    GameObject& handObject = world.createObject("Hand", &arm.transform());
    GameObject& outside = world.createObject("Outside");
};

TEST_F(Copies, DeepCopyRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject& copy = world.instantiate(original);
    ASSERT_NE(&copy, &original);
    EXPECT_EQ(copy.name(), "Original");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.layer(), 8);
    GameObject* copiedArm =
        copy.transform().find("Arm") ? &copy.transform().find("Arm")->gameObject() : nullptr;
    ASSERT_NE(copiedArm, nullptr);
    GameObject& copiedHand = copiedArm->transform().child(0)->gameObject();
    // The probes come in the order SetUp added them: first the disabled one that points inwards,
    // then the one that points at the outside object.
    auto probes = copiedHand.getComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->target.get(), copiedArm);
    EXPECT_EQ(probes[0]->buddy.get(), copy.getComponent<Probe>());
    EXPECT_EQ(probes[0]->count, 3);
    EXPECT_FALSE(probes[0]->enabled());
    EXPECT_EQ(copy.getComponent<Probe>()->speed, 7);
    EXPECT_EQ(probes[1]->target.get(), &outside);
    // A reference between two components of the same object is remapped too.
    EXPECT_EQ(probes[1]->buddy.get(), probes[0]);
    EXPECT_EQ(copiedArm->transform().position(), (Vector3{1, 1, 0}));
}

TEST_F(Copies, CopyOfAChildStandsWhereTheOriginalStands) {
    // The arm's offset lies along the turning axis, so the arm stays at (1, 1, 0). It is the
    // rotation check below that shows the turn of the ancestors carried into a copy that has no
    // parent.
    original.transform().setRotation(platform::Quaternion::euler(0, 90, 0));
    GameObject& copy = world.instantiate(handObject);
    EXPECT_EQ(copy.transform().parent(), nullptr);
    Vector3 p = copy.transform().position(), expected = handObject.transform().position();
    EXPECT_NEAR(p.x, expected.x, 1e-5f);
    EXPECT_NEAR(p.y, expected.y, 1e-5f);
    EXPECT_NEAR(p.z, expected.z, 1e-5f);
    EXPECT_LT(platform::Quaternion::angle(copy.transform().rotation(), handObject.transform().rotation()),
              0.01f);
}

TEST_F(Copies, PlacedCopyUnderAParent) {
    GameObject& holder = world.createObject("Holder");
    holder.transform().setPosition({0, 0, 10});
    // The position is taken in world space: under a holder at z 10 the copy still ends at z 0.
    // Read as local, it would end at z 10.
    GameObject& copy =
        world.instantiate(original, {2, 0, 0}, platform::Quaternion::euler(0, 90, 0), &holder.transform());
    EXPECT_EQ(copy.transform().parent(), &holder.transform());
    EXPECT_NEAR(copy.transform().position().x, 2, 1e-5f);
    EXPECT_NEAR(copy.transform().position().z, 0, 1e-5f);
}

TEST_F(Copies, CopyWakesLikeANewObject) {
    journal().clear();
    world.instantiate(original);
    // The first Hand.awake is from the disabled probe, which wakes but is not enabled; the second
    // probe then wakes and enables.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Original.awake", "Original.onEnable", "Hand.awake",
                                                   "Hand.awake", "Hand.onEnable"}));
}

TEST_F(Copies, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    Ref<GameObject> armRef = &arm;
    Ref<Probe> handProbe = handObject.getComponent<Probe>();
    Ref<platform::Transform> handTransform = &handObject.transform();
    world.destroy(original);
    // Until the frame ends the object is still reachable, by reference as well as by path.
    EXPECT_TRUE(armRef);
    EXPECT_EQ(world.find("/Original/Arm"), &arm);
    game.frames(1);
    EXPECT_FALSE(armRef);
    EXPECT_FALSE(handProbe);
    EXPECT_FALSE(handTransform);
    EXPECT_EQ(world.find("Arm"), nullptr);
    EXPECT_EQ(world.objects(), (std::vector<GameObject*>{&outside}));
    EXPECT_TRUE(world.objects().front()->alive());
}

TEST_F(Copies, DestroyAfterADelayInScaledTime) {
    Ref<GameObject> ref = &outside;
    world.destroy(outside, 0.5f);
    // Four frames make 0.4 seconds, short of the delay, and two more make 0.6. Neither check falls
    // on 0.5 itself, where float rounding could decide the result.
    game.frames(4, 0.1f);
    EXPECT_TRUE(ref);
    game.frames(2, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Copies, DestroyedChildLeavesItsParent) {
    world.destroy(arm);
    game.frames(1);
    EXPECT_EQ(original.transform().childCount(), 0);
    // Of the four objects the arm and the hand below it are gone, which leaves the original and
    // the outside one.
    EXPECT_EQ(world.objects().size(), 2u);
}

}  // namespace
}  // namespace skraal::test
