#pragma once
// The menu's showroom: pages through its items, showing each one's model and paint panel, filling the
// three stat bars, and offering the select button once enough levels are completed.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class DebugModule;
class ItemData;
namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

class InventorySystem : public platform::Behaviour {
  public:
    std::vector<ItemData*> items;
    std::vector<platform::Ref<platform::Image>> sliderImg;
    platform::Ref<platform::Text> cameraInfo;
    DebugModule* debugModule = nullptr;
    // The paging counter: runs from -(count - 1) to count - 1; the item shown is its absolute value.
    int index = 0;
    // The item models, in the order of items.
    std::vector<platform::Ref<platform::GameObject>> vahical;
    std::vector<platform::Ref<platform::GameObject>> paintPnl;
    platform::Ref<platform::Text> _detail;
    platform::Ref<platform::Button> _selectBtn;

    // value +1 or -1.
    void btnNextItem(int value);
    void setItem(int ind);
    void btnSelet();
    void carPait(int paintIndx);
    void inPnl(platform::GameObject* pnl);
    void outPnl(platform::GameObject* pnl);

    void start() override;

  private:
    void debugLog(const std::string& line) const;
    void fillBar(std::size_t bar, float to);
    void typeDetail(const std::string& text);
};
