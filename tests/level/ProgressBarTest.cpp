/*
 * Drives a progress bar through taps and frames and checks what it does to its tool, its task and
 * its panel. The fixture builds a closed panel, open() shows it and hands the bar its references,
 * and setProgressbarValue then adds to the fill. A tap acts at once on the fill, the tool or the
 * animation, while draining and completion wait for the next frame, so the tests check both before
 * and after a frame. Completion is seen from outside through the event relay, where a listener
 * counts it.
 */
#include "level/ProgressBar.h"

#include <gtest/gtest.h>

#include "core/EventRelay.h"
#include "level/ActObject.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using GameState = EventRelay::GameState;
using Skraal::ObjectNames;
using Skraal::StateEnum;

// Counts the level-complete events it hears.
class CompletionCounter : public platform::Behaviour {
  public:
    int completions = 0;
    void onEnable() override { EventRelay::subscribe(*this, &CompletionCounter::heard); }
    void onDisable() override { EventRelay::unsubscribe(*this, &CompletionCounter::heard); }
    // The comparison adds 1 for a completed level and 0 for other states, so the count shows both
    // a missing event and a repeated one.
    void heard(GameState state, platform::Behaviour&) { completions += state == GameState::LevelComplete; }
};

// An interaction panel holding the bar and its filler image, a tool with an animator at height 1, and a
// task object with its act record.
class ProgressBarTest : public ::testing::Test {
  protected:
    ProgressBarTest() {
        auto& world = game.world();
        counter = &world.createObject("Listener").addComponent<CompletionCounter>();
        tool = &world.createObject("Tool");
        tool->transform().setPosition({0, 1, 0});
        animator = &tool->addComponent<platform::Animator>();
        animator->controller = world.assets().get<platform::AnimatorController>("animations/Tool");
        panel = &world.createObject("Panel");
        // The panel is off before the bar is added, so the bar is first enabled in open(), when
        // its filler is already set.
        panel->setActive(false);
        bar = &panel->addComponent<Skraal::ProgressBar>();
        bar->filler = &world.createObject("Filler", &panel->transform()).addComponent<platform::Image>();
        bar->rootObj = panel;
        // This is the fill lost per second: one frame of 1/60 s takes 0.6 / 60 = 0.01 off the bar.
        bar->offset = 0.6f;
        auto& taskObject = world.createObject("Task");
        taskObject.addComponent<platform::MeshRenderer>();
        task = &taskObject.addComponent<Skraal::ActObject>();
        task->property = world.assets().get<Skraal::ActProperty>("ActPart0");
        // Starting from this state makes both outcomes visible: a finished task moves on to
        // COMPLETE, and a box task stays here.
        task->property->state = StateEnum::INPROCCESS;
    }
    // What the level play controller does when it opens an interaction.
    void open(bool useAnimation, Skraal::ActObject* act) {
        // The panel must be shown before the fields are set, because enabling the bar clears
        // useAnimation and a value set earlier would be lost.
        panel->setActive(true);
        bar->chainObject = tool;
        bar->useAnimation = useAnimation;
        bar->actObject = act;
        bar->ac = animator;
        game.frames(1);
    }
    float fill() { return bar->filler->fillAmount(); }
    float toolHeight() { return tool->transform().position().y; }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content"}};
    CompletionCounter* counter;
    platform::GameObject* tool;
    platform::Animator* animator;
    platform::GameObject* panel;
    Skraal::ProgressBar* bar;
    Skraal::ActObject* task;
};

TEST_F(ProgressBarTest, FourQuickTapsMoveTheToolThreeTimesThenTheNextFrameCompletesTheTaskOnce) {
    open(false, task);
    // The fill goes 0.3, 0.6, 0.9 and then past 1. The first three taps lower the tool by 0.01
    // each, from 1 to 0.97. No frame runs between the taps, so nothing drains.
    for (int tap = 0; tap < 4; ++tap) bar->setProgressbarValue(0.3f);
    EXPECT_NEAR(toolHeight(), 0.97f, 1e-5f) << "the fourth tap fills the bar instead of moving the tool";
    EXPECT_TRUE(bar->isFull);
    EXPECT_EQ(game.log().count("Play animation"), 1u);
    EXPECT_TRUE(animator->getBool("play"));
    // Filling the bar only marks it full; the event is raised by the frame that follows.
    EXPECT_EQ(counter->completions, 0);

    game.frames(1);
    EXPECT_EQ(counter->completions, 1);
    EXPECT_EQ(task->property->state, StateEnum::COMPLETE);
    // Both pointers are compared with the shared asset itself, so a copy with the same look would
    // not pass.
    auto* finished = game.world().assets().get<platform::Material>("Finished");
    EXPECT_EQ(task->property->mainMaterial, finished);
    EXPECT_EQ(task->getComponent<platform::Renderer>()->material, finished);
    EXPECT_FALSE(tool->activeSelf());
    EXPECT_FALSE(panel->activeSelf()) << "the panel closes, which stops the bar";
    // If the bar kept running while still full, these frames would raise further events and the
    // count would pass 1.
    game.frames(3);
    EXPECT_EQ(counter->completions, 1);
}

