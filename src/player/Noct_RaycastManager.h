#pragma once
// The interaction raycaster of the player's camera. Its busy flags are class-wide because the look,
// the head bob, the inventory and the pause menu all ask whether the player is busy.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_RaycastManager : public platform::Behaviour {
  public:
    // The player holds an object up to the eye.
    static inline bool ExaminingObject = false;
    // A note or paper is open on screen.
    static inline bool ReadingPaper = false;
    // The player looks through the security monitor.
    static inline bool UsingSecurityCam = false;
    // The last item or interactable aimed at (highlighted items watch it).
    platform::Ref<platform::GameObject> raycasted_obj;

    // Leave the security monitor, the note, the examined object (the inventory and the pause menu
    // call these when they open over a busy player).
    void CloseCam();
    void ClosePaper();
    void PutDownObject();
};
