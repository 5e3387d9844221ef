#include "player/Noct_CameraShake.h"

#include "core/ComfortSettings.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

void Noct_CameraShake::Shake(float value) {
    shakeStrength = value;
    shake = value;
}

void Noct_CameraShake::lateUpdate() {
    // At rest the camera is left alone, so others may place it.
    if (shake <= 0) return;
    auto* camera = platform::Camera::main();
    if (!camera) return;
    auto& view = camera->transform();
    // The player's shake setting scales the radius; at 0 the camera is left alone. The draw is made at
    // every setting, so the rest of the run does not depend on it.
    const float scale = ComfortSettings::factor(comfort::CameraShake);
    const platform::Vector3 offset = world().random().insideUnitSphere() * shake;
    if (scale > 0) view.setLocalPosition(originalPosition + offset * scale);
    shake = platform::mathf::moveTowards(shake, 0, world().time().deltaTime() * shakeStrength);
    if (shake <= 0 && scale > 0) view.setLocalPosition(originalPosition);
}

SKRAAL_CLASS(Noct_CameraShake) {
    c.base<platform::Behaviour>();
    c.field("shakeStrength", &Noct_CameraShake::shakeStrength);
    c.field("shake", &Noct_CameraShake::shake);
    c.field("originalPosition", &Noct_CameraShake::originalPosition);
    c.method("Shake", &Noct_CameraShake::Shake);
}
