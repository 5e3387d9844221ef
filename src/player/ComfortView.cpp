#include "player/ComfortView.h"

#include "core/ComfortSettings.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

void ComfortView::apply(platform::World& world) {
    if (platform::Camera* camera = platform::Camera::main())
        camera->fieldOfViewScale = ComfortSettings::fieldOfViewScale();
    world.input().setLookSpeed({ComfortSettings::factor(comfort::MouseSensitivity),
                                ComfortSettings::factor(comfort::StickSensitivity)});
}
