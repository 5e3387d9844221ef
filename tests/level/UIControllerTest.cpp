/*
 * Drives the level's UI controller through the events and button calls of play, then checks what
 * can be seen from outside: active objects, saved prefs, log lines, time scale and the calls a
 * recording front end received. A test usually writes its prefs, calls start() to open the scene,
 * raises an event and runs frames when a fill, a sequence or a reload needs time. Prefs, log,
 * front end and act assets are shared by repeated starts within one test, so loops set or clear
 * them on each pass. Scene objects are looked up again after each start or reload.
 */
#include "level/UIController.h"

#include "inventory/Noct_InventoryItem.h"
#include "level/ActObject.h"
#include "level/ActProperty.h"
#include "level/AutoHide.h"
#include "level/ProgressBar.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "tests/level/LevelPlayScene.h"

namespace skraal::test {
namespace {

using GameState = EventRelay::GameState;
using Skraal::ObjectNames;

using UIControllerTest = LevelPlayScene;

// The index is the stage number: a new selection of 1 shows Level1. A number past the end falls to
// the last root while stages remain, as the second case below shows.
const char* const kStageRoots[] = {"/Levels/Level0", "/Levels/Level1", "/Levels/Level2"};

// The selected stage goes up by one, and the record becomes the larger of its old value and the
// new selection. Selected 2 with record 5 gives selection 3 and record 5; selected 6 with record 0
// gives 7 for both.
TEST_F(UIControllerTest, LevelCompleteRecordsProgressAndMovesToTheNextStage) {
    const struct {
        int selected, record;
        int newRecord, newSelected;
        const char* partLine;    // empty: the act and level managers are not called
        const char* stageShown;  // null: no stage root is switched on
    } cases[] = {
        {0, 0, 1, 1, "Next part1", "/Levels/Level1"},
        {2, 5, 5, 3, "Next part3", "/Levels/Level2"},  // record kept; stage 3 clamps to the last root
        {6, 0, 7, 7, "", nullptr},                     // the last stage: the game-complete sequence follows
        {7, 7, 8, 8, "", nullptr},                     // NextLevel on the final panel went past it
        {8, 8, 9, 9, "", nullptr},
    };
    for (const auto& c : cases) {
        store.setInt("currenLevel", c.selected);
        store.setInt("levelComplete", c.record);
        store.setString("PICKABLE", "FUEL_GALLON");
        start();
        // Only what the completion switches on is seen afterwards.
        for (const char* root : kStageRoots) object(root).setActive(false);
        // Drops the lines of the start and of earlier cases, which could otherwise satisfy the
        // checks below.
        game.log().clear();
        raise(GameState::LevelComplete);
        EXPECT_EQ(store.getInt("levelComplete", -1), c.newRecord) << c.selected;
        EXPECT_EQ(store.getInt("currenLevel", -1), c.newSelected) << c.selected;
        EXPECT_EQ(store.getString("PICKABLE"), "NONE");
        EXPECT_TRUE(game.log().contains("completed level" + std::to_string(c.newRecord))) << c.selected;
        // The bare prefix also proves the opposite: when partLine is empty, no part line of any
        // number may be logged.
        EXPECT_EQ(game.log().contains("Next part"), *c.partLine != 0) << c.selected;
        if (*c.partLine) {
            EXPECT_TRUE(game.log().contains(c.partLine));
            EXPECT_TRUE(active("/Boat/Part" + std::to_string(c.newSelected)));
        }
        // All roots were switched off before the event, so one that is active now was switched on
        // by the completion. The test for null must come first, since a std::string cannot be
        // compared with a null pointer.
        for (const char* root : kStageRoots)
            EXPECT_EQ(active(root), c.stageShown && std::string(root) == c.stageShown)
                << "selected " << c.selected << ", " << root;
    }
}

// Three failure events are told apart: LevelFailedWithChallan shows no panel, LevelFailWithCrash
// shows it without telling the front end, and LeveFailed shows it and reports. SavePlayer closes
// the panel, locks the cursor again and lets the next LeveFailed report.
TEST_F(UIControllerTest, FailureStatesShowTheGameOverPanelAndReportOnlyARealFailure) {
    auto& frontEnd = addFrontEnd();
    start();
    raise(GameState::LevelFailedWithChallan);
    EXPECT_FALSE(active("/Canvas/pnlGameOver"));
    game.world().input().setCursorLocked(true);  // as the walking player holds it
    raise(GameState::LevelFailWithCrash);
    EXPECT_TRUE(active("/Canvas/pnlGameOver"));
    EXPECT_FALSE(game.world().input().cursorLocked()) << "the panel's buttons need the pointer";
    EXPECT_TRUE(frontEnd.calls.empty());
    raise(GameState::SavePlayer);
    EXPECT_FALSE(active("/Canvas/pnlGameOver"));
    EXPECT_TRUE(game.world().input().cursorLocked()) << "a saved player looks around again";

    // A dead player raises this every frame: the panel shows each time, but the front end hears of one
    // game over, and of the next only after the player was saved (so the rate-us pop-up counts deaths).
    raise(GameState::LeveFailed);
    // Hidden by hand, so that finding it active afterwards proves the repeated event shows it
    // again.
    object("/Canvas/pnlGameOver").setActive(false);
    raise(GameState::LeveFailed);
    EXPECT_TRUE(active("/Canvas/pnlGameOver"));
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"LogEvent gameover", "CheckRateUS"}));
    raise(GameState::SavePlayer);
    raise(GameState::LeveFailed);
    raise(GameState::LeveFailed);
    // The list is not cleared between deaths, so two deaths leave two pairs of calls although the
    // event was raised four times.
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"LogEvent gameover", "CheckRateUS",
                                                        "LogEvent gameover", "CheckRateUS"}));

    // Needed before the failing call: without a save the next LeveFailed would belong to the same
    // death, and LogEvent would not be called at all.
    raise(GameState::SavePlayer);
    frontEnd.failLogEvent = true;
    raise(GameState::LeveFailed);
    EXPECT_TRUE(game.log().contains("error in  GameOverno analytics"));
}

