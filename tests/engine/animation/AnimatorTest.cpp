/*
 * Runs animators over the controllers of the test data and checks their states, root motion,
 * layers, IK and error handling. A test builds its character through the fixture, sets parameters,
 * runs frames and then reads the animator, the bones and what the recording classes wrote down.
 * State behaviours write to one list shared by the whole file, while each MotionRecorder keeps its
 * own. Both pass through record, which throws when the event is the one chosen to fail, so the
 * same recorders serve the normal tests and the failing ones.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

using namespace platform;

namespace {

// Shared by the recording state behaviours, which the tests never hold themselves. The order of
// entries is the order of the calls, across states and layers.
std::vector<std::string> stateEvents;
// The callback that throws, named like the recorded events ("enter walk 0", "move", "ik 0").
std::string failingCallback;

// Stores the event before it may throw, so a failing callback still appears in the list and the
// tests can compare complete sequences.
void record(std::vector<std::string>& events, const std::string& event) {
    events.push_back(event);
    if (event == failingCallback) throw std::runtime_error("broken " + event);
}

// Writes its label and the layer on entering and leaving a state. No test creates one: they come
// with the controller, and the label tells them apart.
class RecordingBehaviour : public StateMachineBehaviour {
  public:
    std::string label;
    void onStateEnter(Animator&, const AnimatorStateInfo&, int layer) override {
        record(stateEvents, "enter " + label + " " + std::to_string(layer));
    }
    void onStateExit(Animator&, const AnimatorStateInfo&, int layer) override {
        record(stateEvents, "exit " + label + " " + std::to_string(layer));
    }
};

// Records what the animator reports in its root-motion and IK callbacks, and looks at a point.
class MotionRecorder : public Behaviour {
  public:
    std::vector<Vector3> deltas;
    // Holds the layer of each IK call in order, so its size is also the number of IK passes.
    std::vector<int> ikLayers;
    Vector3 lookAt;
    // At 0 the look-at set in the IK callback leaves the head in its animated pose, so tests that
    // do not raise it are not disturbed.
    float lookAtWeight = 0;
    std::vector<std::string> calls;
    void onAnimatorMove() override {
        // Taken before record, which may throw; the frame is counted even when this callback is
        // the failing one. The IK callback below keeps the same order.
        deltas.push_back(getComponent<Animator>()->deltaPosition());
        record(calls, "move");
    }
    void onAnimatorIk(int layer) override {
        ikLayers.push_back(layer);
        getComponent<Animator>()->setLookAtPosition(lookAt);
        getComponent<Animator>()->setLookAtWeight(lookAtWeight);
        record(calls, "ik " + std::to_string(layer));
    }
};

// A component that is no behaviour: the animator has nothing to tell it.
class Marker : public Component {};

// Behaviours that answer one of the two animator callbacks and leave the other to its empty default.
class MoveOnly : public Behaviour {
  public:
    int moves = 0;
    void onAnimatorMove() override { ++moves; }
};
class IkOnly : public Behaviour {
  public:
    int passes = 0;
    void onAnimatorIk(int) override { ++passes; }
};

}  // namespace

SKRAAL_CLASS(RecordingBehaviour) {
    c.base<StateMachineBehaviour>();
    // Makes the label settable by name, so that controller data can fill it.
    c.field("label", &RecordingBehaviour::label);
}
SKRAAL_CLASS(MotionRecorder) {
    c.base<Behaviour>();
}
SKRAAL_CLASS(MoveOnly) {
    c.base<Behaviour>();
}
SKRAAL_CLASS(IkOnly) {
    c.base<Behaviour>();
}

namespace {

std::size_t linesWith(const MemoryLogSink& log, std::string_view text) {
    std::size_t n = 0;
    // Adds 1 for a record that holds the text and 0 otherwise, so a text found twice in one record
    // still counts once.
    for (const LogRecord& r : log.records()) n += r.text.find(text) != std::string::npos;
    return n;
}

// The tolerance takes up the rounding of rotations: a turn by 90 degrees leaves tiny remainders
// where exact arithmetic gives 0.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class AnimatorTest : public ::testing::Test {
  protected:
    // The two globals outlive a test. Without clearing them, a callback name left by a failing
    // case would make later tests throw, and old state events would stand before the new ones.
    AnimatorTest() : game({SKRAAL_TEST_DATA}) {
        stateEvents.clear();
        failingCallback.clear();
    }

    // A character with a "Bone" child and a head, animated by the controller.
    Animator& character(const char* controllerId) {
        // The names matter: clip tracks find their targets by path below the animated object, here
        // "Bone" and "Bone/Head". The controller is set before the first frame runs. A second call
        // in one test would point bone, head and recorder at the new character.
        GameObject& root = game.world().createObject("Character");
        bone = &game.world().createObject("Bone", &root.transform()).transform();
        head = &game.world().createObject("Head", bone).transform();
        recorder = &root.addComponent<MotionRecorder>();
        Animator& animator = root.addComponent<Animator>();
        animator.controller = game.world().assets().get<AnimatorController>(controllerId);
        return animator;
    }

    skraal::test::TestContext game;
    Transform* bone = nullptr;
    Transform* head = nullptr;
    MotionRecorder* recorder = nullptr;
};

constexpr float kStep = 0.125f;

TEST_F(AnimatorTest, TriggerDrivesTwoStatesWithEnterExitAndRootMotion) {
    Animator& animator = character("animations/TwoStates");
    animator.applyRootMotion = true;
    animator.transform().setRotation(Quaternion::euler(0, 90, 0));
    game.frames(2, kStep);
    EXPECT_TRUE(animator.getCurrentStateInfo(0).isName("Idle"));
    EXPECT_EQ(stateEvents, (std::vector<std::string>{"enter idle 0"}));
    expectNear(animator.transform().position(), {});

    animator.setTrigger("Go");
    // One frame uses the trigger and completes the change of state. The new state is entered
    // before the old one is left.
    game.frames(1, kStep);
    EXPECT_EQ(animator.getCurrentStateInfo(0).shortNameHash, Animator::stringToHash("Walk"));
    EXPECT_EQ(stateEvents, (std::vector<std::string>{"enter idle 0", "enter walk 0", "exit idle 0"}));

    // Walking moves 2 units a second along the character's forward, which faces +x.
    recorder->deltas.clear();
    // Each frame moves 2 * 0.125 = 0.25, so four make 1.0. The frame that took the transition
    // added neither distance nor walking time: the position is exactly four steps and the
    // normalized time is 0.5.
    game.frames(4, kStep);
    ASSERT_EQ(recorder->deltas.size(), 4u);
    expectNear(recorder->deltas.back(), {0.25f, 0, 0});
    expectNear(animator.transform().position(), {1.0f, 0, 0});
    EXPECT_NEAR(animator.getCurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);

    // The trigger was used up by the transition, so the walk goes on until the other one is set.
    EXPECT_TRUE(animator.getCurrentStateInfo(0).isName("Walk"));
    animator.setTrigger("Stop");
    game.frames(1, kStep);
    EXPECT_TRUE(animator.getCurrentStateInfo(0).isName("Idle"));
    // The exit comes last here too, after Idle has been entered again.
    EXPECT_EQ(stateEvents.back(), "exit walk 0");
}

TEST_F(AnimatorTest, RootMotionOnlyMovesTheObjectWhenApplied) {
    Animator& animator = character("animations/TwoStates");
    animator.setTrigger("Go");
    game.frames(4, kStep);
    expectNear(animator.deltaPosition(), {0, 0, 0.25f});
    // Without applied root motion the object stays where it is, so the root position is the
    // standing position plus this frame's delta. It does not add up the three walking frames.
    expectNear(animator.rootPosition(), {0, 0, 0.25f});
    expectNear(animator.transform().position(), {});
}

TEST_F(AnimatorTest, LayersAreFoundByNameAndBlendByWeight) {
    Animator& animator = character("animations/TwoStates");
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.getLayerIndex("Upper"), 1);
    EXPECT_EQ(animator.getLayerIndex("Cinematic"), -1);
    EXPECT_FLOAT_EQ(animator.getLayerWeight(1), 0.5f);

    game.frames(1, kStep);
    // The upper layer raises the bone to y 2 at half weight over the untouched pose.
    expectNear(bone->localPosition(), {0, 1, 0});
    animator.setLayerWeight(1, 1.0f);
    // The base layer cannot be weighted down: the call has no effect, and the weight still reads 1
    // below. The upper layer at full weight now gives 1 * 2 = 2 in place of 0.5 * 2 = 1.
    animator.setLayerWeight(0, 0.0f);
    game.frames(1, kStep);
    expectNear(bone->localPosition(), {0, 2, 0});
    EXPECT_FLOAT_EQ(animator.getLayerWeight(0), 1.0f);
}

TEST_F(AnimatorTest, ParameterCurvesOfAPlayingStateDriveFloats) {
    Animator& animator = character("animations/TwoStates");
    game.frames(2, kStep);
    // No test code sets the float; the curve of the upper layer's clip writes it, and its value
    // after two frames, or 0.25 seconds, is read back.
    EXPECT_NEAR(animator.getFloat("Gate"), 0.25f, 1e-5f);
}

// Animators keep what they found of a clip between frames; a clip or state changed after it first played is
// read as it is now.
TEST_F(AnimatorTest, AClipGivenATrackAfterItFirstPlayedDrivesThatBoneToo) {
    Animator& animator = character("animations/TwoStates");
    animator.setLayerWeight(1, 1.0f);
    game.frames(1, kStep);
    auto* raise = game.world().assets().get<AnimationClip>("animations/Raise");
    ASSERT_NE(raise, nullptr);
    // This is the clip the upper layer is already playing, so the change reaches an animator that
    // has looked up its tracks before. The single key holds the head at height 3, and the bone
    // keeps the track it had.
    raise->tracks.push_back({"Bone/Head", TrackProperty::Position, {{0, {0, 3, 0}}}});
    game.frames(1, kStep);
    expectNear(head->localPosition(), {0, 3, 0});
    expectNear(bone->localPosition(), {0, 2, 0});
}

TEST_F(AnimatorTest, AStateGivenAnotherClipDrivesOnlyTheParametersOfThatClip) {
    Animator& animator = character("animations/TwoStates");
    game.frames(2, kStep);
    ASSERT_NEAR(animator.getFloat("Gate"), 0.25f, 1e-5f);
    AnimationClip hum;
    hum.wrapMode = WrapMode::Loop;
    hum.length = 1;
    // The controller has no parameter of this name, so the 0.9 must go nowhere. If the animator
    // kept the curve targets of the former clip, it would land in Gate.
    hum.curves.push_back({"Missing", {{0, 0.9f}, {1, 0.9f}}});
    auto* controller = game.world().assets().get<AnimatorController>("animations/TwoStates");
    // The controller holds a bare pointer to a clip that lives only in this test body.
    controller->layers[1].states[0].clip = &hum;
    // No curve drives Gate any longer, so the value set by hand has to survive the next frames.
    animator.setFloat("Gate", 0.5f);
    game.frames(2, kStep);
    EXPECT_FLOAT_EQ(animator.getFloat("Gate"), 0.5f);
    // Put back before hum goes out of scope, since the world and its controller outlive the test
    // body and would otherwise keep a pointer to a destroyed clip.
    controller->layers[1].states[0].clip = game.world().assets().get<AnimationClip>("animations/Raise");
}

TEST_F(AnimatorTest, ExitTimeTransitionCrossFadesOverItsDuration) {
    Animator& animator = character("animations/ExitTime");
    game.frames(3, kStep);
    EXPECT_FALSE(animator.isInTransition(0));
    // The fade starts on the fourth frame, at 0.5 seconds, and not yet at 0.375. While it runs, A
    // is still the current state and B the next one; two frames later, after 0.25 seconds, B has
    // taken over.
    game.frames(1, kStep);
    ASSERT_TRUE(animator.isInTransition(0));
    EXPECT_TRUE(animator.getCurrentStateInfo(0).isName("A"));
    EXPECT_TRUE(animator.getNextStateInfo(0).isName("B"));
    game.frames(2, kStep);
    EXPECT_FALSE(animator.isInTransition(0));
    EXPECT_TRUE(animator.getCurrentStateInfo(0).isName("B"));
}

TEST_F(AnimatorTest, IkPassLooksTheHeadAtTheTarget) {
    Animator& animator = character("animations/TwoStates");
    EXPECT_EQ(animator.getBoneTransform(HumanBodyBones::Head), head);
    EXPECT_EQ(animator.getBoneTransform(HumanBodyBones::LeftFoot), nullptr);
    // The upper layer holds the head at height 1.
    recorder->lookAt = {10, 1, 0};
    recorder->lookAtWeight = 1;
    game.frames(1, kStep);
    // The controller has two layers, but only the base layer makes an IK pass. The target lies at
    // the head's own height, so the direction to it is purely +x.
    EXPECT_EQ(recorder->ikLayers, (std::vector<int>{0}));
    expectNear(head->forward(), {1, 0, 0});

    // The look-at lasts one frame: without a weight the head keeps its animated pose.
    recorder->lookAtWeight = 0;
    game.frames(1, kStep);
    expectNear(head->forward(), {0, 0, 1});
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
    Animator& animator = character("animations/TwoStates");
    animator.applyRootMotion = true;
    animator.setTrigger("Go");
    // The trigger set before is kept while the animator is disabled. After enabling, one frame is
    // enough to take it and reach Walk.
    animator.setEnabled(false);
    game.frames(4, kStep);
    expectNear(animator.transform().position(), {});
    animator.setEnabled(true);
    game.frames(1, kStep);
    EXPECT_TRUE(animator.getCurrentStateInfo(0).isName("Walk"));
}

TEST_F(AnimatorTest, BehavioursJoiningAndLeavingTheObjectAreToldOfRootMotion) {
    Animator& animator = character("animations/TwoStates");
    GameObject& object = animator.gameObject();
    Marker& marker = object.addComponent<Marker>();
    game.frames(1, kStep);
    ASSERT_EQ(recorder->deltas.size(), 1u);

    MotionRecorder& joined = object.addComponent<MotionRecorder>();
    game.frames(1, kStep);
    EXPECT_EQ(joined.deltas.size(), 1u);

    // One component leaves and another joins between two frames: the count stays the same.
    game.world().destroy(marker);
    game.frames(1, kStep);
    MotionRecorder& replacement = object.addComponent<MotionRecorder>();
    game.frames(1, kStep);
    EXPECT_EQ(replacement.deltas.size(), 1u);
    EXPECT_EQ(replacement.ikLayers, (std::vector<int>{0}));
    // The first recorder was told once in each of the four frames, so the components that came and
    // went cost it no call and gave it none twice.
    EXPECT_EQ(recorder->deltas.size(), 4u);
}

// The animator stops calling a behaviour for a callback its class leaves empty, and only for that one.
TEST_F(AnimatorTest, ABehaviourAnsweringOneCallbackIsToldOfItEveryFrame) {
    Animator& animator = character("animations/TwoStates");
    MoveOnly& mover = animator.gameObject().addComponent<MoveOnly>();
    IkOnly& looker = animator.gameObject().addComponent<IkOnly>();
    game.frames(3, kStep);
    // Three calls in three frames show that an answered callback is never dropped, although the
    // other callback of the same object is left empty.
    EXPECT_EQ(mover.moves, 3);
    EXPECT_EQ(looker.passes, 3);
    EXPECT_EQ(recorder->deltas.size(), 3u);
    EXPECT_EQ(recorder->ikLayers.size(), 3u);
}

TEST(BehaviourDefaults, TheAnimatorCallbacksSayTheyWereLeftEmpty) {
    Behaviour plain;
    MoveOnly mover;
    // The mark is static and may still be set from earlier calls, so it is cleared before the
    // first check. Only the empty default sets it; an override that does not call the default
    // leaves it alone.
    Behaviour::takeAnimatorCallLeftEmpty();
    mover.onAnimatorMove();
    EXPECT_FALSE(Behaviour::takeAnimatorCallLeftEmpty());
    mover.onAnimatorIk(0);
    EXPECT_TRUE(Behaviour::takeAnimatorCallLeftEmpty());
    // Asking clears it.
    EXPECT_FALSE(Behaviour::takeAnimatorCallLeftEmpty());
    plain.onAnimatorMove();
    EXPECT_TRUE(Behaviour::takeAnimatorCallLeftEmpty());
}

// One callback that fails, by its recorded name, with the full text of the error record expected
// for it and the number of such records.
struct FailingCase {
    const char* callback;
    const char* line;
    std::size_t lines;
};

// Found by gtest when it prints a case, which then shows the callback's name in place of raw
// bytes.
void PrintTo(const FailingCase& c, std::ostream* out) {
    *out << c.callback;
}

class FailingCallback : public AnimatorTest, public ::testing::WithParamInterface<FailingCase> {};

// A throwing callback costs one error line per call; the animator, its other receivers and the
// character's walk carry on.
TEST_P(FailingCallback, IsLoggedAndTheAnimationGoesOn) {
    const FailingCase& c = GetParam();
    Animator& animator = character("animations/TwoStates");
    animator.applyRootMotion = true;
    MotionRecorder& other = animator.gameObject().addComponent<MotionRecorder>();
    // Set before the first frame, so the callbacks that run each frame fail from the start: six
    // frames with two recorders make the 12 lines expected for "move" and "ik 0".
    failingCallback = c.callback;
    game.frames(1, kStep);
    animator.setTrigger("Go");
    game.frames(5, kStep);

    EXPECT_TRUE(animator.getCurrentStateInfo(0).isName("Walk"));
    // Of the five frames after the trigger, one takes the transition and four walk 0.25 each, just
    // as when nothing fails.
    expectNear(animator.transform().position(), {0, 0, 1.0f});
    EXPECT_EQ(stateEvents, (std::vector<std::string>{"enter idle 0", "enter walk 0", "exit idle 0"}));
    EXPECT_EQ(other.deltas.size(), 6u);
    EXPECT_EQ(other.ikLayers.size(), 6u);
    std::size_t errors = 0;
    for (const LogRecord& r : game.log().records())
        if (r.level == LogLevel::Error) {
            ++errors;
            EXPECT_EQ(r.text, c.line);
        }
    EXPECT_EQ(errors, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, FailingCallback,
    ::testing::Values(
        FailingCase{"enter walk 0",
                    "onStateEnter of \"Character\" in state \"Walk\" failed: broken enter walk 0", 1},
        FailingCase{"exit idle 0",
                    "onStateExit of \"Character\" in state \"Idle\" failed: broken exit idle 0", 1},
        // The second recorder fails too, so every frame has two lines.
        FailingCase{"move", "onAnimatorMove of \"Character\" failed: broken move", 12},
        FailingCase{"ik 0", "onAnimatorIk of \"Character\" failed: broken ik 0", 12}),
    skraal::test::PrintedCaseName{});

TEST_F(AnimatorTest, UnknownParametersWarnOncePerName) {
    Animator& animator = character("animations/TwoStates");
    // A parameter of the wrong kind is treated like a missing one. The second call adds no further
    // warning.
    animator.setFloat("Go", 1.0f);  // a trigger, not a float
    animator.setFloat("Go", 1.0f);
    animator.setBool("Missing", true);
    EXPECT_EQ(linesWith(game.log(), "has no Float parameter"), 1u);
    EXPECT_EQ(linesWith(game.log(), "has no Bool parameter"), 1u);
    EXPECT_FALSE(animator.getBool("Missing"));
}

TEST_F(AnimatorTest, ControllerWithUnresolvedNamesIsRefused) {
    EXPECT_EQ(game.world().assets().get<AnimatorController>("animations/BrokenTransition"), nullptr);
    // The file is named in one record although two faults are found, so loading does not end at
    // the first fault. The controller comes back null and nothing is thrown.
    EXPECT_EQ(1u, linesWith(game.log(), "BrokenTransition.json"));
    EXPECT_EQ(1u, linesWith(game.log(), "transition to \"Nowhere\", which is not a state"));
    EXPECT_EQ(1u, linesWith(game.log(), "condition on \"Speed\" does not fit its kind"));
}

}  // namespace
