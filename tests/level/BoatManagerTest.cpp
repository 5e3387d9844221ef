#include "level/BoatManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/UserData.h"
#include "level/ActObject.h"
#include "platform/Prefs.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using Skraal::ActProperty;
using Skraal::StateEnum;

// Three boat parts with their own act records, restored by a global LevelManager when it is enabled.
class BoatManagerTest : public ::testing::Test {
  protected:
    void load() { game.context().scenes().loadNow("BoatParts"); }
    void start() {
        load();
        game.frames(1);
    }
    platform::GameObject& part(int i) {
        return game.world().find("/Boat")->transform().child(i)->gameObject();
    }
    ActProperty& act(int i) { return *asset<ActProperty>("ActPart" + std::to_string(i)); }
    platform::Material* material(const std::string& id) { return asset<platform::Material>(id); }
    Skraal::BoatManager& boat() { return *game.world().find("/Boat")->getComponent<Skraal::BoatManager>(); }
    template <class T>
    T* asset(const std::string& id) {
        return game.world().assets().get<T>(id);
    }
    // What an earlier run of the level left in the shared records.
    void dirtyAllRecords() {
        for (int i = 0; i < 3; ++i) {
            act(i).state = StateEnum::COMPLETE;
            act(i).mainMaterial = material("Finished");
        }
    }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content"}};
    platform::Prefs& store = game.world().prefs();
};

TEST_F(BoatManagerTest, ShowsThePartsUpToTheRecordAndFinishesThoseBeforeIt) {
    const struct {
        int record;
        bool shown[3];
        bool finished[3];
    } cases[] = {
        {0, {true, false, false}, {false, false, false}},
        {2, {true, true, true}, {true, true, false}},
        {5, {true, true, true}, {true, true, false}},  // beyond the parts: all shown, the last unfinished
    };
    for (const auto& c : cases) {
        store.setInt("levelComplete", c.record);
        dirtyAllRecords();
        start();
        EXPECT_TRUE(game.log().contains("completed level" + std::to_string(c.record)));
        for (int i = 0; i < 3; ++i) {
            const std::string where = "record " + std::to_string(c.record) + ", part " + std::to_string(i);
            EXPECT_EQ(part(i).activeSelf(), c.shown[i]) << where;
            // The level manager's reset came first, so only the marks of this start remain.
            EXPECT_EQ(act(i).state, c.finished[i] ? StateEnum::COMPLETE : StateEnum::INCOMPLETE) << where;
            EXPECT_EQ(act(i).mainMaterial, material(c.finished[i] ? "Finished" : "Unfinished")) << where;
            // The part's own start step ran after the marking and drew the record's look.
            auto* drawn = part(i).getComponent<platform::Renderer>()->material;
            if (c.shown[i]) {
                EXPECT_EQ(drawn, act(i).mainMaterial) << where;
            }
        }
        game.log().clear();
    }
}

TEST_F(BoatManagerTest, WithoutPartsItOnlyLogsTheRecordAndLeavesTheFirstRunFlag) {
    store.setInt("levelComplete", 1);
    store.setInt("IsFirstTime", 1);
    act(0).state = StateEnum::COMPLETE;
    load();
    boat().boatPart.clear();
    game.frames(1);
    EXPECT_TRUE(game.log().contains("completed level1"));
    EXPECT_EQ(store.getInt("IsFirstTime", -1), 1);
    EXPECT_FALSE(part(0).activeSelf());
}

TEST_F(BoatManagerTest, AFirstRunResetsAllActsToTheUnfinishedLookAndClearsTheFlag) {
    store.setInt("IsFirstTime", 1);
    store.setInt("levelComplete", 2);
    start();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(act(i).state, StateEnum::INCOMPLETE) << i;
        EXPECT_EQ(act(i).mainMaterial, material("ResetLook")) << i;
        EXPECT_EQ(act(i).defaultMaterial, material("ResetLook")) << i;
        EXPECT_EQ(act(i).objMaterial, material("Finished")) << i;
    }
    EXPECT_EQ(store.getInt("IsFirstTime", -1), 0);
}

// The end of the game resets every act; the screwdriver used on the engine cover must not stay in use, or
// the next game's engine cover would take its screws without the tool.
TEST_F(BoatManagerTest, OnResetAllDataLeavesNoToolInUse) {
    start();
    UserData::_Instance().setUseableItem("SCREW");
    boat().OnResetAllData();
    EXPECT_EQ(UserData::_Instance().getUsableItem(), "NONE");
    EXPECT_EQ(store.getString("PICKABLE"), "") << "the carried item is the level's business";
}

TEST_F(BoatManagerTest, OnResetAllDataNeedsEightActs) {
    start();
    boat().Acts.pop_back();
    EXPECT_THROW(boat().OnResetAllData(), std::out_of_range);
}

// A finished game leaves the selected level past the last part; a retry from there must not stop the game.
TEST_F(BoatManagerTest, NextPartAndResetActUseTheSelectedStagesPartClampedToTheLast) {
    const struct {
        int selected;
        int part;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {8, 2}};
    for (const auto& c : cases) {
        const std::string where = "selected " + std::to_string(c.selected);
        start();
        store.setInt("currenLevel", c.selected);
        ASSERT_FALSE(part(c.part).activeSelf()) << where;
        game.log().clear();
        boat().nextPart();
        std::vector<std::string> lines;
        for (const auto& record : game.log().records()) lines.push_back(record.text);
        EXPECT_EQ(lines, (std::vector<std::string>{"Next part", "Next part" + std::to_string(c.selected)}))
            << where;
        EXPECT_TRUE(part(c.part).activeSelf()) << where;

        for (int i = 0; i < 3; ++i) act(i).state = StateEnum::COMPLETE;
        act(c.part).text = "changed in play";
        boat().resetAct();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(act(i).state, i == c.part ? StateEnum::INCOMPLETE : StateEnum::COMPLETE)
                << where << ", part " << i;
        EXPECT_EQ(act(c.part).text, "changed in play") << where;
    }
}

TEST_F(BoatManagerTest, InstanceFindsTheScenesManager) {
    start();
    EXPECT_EQ(Skraal::BoatManager::Instance(), &boat());
}

}  // namespace
}  // namespace skraal::test
