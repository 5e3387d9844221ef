#pragma once
// A view into the scene. Cameras draw in order of depth (the view camera, then the weapon camera on top).
// Screen coordinates are pixels of the drawing surface with the origin at the bottom left; viewport
// coordinates run from 0 to 1.
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Ray.h"
#include "platform/Reflection.h"

namespace platform {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::string_view names[] = {"Skybox", "SolidColor", "Depth", "Nothing"};
};

class Camera : public Behaviour {
  public:
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    // The player's chosen view widens (or narrows) what is drawn in proportion, so the game's own values
    // (the resting view, the run kick, the zooms) stay as designed and none of them overwrites the choice.
    float fieldOfViewScale = 1.0f;
    // What this camera draws and casts screen rays with.
    float drawnFieldOfView() const { return fieldOfView * fieldOfViewScale; }
    // The player's calibrated brightness: what the lights give the surfaces is scaled by it, so dark corners
    // stay as dark as the player asked for on their screen.
    float exposure = 1.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Per layer, the distance beyond which its objects are not drawn; 0 means the far plane.
    std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
    LayerMask cullingMask{layers::kEverything};
    // Higher depth draws later, over lower ones.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.02f, 0.03f, 0.05f, 1.0f};
    // The part of the screen drawn into, in viewport coordinates.
    Rect rect{0, 0, 1, 1};
    bool orthographic = false;
    // Half the view height in world units when orthographic.
    float orthographicSize = 5.0f;

    // The first enabled camera tagged "MainCamera" in the running world; null when there is none.
    static Camera* main();
    // Enabled cameras of the running world in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();

    // Drawing surface of this camera in pixels.
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;
    // The cull distance of a layer, with 0 (or a missing entry) read as the far plane.
    float cullDistance(int layer) const;

    Ray screenPointToRay(Vector3 screenPoint) const;
    Ray viewportPointToRay(Vector3 viewportPoint) const;
    // x, y in screen pixels, z the distance in front of the camera (negative behind it).
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 worldToViewportPoint(Vector3 world) const;
    // z is the distance in front of the camera.
    Vector3 screenToWorldPoint(Vector3 screenPoint) const;
    Vector3 viewportToWorldPoint(Vector3 viewportPoint) const;

    Matrix4x4 projectionMatrix() const;

    void onEnable() override;
    void onDisable() override;

  private:
    Vector3 screenToViewport(Vector3 screenPoint) const;
};

}  // namespace platform
