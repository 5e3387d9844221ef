#pragma once
// The pause menu's "save recording": when the session is being recorded (skraal --record FILE), writes
// out everything recorded so far and tells the player which file to attach to a bug report. Without a
// recording the button is not shown.
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

class SaveRecordingButton : public platform::Behaviour {
  public:
    // Where the outcome is shown.
    platform::Ref<platform::Text> status;

    void onEnable() override;
    void SaveRecording();
};
