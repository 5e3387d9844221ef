#include "player/Noct_RaycastManager.h"

#include "platform/Reflection.h"

void Noct_RaycastManager::CloseCam() {
    UsingSecurityCam = false;
}

void Noct_RaycastManager::ClosePaper() {
    ReadingPaper = false;
}

void Noct_RaycastManager::PutDownObject() {
    ExaminingObject = false;
}

SKRAAL_CLASS(Noct_RaycastManager) {
    c.base<platform::Behaviour>();
    c.field("raycasted_obj", &Noct_RaycastManager::raycasted_obj);
    c.method("CloseCam", &Noct_RaycastManager::CloseCam);
    c.method("ClosePaper", &Noct_RaycastManager::ClosePaper);
    c.method("PutDownObject", &Noct_RaycastManager::PutDownObject);
}