// A controller that subscribed a second time without leaving the first would handle one
// LevelComplete twice and move the selection from 0 to 2 instead of 1.
TEST_F(UIControllerTest, AControllerEnabledAgainHearsEachEventOnce) {
    start();
    controller().setEnabled(false);
    raise(GameState::LevelComplete);
    EXPECT_EQ(store.getInt("currenLevel", 0), 0) << "a disabled controller hears nothing";
    controller().setEnabled(true);
    raise(GameState::LevelComplete);
    // The default of -1 makes a missing key fail here, while the default of 0 above accepts a key
    // that was never written.
    EXPECT_EQ(store.getInt("currenLevel", -1), 1);
}

// NextLevel is called while the game is paused, so it has to undo the zero time scale itself
// before the next scene runs.
TEST_F(UIControllerTest, PauseThenNextLevelReloadsAtNormalSpeed) {
    auto& frontEnd = addFrontEnd();
    start();
    controller().pause();
    EXPECT_TRUE(active("/Canvas/pnlPause"));
    EXPECT_EQ(timeScale(), 0.0f);
    controller().resume();
    EXPECT_FALSE(active("/Canvas/pnlPause"));
    EXPECT_EQ(timeScale(), 1.0f);

    frontEnd.failSound = true;
    controller().pause();
    EXPECT_TRUE(game.log().contains("exc====> no audio"));
    EXPECT_EQ(timeScale(), 0.0f) << "a failing button sound does not stop the pause";
    frontEnd.failSound = false;

    // Kept only to compare addresses after the reload; it must not be dereferenced once the frames
    // below have run.
    UIController* before = &controller();
    // Lowered first, so that the value of 1 below can only come from NextLevel.
    game.world().audio().setListenerVolume(0.2f);
    controller().NextLevel();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(game.world().audio().listenerVolume(), 1.0f);
    EXPECT_EQ(store.getInt("currenLevel", -1), 1);
    // Speed, volume and the saved selection change within the call, but the new scene is there
    // only after frames have run.
    game.frames(2);
    EXPECT_NE(&controller(), before) << "the scene was reloaded";
    EXPECT_FALSE(active("/Canvas/pnlPause"));
    EXPECT_TRUE(active("/Levels/Level1"));
    EXPECT_EQ(frontEnd.calls.back(), "playButtonSound");
}