TEST_F(ProgressBarTest, ABoxTaskHidesTheBoxAndRaisesNothing) {
    // The object name alone picks the other ending: the task object is hidden, its state is left
    // as it was and no event is sent.
    task->property->objectName = ObjectNames::BOX;
    open(true, task);
    bar->setProgressbarValue(1);
    game.frames(1);
    EXPECT_FALSE(task->gameObject().activeSelf());
    EXPECT_EQ(task->property->state, StateEnum::INPROCCESS);
    EXPECT_EQ(counter->completions, 0);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ProgressBarTest, ABarWithoutATaskOnlyReleasesTheToolAndClosesThePanel) {
    // The act record may be null; the bar then skips the task and still finishes its other work.
    open(true, nullptr);
    bar->setProgressbarValue(1);
    game.frames(1);
    EXPECT_FALSE(tool->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(counter->completions, 0);
}

// A cut chain hanging at height 5: held by a kinematic body, its collider off until it is freed.
TEST_F(ProgressBarTest, CompletionReleasesTheTargetWhichFallsUnderGravity) {
    auto& chain = game.world().createObject("Chain");
    chain.transform().setPosition({3, 5, 0});
    auto& box = chain.addComponent<platform::BoxCollider>();
    box.setEnabled(false);
    auto& body = chain.addComponent<platform::Rigidbody>();
    body.setIsKinematic(true);
    open(true, nullptr);
    bar->targetObject = &chain;
    // Half a bar drains by 0.6 * 0.5 = 0.3 over the 30 frames and ends near 0.2, so it neither
    // fills nor runs empty while the chain is watched.
    bar->setProgressbarValue(0.5f);
    game.frames(30);
    EXPECT_EQ(chain.transform().position().y, 5.0f) << "held while the bar fills";

    // Added to the roughly 0.2 that is left, this takes the bar past full, and the next frame lets
    // the chain go.
    bar->setProgressbarValue(1);
    game.frames(1);
    EXPECT_TRUE(box.enabled());
    EXPECT_FALSE(body.isKinematic());
    game.frames(30);  // half a second: a free fall of about 1.2
    EXPECT_NEAR(chain.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.15f);
}

TEST_F(ProgressBarTest, AtExactlyTheIdleFillTheBarNeitherDrainsNorCompletes) {
    open(false, task);
    bar->filler->setFillAmount(0.01f);
    // The flag is set by hand, so the missing completion can only be due to the fill value.
    bar->isFull = true;
    game.frames(2);
    // An exact comparison works because the fill is set from the same literal and the bar must not
    // write to it at this value.
    EXPECT_EQ(fill(), 0.01f);
    EXPECT_EQ(counter->completions, 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(toolHeight(), 1.0f, 1e-6f);
}

TEST_F(ProgressBarTest, TheBarDrainsAndTheToolCreepsBackAtAThirdOfTheRate) {
    const struct {
        bool useAnimation;
        // In tool-motion mode the tool rises by 0.6 / 3 / 60, about 0.0033 a frame; with an
        // animation it stays where it is.
        float rise;
    } cases[] = {{false, 0.6f / 3 / 60}, {true, 0.0f}};
    for (const auto& c : cases) {
        // The first case leaves the tool moved and the panel open. The tool is put back before the
        // panel is reopened, because enabling takes the tool's place at that moment as its working
        // position.
        tool->transform().setPosition({0, 1, 0});
        panel->setActive(false);
        open(c.useAnimation, task);
        bar->filler->setFillAmount(0.5f);
        game.frames(1);
        EXPECT_NEAR(fill(), 0.5f - 0.6f / 60, 1e-5f) << c.useAnimation;
        EXPECT_NEAR(toolHeight(), 1.0f + c.rise, 1e-5f) << c.useAnimation;
    }
}

TEST_F(ProgressBarTest, WithAnimationEveryTapPlaysAndReleaseStops) {
    open(true, task);
    bar->setProgressbarValue(0.2f);
    // Two taps reach 0.4, well short of full, yet each logs a play; in tool-motion mode the log
    // line comes once, when the bar fills.
    bar->setProgressbarValue(0.2f);
    EXPECT_EQ(game.log().count("Play animation"), 2u);
    EXPECT_NEAR(toolHeight(), 1.0f, 1e-6f);
    EXPECT_TRUE(animator->getBool("play"));
    bar->stopAnimation();
    EXPECT_TRUE(game.log().contains("Stop animation"));
    EXPECT_FALSE(animator->getBool("play"));

    bar->useAnimation = false;
    // The flag is raised by hand so that a stop which wrongly reached the animator would be seen
    // clearing it.
    animator->setBool("play", true);
    bar->stopAnimation();
    EXPECT_TRUE(animator->getBool("play")) << "tool-motion mode has no animation to stop";
    EXPECT_EQ(game.log().count("Stop animation"), 1u);
}

TEST_F(ProgressBarTest, EnablingTurnsOffTheAnimationAndEmptiesTheBar) {
    open(true, task);
    bar->setProgressbarValue(1);
    // No frame runs after the full tap, so the task is not completed and the bar closes while
    // still full. The reopening has to clear that leftover state.
    panel->setActive(false);
    tool->transform().setPosition({0, 4, 0});
    panel->setActive(true);
    EXPECT_FALSE(bar->useAnimation);
    EXPECT_FALSE(bar->isFull);
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_EQ(bar->position.y, 4.0f) << "the tool's current place is its working position";

    panel->setActive(false);
    // The filler is taken away while the panel is closed, so the next enable is the one that meets
    // null; it logs the problem once and carries on.
    bar->filler = nullptr;
    panel->setActive(true);
    EXPECT_EQ(game.log().count("Filler is Null"), 1u);
}

}  // namespace
}  // namespace skraal::test
