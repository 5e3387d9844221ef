// The corner map: places round the player with its heading up, pinned to the rim beyond range, markers for
// the selected stage's task objects only, and the goal pointer on the rim.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "level/ActObject.h"
#include "level/Minimap.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

// A map 180 canvas units wide showing 60 m to its rim, so 1 m is 1.5 units; the player stands at
// (10, 0, 10) facing +z.
class MinimapTest : public ::testing::Test {
  protected:
    // The panel's half width of 90 units stands for the range of 60 m, which gives the scale of
    // 1.5 that the expected positions below are worked out with.
    MinimapTest() {
        player = &world().createObject("Player");
        player->transform().setPosition({10, 0, 10});
        auto& panel = world().createObject("Minimap");
        panel.addComponent<RectTransform>().sizeDelta = {180, 180};
        map = &panel.addComponent<Skraal::Minimap>();
        map->player = player;
        map->range = 60;
    }
    platform::World& world() { return game.world(); }
    RectTransform* marker(const std::string& name) {
        // Markers are children of the map, so their anchored positions can be compared directly
        // with map coordinates.
        auto& m = world().createObject(name, &map->transform());
        return &m.addComponent<RectTransform>();
    }
    GameObject& place(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        auto& o = world().createObject(name, parent ? &parent->transform() : nullptr);
        o.transform().setPosition(at);
        return o;
    }
    // A stage root holding task objects at the given places.
    GameObject& stage(const std::string& name, const std::vector<Vector3>& items) {
        // The root sits at the world origin. Its children are named after it with their index and
        // created in the order of the list, so child(i) is the item at items[i].
        GameObject& root = place(name, {});
        for (std::size_t i = 0; i < items.size(); ++i)
            place(name + std::to_string(i), items[i], &root).addComponent<Skraal::ActObject>();
        return root;
    }
    void expectAt(const RectTransform* m, Vector2 at) {
        // A failed assertion leaves this helper only; the calling test goes on to its next check.
        ASSERT_TRUE(m->gameObject().activeSelf()) << m->gameObject().name() << " hidden";
        EXPECT_NEAR(m->anchoredPosition.x, at.x, 1e-3f) << m->gameObject().name();
        EXPECT_NEAR(m->anchoredPosition.y, at.y, 1e-3f) << m->gameObject().name();
    }

    TestContext game;
    GameObject* player = nullptr;
    Skraal::Minimap* map = nullptr;
};

// Each case turns the player, converts one world point and compares the result, where x is to the
// right and y is ahead.
TEST_F(MinimapTest, PlacesLieRoundThePlayerWithItsHeadingUpAndBeyondRangeOnTheRim) {
    // Heights play no part: the point at y 5 lies 30 m ahead and lands at 30 * 1.5 = 45. After a
    // turn to +x, a point 20 m towards +z is on the left, at -30. The far diagonal keeps its
    // direction and is shortened to length 90, so each part is 90 / sqrt(2) = 63.6396.
    const struct {
        const char* name;
        float heading;  // degrees about y; 90 faces +x
        Vector3 point;
        Vector2 expected;
    } cases[] = {
        {"ahead", 0, {10, 5, 40}, {0, 45}},
        {"to the right", 0, {30, 0, 10}, {30, 0}},
        {"behind on the left", 0, {0, 0, 0}, {-15, -15}},
        {"ahead once turned to +x", 90, {40, 0, 10}, {0, 45}},
        {"+z is on the left once turned to +x", 90, {10, 0, 30}, {-30, 0}},
        {"far ahead on the rim", 0, {10, 0, 1010}, {0, 90}},
        {"far on a diagonal on the rim", 0, {1010, 0, 1010}, {63.6396f, 63.6396f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->transform().setRotation(platform::Quaternion::euler(0, c.heading, 0));
        const Vector2 at = map->mapPoint(c.point);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
    }
}

// Three markers serve both stages. They are filled from the front with the active task objects of
// the selected stage, and those left over are hidden.
TEST_F(MinimapTest, ItemMarkersShowTheSelectedStagesActiveTaskObjectsAndHideTheRest) {
    GameObject& first = stage("Level0", {{10, 0, 20}, {20, 0, 10}, {0, 0, 10}});
    GameObject& second = stage("Level1", {{10, 0, 0}});
    first.transform().child(1)->gameObject().setActive(false);  // already taken
    place("Note", {10, 0, 30}, &first);                         // no task object: not marked
    map->stageItems = {&first, &second};
    for (int i = 0; i < 3; ++i) map->itemMarkers.emplace_back(marker("Item" + std::to_string(i)));

    // The manager is reached through a single instance rather than through the fixture, so the
    // test sets the level it needs and puts it back to 0 at the end.
    GameManager::instance().selectedLevel(0);
    game.frames(1);
    expectAt(map->itemMarkers[0], {0, 15});
    // The inactive second item uses up no marker: the third item, 10 m to the left, moves up into
    // marker 1 at -15.
    expectAt(map->itemMarkers[1], {-15, 0});
    EXPECT_FALSE(map->itemMarkers[2]->gameObject().activeSelf()) << "one marker per task object shown";

    GameManager::instance().selectedLevel(1);
    game.frames(1);
    // Stage 1 has one item, 10 m behind the player, so marker 0 is used again and marker 1 has to
    // go dark.
    expectAt(map->itemMarkers[0], {0, -15});
    EXPECT_FALSE(map->itemMarkers[1]->gameObject().activeSelf());

    second.setActive(false);
    game.frames(1);
    EXPECT_FALSE(map->itemMarkers[0]->gameObject().activeSelf()) << "a stage not under way shows nothing";
    GameManager::instance().selectedLevel(0);
}

// The goal pointer shows direction alone, while home and boat are placed by distance and held at
// the rim once out of range.
TEST_F(MinimapTest, TheGoalPointerSitsOnTheRimTowardsTheSelectedStagesGoalAndHomeAndBoatAreMarked) {
    GameObject& nearGoal = place("Part0", {10, 0, 16});
    GameObject& farGoal = place("Part1", {-990, 0, 10});
    map->stageGoals = {&nearGoal, &farGoal};
    map->goalPointer = marker("GoalPointer");
    map->home = &place("SafeHouse", {10, 0, 4});
    map->homeMarker = marker("Home");
    map->boat = &place("Boat", {10, 0, -990});
    map->boatMarker = marker("Boat");

    GameManager::instance().selectedLevel(0);
    game.frames(1);
    // The goal is 6 m ahead, which to scale would be 9 units, yet the pointer sits at the full 90.
    expectAt(map->goalPointer, {0, 90});
    // Home is 6 m behind and so at -9; the boat, 1000 m behind, is held at -90.
    expectAt(map->homeMarker, {0, -9});
    expectAt(map->boatMarker, {0, -90});

    GameManager::instance().selectedLevel(1);
    game.frames(1);
    expectAt(map->goalPointer, {-90, 0});

    // The stage stays selected here, so the hidden pointer comes from the goal being inactive and
    // not from a change of level.
    farGoal.setActive(false);
    game.frames(1);
    EXPECT_FALSE(map->goalPointer->gameObject().activeSelf()) << "no pointer to a goal not shown yet";
    GameManager::instance().selectedLevel(0);
}

}  // namespace
}  // namespace skraal::test
