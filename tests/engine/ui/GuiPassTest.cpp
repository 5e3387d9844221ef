// The immediate-mode GUI pass and the event system's settings.
#include <gtest/gtest.h>

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Render.h"
#include "platform/render/Texture.h"
#include "platform/ui/Ui.h"
#include "tests/support/TestContext.h"

namespace {

using namespace platform;

// Draws a hit marker that fades out, the way the weapon holder does.
class HitMarkerProbe : public Behaviour {
  public:
    Texture* marker = nullptr;
    float alpha = 1.0f;
    void onGui() override {
        Ui& ui = world().ui();
        Render& screen = world().render();
        ui.setGuiColor({1, 1, 1, alpha});
        // On a 1280 x 720 screen the corner is 1280 / 2 - 16 = 624 and 720 / 2 - 16 = 344, the
        // rectangle the test expects.
        ui.drawTexture({static_cast<float>(screen.screenWidth() / 2 - 16),
                        static_cast<float>(screen.screenHeight() / 2 - 16), 32, 32},
                       marker);
        // Lowered after the draw, so the first frame draws at 1.0 and the second at 0.75.
        alpha -= 0.25f;
    }
};

}  // namespace

SKRAAL_CLASS(HitMarkerProbe) {
    c.base<platform::Behaviour>();
}

namespace {

TEST(GuiPass, EachFrameShowsOnlyItsOwnDrawsWithTheTintOfTheirTime) {
    skraal::test::TestContext game;
    Texture& marker =
        static_cast<Texture&>(game.context().assets().add("marker", std::make_unique<Texture>()));
    auto& probe = game.world().createObject("Holder").addComponent<HitMarkerProbe>();
    probe.marker = &marker;
    // Two frames rather than one: a list that kept the first frame's draw would hold two entries,
    // and the tint of 0.75 shows that the survivor is the second frame's.
    game.frames(2);
    const auto& draws = game.world().ui().guiDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, &marker);
    EXPECT_FLOAT_EQ(draws[0].tint.a, 0.75f);
    EXPECT_EQ(draws[0].rect, (Rect{624, 344, 32, 32}));
    EXPECT_FLOAT_EQ(game.world().ui().guiColor().a, 0.75f) << "the tint stays after the pass";

    // The probe still runs and still calls drawTexture, so an empty list comes from the null
    // texture and not from a pass that was skipped.
    probe.marker = nullptr;
    game.frames(1);
    EXPECT_TRUE(game.world().ui().guiDraws().empty()) << "a null texture draws nothing";
}

TEST(EventSystem, DragThresholdIsNeverNegative) {
    Ui ui;
    EXPECT_EQ(ui.dragThreshold(), 10);
    ui.setDragThreshold(32);
    EXPECT_EQ(ui.dragThreshold(), 32);
    // Starting from 32 tells clamping from ignoring: a refused value would leave 32, a clamped one
    // gives 0.
    ui.setDragThreshold(-4);
    EXPECT_EQ(ui.dragThreshold(), 0);
}

}  // namespace
