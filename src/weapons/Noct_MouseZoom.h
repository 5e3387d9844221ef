#pragma once
// The player's squint: a narrower view while zoomed; others take the zoom away while they own the view.
// A button or the scroll wheel toggles it; both the view camera and the weapon camera glide to the
// zoomed or normal field of view, and an icon fades in while zoomed.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class Camera;
}

class Noct_MouseZoom : public platform::Behaviour {
  public:
    // Fields of view in degrees, and the rate per second at which the cameras follow.
    float normal = 0;
    float zoom = 0;
    float smooth = 0;
    bool isZoomed = false;
    // The player may toggle the zoom.
    bool canZoom = false;
    platform::Ref<platform::Camera> main_camera;
    platform::Ref<platform::Camera> weapon_camera;
    // "icon_zooming", faded in while zoomed.
    platform::Ref<platform::GameObject> zoomIcon;

    void ZoomOut();

    void awake() override;
    void update() override;

  private:
    void follow(platform::Camera* camera, bool& holding, float t);
    // The squint holds each camera while zoomed and until it is back at normal; then it lets go, so
    // that others (the run's field-of-view kick) may move it.
    bool holdingMain_ = true;
    bool holdingWeapon_ = true;
};