// After the game is finished the selected level is past the last stage (7, or 8 after NextLevel on the
// final panel); retrying there restores the last stage instead of stopping the game.
TEST_F(UIControllerTest, RetryRestoresTheCurrentStageBeforeReloading) {
    auto& frontEnd = addFrontEnd();
    // Both acts are assets and not scene objects, so these pointers are used across each start and
    // reload of the loop.
    auto* screw = game.world().assets().get<Skraal::ActProperty>("ActScrew");
    auto* fuel = game.world().assets().get<Skraal::ActProperty>("ActFuel");
    // Stage 1 is in range, while 7 and 8 lie past the last stage. In each pass ActScrew is the act
    // that has to be restored at once.
    for (int selected : {1, 7, 8}) {
        store.setInt("currenLevel", selected);
        start();
        // The same front end serves all passes; without this the second pass would also see the
        // calls of the first.
        frontEnd.calls.clear();
        // Completing both acts separates the two steps: Retry itself resets the screw, and the
        // fuel changes only with the reload two frames later.
        screw->state = Skraal::StateEnum::COMPLETE;
        fuel->state = Skraal::StateEnum::COMPLETE;
        controller().pause();
        controller().Retry();
        EXPECT_EQ(screw->state, Skraal::StateEnum::INCOMPLETE)
            << selected << ": the stage is restored at once";
        EXPECT_EQ(fuel->state, Skraal::StateEnum::COMPLETE)
            << selected << ": other stages wait for the reload";
        EXPECT_EQ(timeScale(), 1.0f) << selected;
        EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"playButtonSound", "ShowAdds"})) << selected;
        game.frames(2);
        EXPECT_EQ(fuel->state, Skraal::StateEnum::INCOMPLETE) << selected;
        EXPECT_EQ(game.context().scenes().activeScene().name, "LevelPlay") << selected;
    }
}

// The front end is added only after start() and after a first call without it. A controller that
// looked for it once at the start would miss it in the second call.
TEST_F(UIControllerTest, RetryWithAdsAsksForAContinueVideoOrSaysThereIsNone) {
    start();
    controller().retryWithAds();
    EXPECT_TRUE(game.log().contains("Ads not availible"));
    auto& frontEnd = addFrontEnd();
    controller().retryWithAds();
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"ShowRewardedAdd continue 0"}));
}

// The same saved record passes through both exits in turn: gotoHome must leave the 4 in place,
// then OnMainMenu must remove it.
TEST_F(UIControllerTest, LeavingForTheMenuRestoresSpeedAndOnlyTheResetButtonErasesProgress) {
    store.setInt("levelComplete", 4);
    start();
    controller().pause();
    controller().gotoHome();
    EXPECT_EQ(timeScale(), 1.0f);
    game.frames(1);
    EXPECT_EQ(game.context().scenes().activeScene().name, "MainMenu");
    EXPECT_EQ(store.getInt("levelComplete", -1), 4);

    // The menu is the active scene by now, so the level has to be opened again before its other
    // exit can be tried.
    start();
    controller().pause();
    controller().OnMainMenu();
    EXPECT_EQ(timeScale(), 1.0f);
    // Looks for the key itself, because a stored 0 would not count as erased.
    EXPECT_FALSE(store.hasKey("levelComplete"));
    EXPECT_FALSE(store.hasKey("currenLevel"));
    game.frames(1);
    EXPECT_EQ(game.context().scenes().activeScene().name, "MainMenu");
}

