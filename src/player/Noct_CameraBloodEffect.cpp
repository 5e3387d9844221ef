#include "player/Noct_CameraBloodEffect.h"

#include "platform/GameObject.h"
#include "platform/Reflection.h"

// A level may name the health to follow; otherwise it is the one above the camera.
void Noct_CameraBloodEffect::start() {
    if (!healthScript) healthScript = gameObject().getComponentInParent<Noct_PlayerHealth>();
}

void Noct_CameraBloodEffect::update() {
    if (healthScript) bloodAmount((healthScript->maxHealth - healthScript->Health) / 100);
}

SKRAAL_CLASS(Noct_CameraBloodEffect) {
    c.base<platform::BloodOverlayEffect>();
    c.field<float>("_bloodAmount", &Noct_CameraBloodEffect::amount);
    c.field<float>("_distortion", &Noct_CameraBloodEffect::distortion);
    c.field("healthScript", &Noct_CameraBloodEffect::healthScript);
}
