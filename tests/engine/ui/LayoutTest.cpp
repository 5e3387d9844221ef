// Canvas scaling to the screen and anchored rectangles.
#include <gtest/gtest.h>

#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestContext.h"

namespace {

using namespace platform;

// The expected scales are taken against a canvas left at its default reference resolution, 1920 x
// 1080. Match 0 follows the width alone (3840 / 1920 = 2) and match 1 the height alone (720 /
// 1080).
TEST(Canvas, ScaleMatchesWidthHeightOrABlend) {
    struct Case {
        float match, width, height, scale;
    };
    // The 3840 x 540 case pins down the kind of blend: the width asks for 2 and the height for
    // 0.5, and halfway between them is 1, the geometric mean. An arithmetic mean would give 1.25.
    for (Case c :
         {Case{0, 1920, 1080, 1}, Case{0, 3840, 1080, 2}, Case{1, 3840, 1080, 1}, Case{0.5f, 3840, 540, 1},
          Case{0.5f, 960, 540, 0.5f}, Case{1, 1280, 720, 720.0f / 1080.0f}}) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(c.width, c.height), c.scale, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST(RectTransform, AnchorsPivotAndSizeLayTheRectOut) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, position, size, pivot;
        Rect expected;
    };
    // Y grows upwards here. For the top left corner, the anchor is at (0, 200), the offset puts
    // the pivot at (10, 190), and a pivot on the top edge leaves the bottom at 190 - 50 = 140.
    // With stretched anchors the size is added to the anchored span: 400 - 20 = 380 wide.
    Rect parent{0, 0, 400, 200};
    for (const Case& c : {
             Case{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {150, 75, 100, 50}},
             Case{"top left corner", {0, 1}, {0, 1}, {10, -10}, {100, 50}, {0, 1}, {10, 140, 100, 50}},
             Case{"stretched with margins",
                  {0, 0},
                  {1, 1},
                  {0, 0},
                  {-20, -20},
                  {0.5f, 0.5f},
                  {10, 10, 380, 180}},
             Case{"bottom strip", {0, 0}, {1, 0}, {0, 30}, {0, 60}, {0.5f, 0}, {0, 30, 400, 60}},
         }) {
        RectTransform r;
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        r.pivot = c.pivot;
        EXPECT_EQ(r.layoutIn(parent), c.expected) << c.what;
    }
}

TEST(RectTransform, NestedElementsScaleWithTheWindowAndTheirParents) {
    skraal::test::TestContext game;
    World& world = game.world();
    GameObject& root = world.createObject("Canvas");
    root.addComponent<Canvas>().referenceResolution = {1280, 720};
    GameObject& panel = world.createObject("Panel", &root.transform());
    auto& pr = panel.addComponent<RectTransform>();
    pr.anchorMin = {0, 0};
    pr.anchorMax = {1, 1};
    pr.sizeDelta = {0, 0};
    GameObject& icon = world.createObject("Icon", &panel.transform());
    auto& ir = icon.addComponent<RectTransform>();
    ir.sizeDelta = {100, 100};

    // The icon keeps its default anchors and sits in the centre: (1280 - 100) / 2 = 590 and (720 -
    // 100) / 2 = 310.
    EXPECT_EQ(ir.screenRect(1280, 720), (Rect{590, 310, 100, 100}));
    EXPECT_EQ(ir.screenRect(2560, 1440), (Rect{1180, 620, 200, 200})) << "twice the screen, twice the size";
    // Only the panel is scaled, yet the icon inside it halves to 50 and moves to (1280 - 50) / 2 =
    // 615.
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(ir.canvasRect(1280, 720), (Rect{615, 335, 50, 50})) << "scaled about the panel's centre";
    EXPECT_EQ(ir.canvas(), root.getComponent<Canvas>());

    GameObject& loose = world.createObject("Loose");
    EXPECT_EQ(loose.addComponent<RectTransform>().screenRect(1280, 720), Rect{}) << "no canvas, no place";
}

}  // namespace
