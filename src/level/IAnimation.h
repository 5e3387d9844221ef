#pragma once
// Something that plays its own animation when asked.
namespace Skraal {

class IAnimation {
  public:
    virtual ~IAnimation() = default;
    virtual void playAnimation() = 0;
};

}  // namespace Skraal
