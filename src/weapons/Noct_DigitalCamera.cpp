#include "weapons/Noct_DigitalCamera.h"

#include "platform/Reflection.h"

void Noct_DigitalCamera::CameraUse(bool Draw) {
    if (Draw)
        TakeCamera = true;
    else
        PutOutCamera = true;
}

SKRAAL_CLASS(Noct_DigitalCamera) {
    c.base<platform::Behaviour>();
    c.field("HasCamera", &Noct_DigitalCamera::HasCamera);
    c.field("UsingCamera", &Noct_DigitalCamera::UsingCamera);
    c.field("TakeCamera", &Noct_DigitalCamera::TakeCamera);
    c.field("PutOutCamera", &Noct_DigitalCamera::PutOutCamera);
    c.field("broken", &Noct_DigitalCamera::broken);
    c.field("BrokeIt", &Noct_DigitalCamera::BrokeIt);
    c.method("CameraUse", &Noct_DigitalCamera::CameraUse);
}