// Each task fills the same ProgressBar fields. Those a task does not use are expected to be null,
// so a target or act of another task must not show up there.
TEST_F(UIControllerTest, ToolTasksOpenTheInteractionWithTheirToolTargetAndTask) {
    const struct {
        ObjectNames task;
        const char* tool;
        const char* target;  // null: none
        const char* act;     // null: none
        const char* animatorOf;
    } cases[] = {
        {ObjectNames::SCREW, "/Tools/Screwdriver", nullptr, "/Levels/Level1/ScrewPlate",
         "/Tools/Screwdriver"},
        {ObjectNames::CUTABLE_CHAIN, "/Tools/Cutter", "/Tools/Chain", nullptr, "/Tools/Cutter"},
        {ObjectNames::BOX, "/Tools/Crowbar", nullptr, "/Levels/Level0/FuelCan", "/Tools/Crowbar"},
        // The box door is worked with the cutter's animation.
        {ObjectNames::BOX_DOOR, "/Tools/DoorTool", "/Tools/BoxDoor", nullptr, "/Tools/Cutter"},
    };
    for (const auto& c : cases) {
        // Opens the scene anew for each task, so the panel, tools and carried icon are not judged
        // in the state the previous task left them.
        start();
        raise(c.task);
        auto& bar = *object("/Canvas/IntreactPnl").getComponent<Skraal::ProgressBar>();
        const char* name = platform::enumName(c.task).data();
        EXPECT_TRUE(active("/Canvas/IntreactPnl")) << name;
        EXPECT_TRUE(active(c.tool)) << name;
        // The tool goes into chainObject whatever the task, while the object in the target column
        // goes into targetObject: for CUTABLE_CHAIN these are the Cutter and the Chain.
        EXPECT_EQ(bar.chainObject.get(), &object(c.tool)) << name;
        EXPECT_EQ(bar.targetObject.get(), c.target ? &object(c.target) : nullptr) << name;
        EXPECT_EQ(bar.actObject.get(), c.act ? object(c.act).getComponent<Skraal::ActObject>() : nullptr)
            << name;
        EXPECT_EQ(bar.ac.get(), object(c.animatorOf).getComponent<platform::Animator>()) << name;
        EXPECT_TRUE(bar.useAnimation) << name;
        EXPECT_FALSE(active("/Canvas/Carried/Icon")) << name;
    }
}

// Bad content must not stop the game: a task whose objects are not all listed opens nothing and says why.
TEST_F(UIControllerTest, ATaskMissingAListedObjectIsSkippedWithOneWarning) {
    // Each cut shortens one list to just below the entry its task reads. BOX reads nonUIObject[2],
    // so resize(2) leaves indices 0 and 1, and the warning has to name index 2.
    const struct {
        ObjectNames task;
        void (*cut)(UIController&);  // what the scene left out
        const char* warning;
    } cases[] = {
        {ObjectNames::SCREW, [](UIController& u) { u.nonUIObject.clear(); },
         "SCREW: no nonUIObject[0] in the"},
        {ObjectNames::SCREW, [](UIController& u) { u.actObject.clear(); }, "SCREW: no actObject[0] in the"},
        {ObjectNames::CUTABLE_CHAIN, [](UIController& u) { u.targetObject.clear(); },
         "CUTABLE_CHAIN: no targetObject[0] in the"},
        {ObjectNames::BOX, [](UIController& u) { u.nonUIObject.resize(2); }, "BOX: no nonUIObject[2] in the"},
        {ObjectNames::BOX, [](UIController& u) { u.actObject.resize(1); }, "BOX: no actObject[1] in the"},
        {ObjectNames::BOX_DOOR, [](UIController& u) { u.nonUIObject.resize(3); },
         "BOX_DOOR: no nonUIObject[3] in the"},
        {ObjectNames::BOX_DOOR, [](UIController& u) { u.targetObject.resize(1); },
         "BOX_DOOR: no targetObject[1] in the"},
        {ObjectNames::FUEL_GALLON, [](UIController& u) { u.actObject.resize(2); },
         "FUEL_GALLON: no actObject[2] in the"},
    };
    for (const auto& c : cases) {
        start();
        // The lists are cut after the start and before the event, so the check has to happen when
        // the task is raised.
        c.cut(controller());
        game.log().clear();
        raise(c.task);
        std::vector<std::string> warnings;
        for (const auto& record : game.log().records())
            if (record.level == platform::LogLevel::Warning) warnings.push_back(record.text);
        // Exactly one warning is required, and the assertion also guards the warnings[0] below.
        ASSERT_EQ(warnings.size(), 1u) << c.warning;
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("the interaction is skipped"), std::string::npos) << warnings[0];
        EXPECT_FALSE(active("/Canvas/IntreactPnl")) << c.warning;
        EXPECT_FALSE(active("/Canvas/FuelFill")) << c.warning;
        // The icon must still show: a controller that hid it, or opened a panel, before checking
        // its lists would leave the task half done.
        EXPECT_TRUE(active("/Canvas/Carried/Icon")) << c.warning;
    }
}

