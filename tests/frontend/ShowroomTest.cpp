// The menu's showroom: paging, the stat bars, the unlock condition and the paint skins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "frontend/InventorySystem.h"
#include "frontend/ItemData.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "tests/frontend/MenuFixture.h"

namespace skraal::test {
namespace {

class ShowroomTest : public MenuFixture {
  protected:
    ShowroomTest() {
        // Item i fills the first bar to 0.1, 0.2 or 0.3 and needs 0, 3 or 6 completed levels, and
        // only the last has a camera. The material and the skins are shared by all three.
        for (int i = 0; i < 3; ++i) {
            auto item = std::make_unique<ItemData>();
            item->sliderValue = {0.1f * static_cast<float>(i + 1), 0.5f, 1.0f};
            item->unlockConditionNumber = i * 3;
            item->detail = "COMPLETE " + std::to_string(i * 3) + " LEVELS";
            item->isCamera = i == 2;
            item->_bodyMat = &paint;
            item->VehicalSkin = {&red, &blue};
            items.push_back(std::move(item));
        }
    }
    InventorySystem& showroom() {
        auto& object = world().createObject("pnlShowroom");
        object.setActive(false);
        auto& s = object.addComponent<InventorySystem>();
        // The fixture keeps ownership of the items and the showroom gets raw pointers. The three
        // lists run in parallel: entry k of each belongs to item k.
        for (auto& item : items) {
            s.items.push_back(item.get());
            s.vahical.push_back(&world().createObject("Model"));
            s.paintPnl.push_back(&world().createObject("Paint", &object.transform()));
        }
        for (int bar = 0; bar < 3; ++bar)
            s.sliderImg.push_back(
                &world().createObject("Bar", &object.transform()).addComponent<platform::Image>());
        s.cameraInfo =
            &world().createObject("CameraInfo", &object.transform()).addComponent<platform::Text>();
        s._detail = &world().createObject("Detail", &object.transform()).addComponent<platform::Text>();
        s._selectBtn = &button("btnSelect", &object);
        object.setActive(true);
        game.frames(31);  // start, and the tweens it starts
        return s;
    }
    // The model shown, or -1 when not exactly one is.
    int shownItem(InventorySystem& s) {
        int shown = -1;
        for (std::size_t k = 0; k < s.vahical.size(); ++k) {
            // A model whose paint panel is not in the same state counts as a wrong display, so
            // both must change together. Two models shown at once also give -1.
            if (s.vahical[k]->activeSelf() != s.paintPnl[k]->activeSelf()) return -1;
            if (!s.vahical[k]->activeSelf()) continue;
            if (shown != -1) return -1;
            shown = static_cast<int>(k);
        }
        return shown;
    }

    std::vector<std::unique_ptr<ItemData>> items;
    platform::Material paint;
    platform::Texture red, blue;
};

TEST_F(ShowroomTest, PagingRunsBothWaysAndWrapsAtEitherEnd) {
    InventorySystem& s = showroom();
    EXPECT_EQ(shownItem(s), 0) << "opens on the first item";
    // The index keeps the sign of the direction, and the item shown is its absolute value: -1
    // shows item 1, -2 shows item 2, and the step past either end gives 0. Paging back from the
    // first item therefore goes to item 1, not to the last.
    const struct {
        int step;
        int index;
        int shown;
    } steps[] = {{-1, -1, 1}, {-1, -2, 2}, {-1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {1, 0, 0}};
    for (const auto& step : steps) {
        s.btnNextItem(step.step);
        EXPECT_EQ(s.index, step.index);
        EXPECT_EQ(shownItem(s), step.shown) << "after " << step.step << " to index " << step.index;
    }
}

TEST_F(ShowroomTest, TheBarsFillToTheItemsStatsOverHalfASecond) {
    InventorySystem& s = showroom();
    EXPECT_FLOAT_EQ(s.sliderImg[0]->fillAmount(), 0.1f);
    s.setItem(2);
    // Half a second is 30 frames at 60 a second. After 15 the first bar is strictly between 0.1
    // and 0.3, and 16 more take it past the end.
    game.frames(15);
    EXPECT_GT(s.sliderImg[0]->fillAmount(), 0.1f);
    EXPECT_LT(s.sliderImg[0]->fillAmount(), 0.3f);
    game.frames(16);
    EXPECT_FLOAT_EQ(s.sliderImg[0]->fillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(s.sliderImg[1]->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(s.sliderImg[2]->fillAmount(), 1.0f);
    EXPECT_EQ(s.cameraInfo->text, "YES");
    s.setItem(1);
    // The text changes within setItem, without waiting for the bars.
    EXPECT_EQ(s.cameraInfo->text, "NO");
}

TEST_F(ShowroomTest, AnItemUnlocksWithEnoughCompletedLevels) {
    const struct {
        int completed;
        int item;
        // Item 1 needs 3 levels: 2 leave it locked and exactly 3 unlock it. Item 2 does the same
        // at 5 and 6.
        bool unlocked;
    } cases[] = {{0, 0, true}, {0, 1, false}, {2, 1, false}, {3, 1, true}, {5, 2, false}, {6, 2, true}};
    InventorySystem& s = showroom();
    for (const auto& c : cases) {
        store().deleteAll();
        // With 0 completed nothing is written after the clearing, so those cases run on an empty
        // store.
        if (c.completed) GameManager::instance().setCompleteLevel(c.completed);
        s.setItem(c.item);
        game.frames(31);
        const std::string where = std::to_string(c.completed) + " completed, item " + std::to_string(c.item);
        EXPECT_EQ(s._selectBtn->interactable, c.unlocked) << where;
        EXPECT_EQ(s._detail->text, c.unlocked ? "UNLOCKED" : items[c.item]->detail) << where;
    }
}

TEST_F(ShowroomTest, APaintIndexOutsideTheSkinsChangesNothing) {
    InventorySystem& s = showroom();
    s.btnNextItem(-1);  // index -1 shows item 1
    // Blue goes on first, because an index outside the range that was wrapped or clamped to 0
    // would then show as red.
    s.carPait(1);
    EXPECT_EQ(paint.mainTexture, &blue);
    s.carPait(2);
    EXPECT_EQ(paint.mainTexture, &blue) << "two skins: index 2 is none";
    s.carPait(-1);
    EXPECT_EQ(paint.mainTexture, &blue);
    s.carPait(0);
    EXPECT_EQ(paint.mainTexture, &red);
}

}  // namespace
}  // namespace skraal::test
