#pragma once
// One item of the menu's showroom: its stat bars, the progress that unlocks it, and its paint skins.
#include <string>
#include <vector>

#include "platform/Asset.h"

namespace platform {
class Material;
class Texture;
}  // namespace platform

class ItemData : public platform::Asset {
  public:
    std::string itemName;
    int itemPrice = 0;
    // The three stat bars, 0 to 1.
    std::vector<float> sliderValue;
    bool isLock = false;
    // Shown while the item is locked.
    std::string detail;
    // Completed levels needed.
    int unlockConditionNumber = 0;
    bool isCamera = false;
    std::vector<platform::Texture*> VehicalSkin;
    // The material the skins paint.
    platform::Material* _bodyMat = nullptr;
};