TEST_F(UIControllerTest, SimpleTaskEventsAndIgnoredOnes) {
    start();
    raise(ObjectNames::ENGINE_COVER);
    EXPECT_TRUE(game.log().contains("Engine Cover"));
    // These must come before CHAIN, which opens the same panel and would make the check after them
    // meaningless.
    for (ObjectNames ignored : {ObjectNames::ENGINE, ObjectNames::KEY, ObjectNames::CUTTER}) raise(ignored);
    EXPECT_FALSE(active("/Canvas/IntreactPnl"));
    raise(ObjectNames::CHAIN);
    EXPECT_TRUE(active("/Canvas/IntreactPnl"));
    EXPECT_TRUE(active("/Canvas/Carried/Icon")) << "the chain hint opens the panel only";
}

TEST_F(UIControllerTest, FuelPlaysTheBoatSoundAndHidesTheFillPanelWhenFull) {
    auto& frontEnd = addFrontEnd();
    start();
    raise(ObjectNames::FUEL);
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"playBoatSound"}));
    EXPECT_TRUE(active("/Canvas/FuelFill"));
    // At 60 frames a second this is about 3.3 s, enough for the fill to finish and the panel to
    // close.
    game.frames(200);
    EXPECT_FALSE(active("/Canvas/FuelFill"));
    EXPECT_FALSE(active("/Canvas/FuelFill/Hint"));
}

TEST_F(UIControllerTest, FuelGallonMakesTheFuelItemPickableOnceFilled) {
    start();
    auto& item = object("/FuelItem");
    // The raycaster finds pickable items by aiming at their colliders.
    auto aimedAt = [&] { return game.world().physics().raycast({10, 5, 0}, {0, -1, 0}); };
    raise(ObjectNames::FUEL_GALLON);
    EXPECT_TRUE(game.log().contains("event called"));
    // Lets the fill begin without finishing it, so an item released as soon as the event arrives
    // would be caught here.
    game.frames(2);
    EXPECT_FALSE(aimedAt()) << "not before the fill is done";
    game.frames(200);
    EXPECT_TRUE(item.getComponent<platform::Collider>()->enabled());
    EXPECT_TRUE(aimedAt());
    EXPECT_FALSE(active("/Canvas/FuelFill"));
    EXPECT_FALSE(active("/Canvas/FuelFill/Bar"));
    // The release has several parts that must all happen: the collider, the inventory component,
    // the tag and the act's type together make the item one that can be picked up.
    EXPECT_TRUE(item.getComponent<Noct_InventoryItem>()->enabled());
    EXPECT_EQ(item.tag(), "Weapon");
    EXPECT_EQ(game.world().assets().get<Skraal::ActProperty>("ActFuel")->type, Skraal::TypeEnum::PICKABLE);
}

