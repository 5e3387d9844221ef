#pragma once
// A sprite on a canvas, tinted by its colour. A filled image shows only fillAmount of itself (bars,
// gauges, timers), from fillOrigin along fillMethod.
#include <string_view>

#include "platform/Enum.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };

template <>
struct EnumNames<ImageType> {
    static constexpr std::string_view names[] = {"Simple", "Sliced", "Tiled", "Filled"};
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::string_view names[] = {"Horizontal", "Vertical", "Radial360"};
};

class Image : public Graphic {
  public:
    Sprite* sprite = nullptr;
    // "imageType" in scene files.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0 fills from the left (bottom, top of the circle), 1 from the right (top).
    int fillOrigin = 0;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0 and 1.
    void setFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace platform
