#pragma once
// A progress image that fills up in small timed steps, then hides one of its targets and calls back.
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class Image;
}

class AutoHide : public platform::Behaviour {
  public:
    // The image that fills up.
    platform::Ref<platform::Image> filler;
    std::vector<platform::Ref<platform::GameObject>> target;
    // The wait between two fill steps.
    float forSeconds = 0.005f;
    // Which target to hide when full.
    int indexNumber = 0;
    std::function<void()> callBack;

    // Empties the image and chooses the target to hide.
    void init(int index);
    void setFuction(std::function<void()> action);
    void startCo();
    platform::Routine startFill();
};
