/*
 * Converts points and rays between world, viewport and screen space, builds the projection matrix,
 * and finds the cameras registered with the world's Render service. A viewport runs from 0 to 1
 * across the camera's own rect, while screen points are pixels of the whole screen. Conversions in
 * both directions and the projection share the same aspect and drawn field of view, so a change to
 * one formula must be matched in the others or picking no longer agrees with the picture.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Render.h"

SKRAAL_CLASS_AS(platform::Camera, "Camera") {
    using platform::Camera;
    c.base<platform::Behaviour>();
    c.field("fieldOfView", &Camera::fieldOfView);
    c.field("nearClipPlane", &Camera::nearClipPlane);
    c.field("farClipPlane", &Camera::farClipPlane);
    c.field("layerCullDistances", &Camera::layerCullDistances);
    c.field("cullingMask", &Camera::cullingMask);
    c.field("depth", &Camera::depth);
    c.field("clearFlags", &Camera::clearFlags);
    c.field("backgroundColor", &Camera::backgroundColor);
    c.field("rect", &Camera::rect);
    c.field("orthographic", &Camera::orthographic);
    c.field("orthographicSize", &Camera::orthographicSize);
}

namespace platform {

namespace {

Render* renderOf(const Component& c) {
    return c.world().services().render;
}

// Without a drawing service the screen is one pixel, so viewport and screen points agree.
Vector2 screenSize(const Component& c) {
    Render* r = renderOf(c);
    return r ? Vector2{static_cast<float>(r->screenWidth()), static_cast<float>(r->screenHeight())}
             : Vector2{1, 1};
}

float tanHalfFov(float fieldOfView) {
    // The clamp keeps the tangent above zero and finite; 60 degrees gives tan(30), about 0.577.
    return std::tan(mathf::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * mathf::kDeg2Rad);
}

}  // namespace

// The first of allCameras() that is tagged, found without sorting a copy: asked for many times a frame.
Camera* Camera::main() {
    World* w = World::current();
    if (!w || !w->services().render) return nullptr;
    Camera* found = nullptr;
    for (Camera* c : w->services().render->cameras())
        if ((!found || c->depth < found->depth) && c->gameObject().compareTag("MainCamera")) found = c;
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    World* w = World::current();
    if (!w || !w->services().render) return {};
    // Sorting works on a copy, so the renderer's own list keeps its order.
    std::vector<Camera*> out = w->services().render->cameras();
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::pixelWidth() const {
    return screenSize(*this).x * rect.width;
}

float Camera::pixelHeight() const {
    return screenSize(*this).y * rect.height;
}

float Camera::aspect() const {
    float h = pixelHeight();
    // A rect or screen without height gives a square aspect instead of a division by zero.
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

float Camera::cullDistance(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) return farClipPlane;
    float d = layerCullDistances[static_cast<std::size_t>(layer)];
    // A zero or negative entry means no limit of its own. With a far plane of 1000, an entry of 50
    // gives 50, while 0 and 5000 both give 1000.
    return d > 0.0f ? std::min(d, farClipPlane) : farClipPlane;
}

Ray Camera::viewportPointToRay(Vector3 vp) const {
    Vector2 ndc{vp.x * 2.0f - 1.0f, vp.y * 2.0f - 1.0f};
    const Transform& t = transform();
    if (orthographic) {
        // Orthographic rays are parallel and start on the near plane; perspective rays start at
        // the camera's position and fan out.
        Vector3 local{ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, nearClipPlane};
        return {t.position() + t.rotation() * local, t.forward()};
    }
    float th = tanHalfFov(drawnFieldOfView());
    Vector3 dir{ndc.x * th * aspect(), ndc.y * th, 1.0f};
    Vector3 world = (t.rotation() * dir).normalized();
    return {t.position(), world};
}

Vector3 Camera::screenToViewport(Vector3 sp) const {
    Vector2 s = screenSize(*this);
    // Undoes worldToScreenPoint(): on a screen 1920 wide with rect.x and rect.width both 0.5,
    // pixel 1440 is 0.75 of the screen and 0.5 of the viewport. Depth passes through unchanged.
    return {(sp.x / s.x - rect.x) / rect.width, (sp.y / s.y - rect.y) / rect.height, sp.z};
}

Ray Camera::screenPointToRay(Vector3 sp) const {
    return viewportPointToRay(screenToViewport(sp));
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::inverse(t.rotation()) * (world - t.position());
    if (orthographic) {
        return {local.x / (orthographicSize * aspect()) * 0.5f + 0.5f,
                local.y / orthographicSize * 0.5f + 0.5f, local.z};
    }
    float th = tanHalfFov(drawnFieldOfView());
    // Keeps the division finite for a point level with the camera. A point behind it keeps its
    // negative z, which mirrors x and y, so callers must check the returned z before using them.
    float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    return {local.x / (z * th * aspect()) * 0.5f + 0.5f, local.y / (z * th) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    Vector3 vp = worldToViewportPoint(world);
    Vector2 s = screenSize(*this);
    return {(rect.x + vp.x * rect.width) * s.x, (rect.y + vp.y * rect.height) * s.y, vp.z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 vp) const {
    const Transform& t = transform();
    Vector2 ndc{vp.x * 2.0f - 1.0f, vp.y * 2.0f - 1.0f};
    // vp.z is depth along the camera's forward axis, not distance along the ray, so in perspective
    // a depth of 0 gives the camera's own position for every x and y.
    Vector3 local = orthographic
                        ? Vector3{ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, vp.z}
                        : Vector3{ndc.x * tanHalfFov(drawnFieldOfView()) * aspect() * vp.z,
                                  ndc.y * tanHalfFov(drawnFieldOfView()) * vp.z, vp.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::screenToWorldPoint(Vector3 sp) const {
    return viewportToWorldPoint(screenToViewport(sp));
}

// Camera space looks along +z; clip space is OpenGL's (depth -1 at the near plane, +1 at the far plane).
Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 p;
    float n = nearClipPlane, f = farClipPlane;
    if (orthographic) {
        p.at(0, 0) = 1.0f / (orthographicSize * aspect());
        p.at(1, 1) = 1.0f / orthographicSize;
        p.at(2, 2) = 2.0f / (f - n);
        p.at(2, 3) = -(f + n) / (f - n);
        return p;
    }
    float th = tanHalfFov(drawnFieldOfView());
    p.at(0, 0) = 1.0f / (th * aspect());
    p.at(1, 1) = 1.0f / th;
    // With n = 1 and f = 3 these two entries are 2 and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3
    // gives (6 - 3) / 3 = 1.
    p.at(2, 2) = (f + n) / (f - n);
    p.at(2, 3) = -2.0f * f * n / (f - n);
    // Puts camera-space z into w, so the divide by w shrinks distant things; it is positive
    // because the camera looks along +z.
    p.at(3, 2) = 1.0f;
    p.at(3, 3) = 0.0f;
    return p;
}

void Camera::onEnable() {
    if (Render* r = renderOf(*this)) r->add(*this);
}

void Camera::onDisable() {
    // The renderer holds plain pointers, so a disabled camera must be taken out of its list.
    if (Render* r = renderOf(*this)) r->remove(*this);
}

}  // namespace platform
