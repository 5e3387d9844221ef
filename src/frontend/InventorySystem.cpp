/*
 * Pages through the showroom and displays one item at a time. The start method and btnNextItem
 * turn the signed counter index into an item number and pass it to setItem, which switches the
 * models and paint panels, starts the bar and text tweens and decides whether the item can be
 * selected. The carPait method derives the item from the same counter, so it paints the one that
 * paging has put on show.
 */
#include "frontend/InventorySystem.h"

#include <cstdlib>
#include <string>

#include "core/DebugModule.h"
#include "core/GameManager.h"
#include "frontend/ItemData.h"
#include "frontend/SoundManager.h"
#include "platform/Reflection.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kTweenSeconds = 0.5f;
constexpr std::size_t kBars = 3;

void buttonClick() {
    if (auto* sounds = SoundManager::_Instance()) sounds->playButtonSound();
}

void setActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}
}  // namespace

// The showroom opens on the item its counter names.
void InventorySystem::start() {
    setItem(std::abs(index));
}

void InventorySystem::debugLog(const std::string& line) const {
    if (debugModule) debugModule->showLog(line);
}

void InventorySystem::btnNextItem(int value) {
    buttonClick();
    // Guards the remainder below, which would divide by zero without items.
    if (items.empty()) return;
    // The remainder keeps its sign in C++. With 5 items, index 4 and +1 give 0, while index 0 and
    // -1 give -1, which shows item 1; a further -1 gives -2 and item 2.
    index = (index + value) % static_cast<int>(items.size());
    setItem(std::abs(index));
}

// Leaves index as it is, so a direct call changes the display but not the place from which paging
// goes on.
void InventorySystem::setItem(int ind) {
    debugLog(std::to_string(ind));
    // A number out of range or an empty slot keeps the previous item on display.
    if (ind < 0 || static_cast<std::size_t>(ind) >= items.size() || !items[static_cast<std::size_t>(ind)])
        return;
    const ItemData& item = *items[static_cast<std::size_t>(ind)];
    // Exactly the model at this position stays active. The paint panels are switched in the same
    // pass, so their list may be shorter than that of the models.
    for (std::size_t k = 0; k < vahical.size(); ++k) {
        setActive(vahical[k], static_cast<int>(k) == ind);
        if (k < paintPnl.size()) setActive(paintPnl[k], static_cast<int>(k) == ind);
    }
    // Stops at three bars or at the item's last value, whichever comes first; fillBar skips a bar
    // without an image.
    for (std::size_t bar = 0; bar < kBars && bar < item.sliderValue.size(); ++bar)
        fillBar(bar, item.sliderValue[bar]);
    // Reaching the number is enough: an item that needs 3 levels unlocks with the third.
    const bool unlocked = GameManager::instance().getLevelComplete() >= item.unlockConditionNumber;
    if (_selectBtn) _selectBtn->interactable = unlocked;
    typeDetail(unlocked ? "UNLOCKED" : item.detail);
    if (cameraInfo) cameraInfo->text = item.isCamera ? "YES" : "NO";
}

void InventorySystem::fillBar(std::size_t bar, float to) {
    if (bar >= sliderImg.size() || !sliderImg[bar]) return;
    platform::Image& image = *sliderImg[bar];
    // Paging quickly would otherwise leave two tweens writing to the same bar. The new one starts
    // from the present fill, so the bar moves on without a jump.
    world().tween().cancel(image);
    world().tween().value(image, image.fillAmount(), to, kTweenSeconds,
                          [bar = platform::Ref<platform::Image>(image)](float v) {
                              if (bar) bar->setFillAmount(v);
                          });
}

void InventorySystem::typeDetail(const std::string& text) {
    if (!_detail) return;
    // Stops the typing of the previous item's text, which would go on overwriting the new one.
    world().tween().cancel(*_detail);
    // The callback holds a reference and tests it on each step, since the text may be destroyed
    // while the tween runs.
    world().tween().typeText(*_detail, text, kTweenSeconds, [detail = _detail](const std::string& typed) {
        if (detail) detail->text = typed;
    });
}

void InventorySystem::btnSelet() {
    buttonClick();
    debugLog("Index is " + std::to_string(index));
}

void InventorySystem::carPait(int paintIndx) {
    buttonClick();
    if (auto* sounds = SoundManager::_Instance()) sounds->PlayPaintSound();
    debugLog("index is ==> " + std::to_string(index));
    debugLog("paint is ==> " + std::to_string(paintIndx));
    // The counter may be negative, so its absolute value is taken, just as for display.
    const auto shown = static_cast<std::size_t>(std::abs(index));
    if (shown >= items.size() || !items[shown]) return;
    ItemData& item = *items[shown];
    if (paintIndx < 0 || static_cast<std::size_t>(paintIndx) >= item.VehicalSkin.size() || !item._bodyMat)
        return;
    // Changes the material itself, so everything drawn with that material takes on the skin.
    item._bodyMat->mainTexture = item.VehicalSkin[static_cast<std::size_t>(paintIndx)];
}

void InventorySystem::inPnl(platform::GameObject* pnl) {
    if (pnl) world().tween().scale(pnl->transform(), {1, 1, 1}, kTweenSeconds);
}

void InventorySystem::outPnl(platform::GameObject* pnl) {
    // The panel is shrunk to nothing but stays active, so inPnl only has to scale it up again.
    if (pnl) world().tween().scale(pnl->transform(), {0, 0, 0}, kTweenSeconds);
}

SKRAAL_CLASS(InventorySystem) {
    c.base<platform::Behaviour>();
    c.field("items", &InventorySystem::items);
    c.field("sliderImg", &InventorySystem::sliderImg);
    c.field("cameraInfo", &InventorySystem::cameraInfo);
    c.field("debugModule", &InventorySystem::debugModule);
    c.field("index", &InventorySystem::index);
    c.field("vahical", &InventorySystem::vahical);
    c.field("paintPnl", &InventorySystem::paintPnl);
    c.field("_detail", &InventorySystem::_detail);
    c.field("_selectBtn", &InventorySystem::_selectBtn);
    c.method("btnNextItem", &InventorySystem::btnNextItem);
    c.method("setItem", &InventorySystem::setItem);
    c.method("btnSelet", &InventorySystem::btnSelet);
    c.method("carPait", &InventorySystem::carPait);
    c.method("inPnl", &InventorySystem::inPnl);
    c.method("outPnl", &InventorySystem::outPnl);
}
