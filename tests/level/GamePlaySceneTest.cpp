#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventRelay.h"
#include "core/GameManager.h"
#include "level/ActObject.h"
#include "level/ActProperty.h"
#include "level/BoatManager.h"
#include "level/ProgressBar.h"
#include "level/UIController.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using Skraal::ActObject;
using Skraal::ActProperty;
using Skraal::ObjectNames;
using Skraal::StateEnum;

class Raiser : public platform::Behaviour {};

// The night level as the game ships it.
class GamePlaySceneTest : public ::testing::Test {
  protected:
    void start() {
        game.context().scenes().loadNow("GamePlay");
        game.frames(1);
    }
    template <class T>
    T& the() {
        return *game.world().findObjectOfType<T>(true);
    }

    // Opens the interaction panel (the chain hint does only that) with the first boat part as its task.
    Skraal::ProgressBar& openInteraction() {
        auto& raiser = game.world().createObject("Raiser").addComponent<Raiser>();
        EventRelay::objectEvent(ObjectNames::CHAIN, raiser);
        auto* panel = game.world().find("/Canvas/IntreactPnl");
        EXPECT_NE(panel, nullptr);
        auto& bar = *panel->getComponent<Skraal::ProgressBar>();
        bar.actObject = game.world().find("/Boat/Part0")->getComponent<ActObject>();
        game.frames(1);  // the panel shows before the player taps
        return bar;
    }
    void tap(int times) {
        auto* button = game.world().find("/Canvas/IntreactPnl/btnTap");
        ASSERT_NE(button, nullptr) << "the panel has a tap button";
        for (int i = 0; i < times; ++i) EXPECT_TRUE(button->getComponent<platform::Button>()->press());
    }
    bool panelOpen() { return game.world().find("/Canvas/IntreactPnl") != nullptr; }

    TestContext game;
};

// Act records outlive the scene; whatever an earlier visit left in them is undone when the level starts.
TEST_F(GamePlaySceneTest, EveryTaskObjectIsRestoredWhenTheLevelStarts) {
    start();
    const auto acts = game.world().findObjectsOfType<ActObject>(true);
    ASSERT_FALSE(acts.empty());
    for (ActObject* act : acts) {
        act->property->state = StateEnum::COMPLETE;
        act->property->objectName = ObjectNames::KEY;
    }
    start();
    for (ActObject* act : game.world().findObjectsOfType<ActObject>(true)) {
        const std::string name = act->gameObject().name();
        ASSERT_TRUE(act->property && act->defaultProperty) << name;
        EXPECT_EQ(act->property->state, StateEnum::INCOMPLETE) << name;
        EXPECT_EQ(act->property->objectName, act->defaultProperty->objectName) << name;
    }
}

TEST_F(GamePlaySceneTest, TheFinishedGameLeavesEveryActWithTheUnfinishedLook) {
    start();
    auto* finished = game.world().assets().get<platform::Material>("BoatPartFinished");
    auto* unfinished = game.world().assets().get<platform::Material>("BoatPartUnfinished");
    const auto& records = the<Skraal::BoatManager>().Acts;
    for (ActProperty* act : records) {
        act->state = StateEnum::COMPLETE;
        act->mainMaterial = act->defaultMaterial = finished;
    }
    the<UIController>().OnGameComplete();
    for (const ActProperty* act : records) {
        EXPECT_EQ(act->state, StateEnum::INCOMPLETE);
        EXPECT_EQ(act->mainMaterial, unfinished);
        EXPECT_EQ(act->defaultMaterial, unfinished);
    }
}

// Each tool task of the island opens the interaction panel with its own tool, the part it frees and the
// task it completes.
TEST_F(GamePlaySceneTest, EachToolTaskOpensThePanelWithItsToolTargetAndTask) {
    const struct {
        ObjectNames task;
        const char* tool;
        const char* target;  // null: nothing is freed
        const char* act;     // null: no task completes
    } cases[] = {
        {ObjectNames::SCREW, "ScrewTool", nullptr, "Part3"},
        {ObjectNames::CUTABLE_CHAIN, "Chain", "Lever", nullptr},
        {ObjectNames::BOX, "Crowbar", nullptr, "Crate"},
        {ObjectNames::BOX_DOOR, "PryBar", "LockerDoor", nullptr},
    };
    for (const auto& c : cases) {
        start();
        auto& raiser = game.world().createObject("Raiser").addComponent<Raiser>();
        game.log().clear();
        EventRelay::objectEvent(c.task, raiser);
        for (const auto& record : game.log().records())
            EXPECT_NE(record.level, platform::LogLevel::Warning) << record.text;
        ASSERT_TRUE(panelOpen()) << c.tool;
        auto& bar = *game.world().find("/Canvas/IntreactPnl")->getComponent<Skraal::ProgressBar>();
        ASSERT_TRUE(bar.chainObject) << c.tool;
        EXPECT_EQ(bar.chainObject->name(), c.tool);
        EXPECT_TRUE(bar.chainObject->activeSelf()) << c.tool << " is shown";
        EXPECT_EQ(bar.targetObject ? bar.targetObject->name() : "", c.target ? c.target : "") << c.tool;
        EXPECT_EQ(bar.actObject ? bar.actObject->gameObject().name() : "", c.act ? c.act : "") << c.tool;
        EXPECT_TRUE(bar.useAnimation) << c.tool;
    }
}

