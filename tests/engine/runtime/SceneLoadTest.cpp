// The scene manager: loads by name and build index at the end of the frame, asynchronous loads with
// held activation, and what survives a load.
#include <string>

#include <gtest/gtest.h>

#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::GameObject;
using platform::Ref;

// A loading screen: asks for the next scene as soon as it wakes.
class LoadsOnWake : public platform::Behaviour {
  public:
    // Filled from the scene file through the registration at the end. It has to be set before
    // awake runs, as awake already reads it.
    std::string next;
    // The returned handle is dropped, and the load must go on without anyone holding it.
    void awake() override { world().scenes().loadAsync(next); }
};

// Every test starts with "Two" running. The journal is cleared before that load and not after it,
// so it can also hold lines from the objects of "Two".
class SceneLoads : public ::testing::Test {
  protected:
    void SetUp() override {
        journal().clear();
        game.context().scenes().loadNow("Two");
    }
    void TearDown() override { journal().clear(); }
    platform::Scenes& scenes() { return game.context().scenes(); }
    TestContext game{{SKRAAL_TEST_DATA "/content"}};
};

TEST_F(SceneLoads, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
    // plain pointer would dangle.
    Ref<GameObject> first = game.world().find("First");
    // The request is made in the middle of a frame, from an object of the scene that is about to
    // be replaced.
    first->getComponent<Probe>()->actions["update"] = [](Probe& p) { p.world().scenes().load("Other"); };
    game.frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(scenes().activeScene().name, "Other");
    EXPECT_EQ(scenes().activeScene().buildIndex, 1);
    // The old scene was gone before the new one woke, and the new one does not update in the loading frame.
    auto destroyed = std::find(journal().begin(), journal().end(), "Second.onDestroy");
    auto woke = std::find(journal().begin(), journal().end(), "Newcomer.awake");
    // If the destroy line were missing, find would give end() and this comparison would fail as
    // well.
    EXPECT_LT(destroyed, woke);
    EXPECT_EQ(journal().back(), "Newcomer.onEnable");
}

TEST_F(SceneLoads, ByBuildIndex) {
    EXPECT_EQ(scenes().sceneCountInBuild(), 2);
    scenes().load(1);
    game.frames(1);
    EXPECT_EQ(scenes().activeScene().name, "Other");
    // Two scenes are in the build, so only 0 and 1 are valid. An index out of range is logged and
    // the running scene stays.
    scenes().load(5);
    game.frames(1);
    EXPECT_EQ(scenes().activeScene().name, "Other");
    EXPECT_TRUE(game.log().contains("no scene at build index 5"));
}

TEST_F(SceneLoads, KeptObjectsAndTheTimeScaleSurvive) {
    GameObject& kept = game.world().createObject("Kept");
    GameObject& keptChild = game.world().createObject("KeptChild", &kept.transform());
    Probe& probe = keptChild.addComponent<Probe>();
    // Only the child is marked, yet its parent must stay too: below, the child is still found
    // under "/Kept".
    game.world().keepAcrossLoads(keptChild);
    int ticks = 0;
    // The lambda captures nothing and takes the counter as a parameter, because a coroutine copies
    // its parameters into its own frame but reaches captures through the lambda object.
    auto counter = [](int* n) -> platform::Routine {
        for (;;) {
            ++*n;
            co_await platform::nextFrame();
        }
    };
    probe.startRoutine(counter(&ticks));
    game.context().time().setTimeScale(0.5f);
    Ref<GameObject> second = game.world().find("Second");
    scenes().load("Other");
    game.frames(3);
    EXPECT_FALSE(second);
    EXPECT_EQ(game.world().find("/Kept/KeptChild"), &keptChild);
    // One tick when the routine starts and one in each of the three frames, including the one that
    // changes the scene. The halved time scale does not matter, since nextFrame counts frames and
    // not seconds.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(game.context().time().timeScale(), 0.5f);
    EXPECT_TRUE(std::find(journal().begin(), journal().end(), "KeptChild.onDestroy") == journal().end());
}

TEST_F(SceneLoads, AsyncLoadReportsProgressAndHoldsActivation) {
    auto load = scenes().loadAsync("Other");
    EXPECT_EQ(load->progress(), 0.0f);
    load->setAllowSceneActivation(false);
    game.frames(3);
    // A load that is ready but held back stays at 0.9. The value reaches 1 only when the scene is
    // activated, so code that waits for 1 before allowing activation would wait forever.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scenes().activeScene().name, "Two");
    EXPECT_NE(game.world().find("First"), nullptr);
    EXPECT_EQ(game.world().find("Newcomer"), nullptr);
    load->setAllowSceneActivation(true);
    // The scene is already prepared, so one frame after the release is enough.
    game.frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(scenes().activeScene().name, "Other");
    EXPECT_EQ(game.world().find("First"), nullptr);
    EXPECT_NE(game.world().find("Newcomer"), nullptr);
}

// Loading holds a LoadsOnWake, so the second request arrives while the first load is still
// activating its scene. It must not be lost or overwritten when the first one finishes.
TEST_F(SceneLoads, AnAsyncLoadMayAskForTheNextOneAsItActivates) {
    auto loading = scenes().loadAsync("Loading");
    game.frames(2);
    EXPECT_TRUE(loading->isDone());
    EXPECT_EQ(scenes().activeScene().name, "Loading");
    game.frames(2);
    EXPECT_EQ(scenes().activeScene().name, "Other");
    EXPECT_TRUE(game.log().records().empty());
}

TEST_F(SceneLoads, AsyncLoadOfABadSceneEndsWithAnError) {
    auto load = scenes().loadAsync("WrongKind");
    game.frames(2);
    // Done does not mean that the scene was loaded: a failed load also ends, so that code waiting
    // on it does not hang.
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(scenes().activeScene().name, "Two");
    EXPECT_EQ(game.log().records().size(), 1u);
}

}  // namespace
}  // namespace skraal::test

// Stands outside the namespace and therefore spells out the full type name. Scene files refer to
// the class and its field by the two strings, so renaming either string breaks the content that
// uses it.
SKRAAL_CLASS_AS(skraal::test::LoadsOnWake, "LoadsOnWake") {
    c.base<platform::Behaviour>();
    c.field("next", &skraal::test::LoadsOnWake::next);
}
