// The highlight of aimed items, the zone that breaks a raised digital camera, and objects switched on at
// start.
#include "inventory/Noct_ActiveOnStart.h"
#include "inventory/Noct_BrokeCamera.h"
#include "inventory/Noct_WithEmission.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/inventory/InventoryRig.h"

namespace skraal::test {
namespace {

class HighlightTest : public InventoryRig {
  protected:
    HighlightTest() {
        platform::GameObject& object = world().createObject("Medikit");
        renderer = &object.addComponent<platform::MeshRenderer>();
        highlight = &object.addComponent<Noct_WithEmission>();
        highlight->normal_mat = &normal;
        // Both materials are given before the first frame, and that frame leaves the renderer on
        // the normal one. The tests tell them apart by address, so they need no content of their
        // own.
        highlight->raycasted_mat = &aimed;
        // The highlight alone: the hand's own aim would set and clear `rayed` too.
        raycaster->setEnabled(false);
        game.frames(1);
    }
    platform::Material normal;
    platform::Material aimed;
    platform::MeshRenderer* renderer = nullptr;
    Noct_WithEmission* highlight = nullptr;
};

TEST_F(HighlightTest, TheItemGlowsOnlyWhileTheHandAimsAtIt) {
    EXPECT_EQ(highlight->rayScript.get(), raycaster);
    EXPECT_EQ(highlight->mesh.get(), &highlight->gameObject());
    EXPECT_EQ(renderer->material, &normal);

    // Both conditions of the glow are set by hand: the hand's target is this object, and rayed is
    // true. With the raycaster disabled, nothing else sets them.
    raycaster->raycasted_obj = &highlight->gameObject();
    highlight->rayed = true;
    game.frames(1);
    EXPECT_EQ(renderer->material, &aimed);

    // rayed is still true from the step before, so the highlight itself has to notice that the
    // target changed and clear it.
    raycaster->raycasted_obj = &world().createObject("Elsewhere");
    game.frames(1);
    EXPECT_FALSE(highlight->rayed);
    EXPECT_EQ(renderer->material, &normal);

    // Raised again because the last step cleared it; otherwise the check below would pass without
    // anything happening.
    highlight->rayed = true;
    raycaster->raycasted_obj = nullptr;
    game.frames(1);
    EXPECT_FALSE(highlight->rayed) << "aiming at nothing clears it too";
}

struct Breaking {
    const char* name;
    const char* tag;
    bool inUse;
    bool broken;
    bool breaks;
};

class BrokeCameraTest : public InventoryRig, public ::testing::WithParamInterface<Breaking> {};

TEST_P(BrokeCameraTest, OnlyARaisedWholeCameraOfThePlayerBreaks) {
    const Breaking& c = GetParam();
    platform::GameObject& zone = world().createObject("Breaker");
    // The zone reaches 1.5 to each side of its centre, so along z it spans 6.5 to 9.5, and the
    // player moved to z = 8 stands well inside.
    zone.transform().setPosition({0, 1, 8});
    zone.addComponent<platform::BoxCollider>().setSize({3, 3, 3});
    zone.getComponent<platform::BoxCollider>()->setIsTrigger(true);
    zone.addComponent<Noct_BrokeCamera>();
    player->setTag(c.tag);
    // The camera carries a request out on its next frame; here only the zone's asking is watched.
    camera->setEnabled(false);
    camera->UsingCamera = c.inUse;
    camera->broken = c.broken;
    // The tag and the camera's state are in place and one frame has run before the player moves
    // in, so the zone judges the entry by them.
    game.frames(1);
    player->transform().setPosition({0, 0.95f, 8});
    game.frames(5);
    EXPECT_EQ(camera->BrokeIt, c.breaks);
}

// Each case after the first changes one field of Raised, so a failure points at the condition that
// was not honoured. The names become test names and therefore hold letters only.
INSTANTIATE_TEST_SUITE_P(Cases, BrokeCameraTest,
                         ::testing::Values(Breaking{"Raised", "Player", true, false, true},
                                           Breaking{"Lowered", "Player", false, false, false},
                                           Breaking{"AlreadyBroken", "Player", true, true, false},
                                           Breaking{"NotThePlayer", "Untagged", true, false, false}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(ActiveOnStartTest, ItsObjectsAreSwitchedOnWhenItFirstBecomesActive) {
    TestContext game;
    platform::GameObject& hidden = game.world().createObject("Loot");
    hidden.setActive(false);
    platform::GameObject& holder = game.world().createObject("Storehouse");
    holder.setActive(false);
    // The null entry stands for an unassigned object in the list: it must be passed over without
    // harm.
    holder.addComponent<Noct_ActiveOnStart>().ToActiveObjects = {&hidden, nullptr};
    game.frames(1);
    EXPECT_FALSE(hidden.activeSelf()) << "not while its own object is off";
    // No frame runs between this and the check, so the list is worked through during the
    // activation itself.
    holder.setActive(true);
    EXPECT_TRUE(hidden.activeSelf());
}

}  // namespace
}  // namespace skraal::test
