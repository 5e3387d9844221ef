#pragma once
// The brightness calibration shown at the first launch: a dark mark on black ("Mark") that the player
// brings to barely visible with the slider ("Brightness"), then "Done". The mark is lit as the scene is,
// by 1 + the slider's value, and the choice is stored with the brightness setting; once calibrated the
// screen no longer shows.
#include "platform/Behaviour.h"

class BrightnessCalibration : public platform::Behaviour {
  public:
    // The mark's grey at the lowest brightness.
    float markGrey = 0.05f;

    void Done();

    void awake() override;

  private:
    void change(int value);
    // The mark as the scene would light it at that brightness.
    void tint(int brightness);
};