// The tank raises the event every frame the player aims at it with the hose and the count at 2.
TEST_F(UIControllerTest, FuelGallonRaisedEveryFrameFillsAndReleasesTheItemOnce) {
    start();
    auto& item = object("/FuelItem");
    auto* fuel = game.world().assets().get<Skraal::ActProperty>("ActFuel");
    // A fill ends within 200 frames, so 400 keep raising the event long after the release and
    // would show a second fill.
    for (int frame = 0; frame < 400; ++frame) {
        raise(ObjectNames::FUEL_GALLON);
        // From frame 301 on, 99 more events arrive; a repeated release in any of them would set
        // the type back to PICKABLE.
        if (frame == 300) fuel->type = Skraal::TypeEnum::NONE;  // taken by then: the release stays done
        game.frames(1);
    }
    int fills = 0;
    // The whole text is compared, including its trailing space, so a changed message would count
    // no fills.
    for (const auto& record : game.log().records()) fills += record.text == "Filling Completed " ? 1 : 0;
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(item.tag(), "Weapon");
    EXPECT_EQ(fuel->type, Skraal::TypeEnum::NONE) << "not made pickable a second time";
    EXPECT_FALSE(active("/Canvas/FuelFill"));
}

TEST_F(UIControllerTest, FuelGallonWithoutAFuelItemOnlyLogs) {
    start();
    controller().inventoryItem = nullptr;
    // NOTE stands out as a marker: a release would turn it into PICKABLE, so finding it unchanged
    // after 200 frames shows that none ran late.
    game.world().assets().get<Skraal::ActProperty>("ActFuel")->type = Skraal::TypeEnum::NOTE;
    raise(ObjectNames::FUEL_GALLON);
    EXPECT_TRUE(game.log().contains("event called"));
    EXPECT_FALSE(active("/Canvas/FuelFill"));
    game.frames(200);
    EXPECT_EQ(game.world().assets().get<Skraal::ActProperty>("ActFuel")->type, Skraal::TypeEnum::NOTE);
}

// Checks the sequence at three moments: right after the call, after the first wait, and at its
// end.
TEST_F(UIControllerTest, GameCompleteSequenceRunsInScaledTime) {
    auto& frontEnd = addFrontEnd();
    start();
    auto* screw = game.world().assets().get<Skraal::ActProperty>("ActScrew");
    screw->state = Skraal::StateEnum::COMPLETE;
    controller().OnGameComplete();
    EXPECT_FALSE(active("/Finale/OldLights"));
    EXPECT_TRUE(active("/Finale/OriginalLights"));
    EXPECT_EQ(screw->state, Skraal::StateEnum::INCOMPLETE) << "all acts back to incomplete";
    EXPECT_FALSE(active("/Finale/FinalBoat"));

    // 125 frames at 60 a second are about 2.08 s, just past the step that swaps the boats and
    // hides the player and the HUD.
    game.frames(125);  // a little over 2 s
    for (const char* shown : {"/Finale/FadeImage", "/Finale/FinalBoat"}) EXPECT_TRUE(active(shown)) << shown;
    for (const char* hidden : {"/Finale/OldBoat", "/Player", "/Canvas/Hud"})
        EXPECT_FALSE(active(hidden)) << hidden;
    EXPECT_FALSE(active("/Canvas/pnlLevelComplete"));

    game.frames(20 * 60);
    EXPECT_TRUE(active("/Canvas/pnlLevelComplete"));
    // Stopping time has to be the last step, since a wait in scaled time would never end after it.
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"ShowAdds"}));
}

TEST_F(UIControllerTest, OnStartRestoresTheListenerVolume) {
    start();
    game.world().audio().setListenerVolume(0.3f);
    controller().OnStart();
    EXPECT_EQ(game.world().audio().listenerVolume(), 1.0f);
}

// The second start replaces the scene, so an Instance() that kept its first pointer would no
// longer match the new controller.
TEST_F(UIControllerTest, InstanceFindsTheScenesControllerAndForgetsItWithTheScene) {
    start();
    EXPECT_EQ(UIController::Instance(), &controller());
    start();
    EXPECT_EQ(UIController::Instance(), &controller());
}

}  // namespace
}  // namespace skraal::test
