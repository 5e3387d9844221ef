#pragma once
// Scales the UI's drag threshold (how far a pointer moves before a press becomes a drag) with the
// screen's density, so a drag needs the same finger travel on every screen: 8 pixels at 100 dpi.
#include "platform/Behaviour.h"

namespace platform {
class Ui;
}

class uiSCrollerAdjustment : public platform::Behaviour {
  public:
    // The UI service holds the event system's drag threshold; taken at creation.
    platform::Ui* eventSystem = nullptr;
    int referenceDPI = 100;
    float referencePixelDrag = 8;
    bool runOnAwake = true;

    // Rounded to the nearest pixel, a half to the even one.
    void UpdatePixelDrag(float screenDpi);

    void awake() override;
};