// A full bar finishes its task once: the stage moves on by one and the panel closes.
TEST_F(GamePlaySceneTest, TappingTheInteractionBarFullCompletesItsTaskOnceAndClosesThePanel) {
    start();
    openInteraction();
    tap(11);
    game.frames(30);
    EXPECT_EQ(GameManager::instance().getSelectedLevel(), 1);
    EXPECT_EQ(GameManager::instance().getLevelComplete(), 1);
    EXPECT_FALSE(panelOpen());
}

TEST_F(GamePlaySceneTest, TheInteractionBarDrainsWhenThePlayerStopsTapping) {
    start();
    auto& bar = openInteraction();
    tap(5);
    game.frames(1);
    const float tapped = bar.filler->fillAmount();
    EXPECT_GT(tapped, 0.4f);
    game.frames(60);
    EXPECT_LT(bar.filler->fillAmount(), tapped - 0.1f);
    EXPECT_TRUE(panelOpen()) << "not full, nothing completed";
    EXPECT_EQ(GameManager::instance().getSelectedLevel(), 0);
}

// While the player taps the bar, the HUD's message line still says what was just picked up ("ITEM
// PICKED" for the screwdriver). The bar and its tap button sit above that line, and below the hint under
// the crosshair, on a phone and in any window the game is resized to, whatever its shape.
TEST_F(GamePlaySceneTest, TheInteractionBarAndItsTapButtonStayClearOfTheMessageLine) {
    start();
    openInteraction();
    game.world().find("Player")->sendMessage("ShowTextInfo", std::string("ITEM PICKED"));
    const auto rectOf = [&](const char* path) {
        return game.world().find(path)->getComponent<platform::RectTransform>();
    };
    const auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const struct {
        float width, height;
    } screens[] = {{1280, 720}, {2400, 1080}, {1920, 1080}, {2960, 1440},
                   {800, 600},  {1024, 768},  {720, 1280}};
    for (const char* line : {"/Canvas/Hud/itemInteraction", "/Canvas/InteractionHUD/itemName"})
        for (const char* part : {"/Canvas/IntreactPnl/btnTap", "/Canvas/IntreactPnl"})
            for (const auto& screen : screens) {
                const platform::Rect text = rectOf(line)->screenRect(screen.width, screen.height);
                const platform::Rect shown = rectOf(part)->screenRect(screen.width, screen.height);
                EXPECT_GT(shown.height, 0.0f);
                EXPECT_FALSE(overlap(text, shown)) << part << " and " << line << " on a " << screen.width
                                                   << " x " << screen.height << " screen";
            }
}

// The player drops a stage's part on the box they see: looked at from above, each part of the boat is
// met where its top is drawn, by its own collider.
TEST_F(GamePlaySceneTest, EveryBoatPartIsAimedAtWhereItIsDrawn) {
    start();
    platform::GameObject* boat = game.world().find("/Boat");
    ASSERT_NE(boat, nullptr);
    for (int index = 0; index < 7; ++index) {
        const std::string path = "/Boat/Part" + std::to_string(index);
        platform::Transform* found = boat->transform().find("Part" + std::to_string(index));
        ASSERT_NE(found, nullptr) << path;
        platform::GameObject* part = &found->gameObject();
        part->setActive(true);
        game.frames(1);
        const auto* drawn = part->getComponent<platform::MeshRenderer>();
        ASSERT_NE(drawn, nullptr) << path;
        const platform::Vector3 top{drawn->boundsCenter().x, drawn->boundsMax().y, drawn->boundsCenter().z};
        platform::RaycastHit hit;
        ASSERT_TRUE(game.world().physics().raycast(top + platform::Vector3{0, 2, 0}, {0, -1, 0}, hit, 5))
            << path;
        ASSERT_NE(hit.collider, nullptr) << path;
        EXPECT_EQ(&hit.collider->gameObject(), part)
            << path << " is hidden behind " << hit.collider->gameObject().name();
        EXPECT_NEAR(hit.point.y, top.y, 0.02f) << path;
        part->setActive(false);
    }
}

}  // namespace
}  // namespace skraal::test
