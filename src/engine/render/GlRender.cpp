/*
 * Draws a frame by running the cameras in depth order into an off-screen picture and copying the
 * result to the window. For a camera the order is shadow maps, clearing, surfaces, sky, particles
 * and then its image effects. Effects read one of two pictures and write the other, and current_
 * says which holds the latest result. The passes share OpenGL state such as the bound framebuffer,
 * the active texture unit and the depth mask, so one that changes the depth mask or active unit
 * puts it back. Shadow lights and their matrices carry over from a world camera to the overlays
 * drawn after it.
 */
#include "engine/render/GlRender.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowViews.h"
#include "engine/render/Window.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/BloodOverlayEffect.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorCorrectionEffect.h"
#include "platform/render/FishEyeEffect.h"
#include "platform/render/GlitchEffect.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MotionBlurEffect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Terrain.h"
#include "platform/render/Texture.h"
#include "platform/render/TiltShiftEffect.h"

namespace skraal::engine {

using namespace platform;

namespace {

// Alpha is dropped. The scale lets a light send its colour already multiplied by its intensity.
void setColor3(int location, Color c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// Creates the names only when they are 0, so a second call with a new size gives the same objects
// new storage and keeps their attachments valid. The new pixels are undefined until something
// clears or draws them.
void makeTarget(auto& t, int w, int h, bool withDepth) {
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    if (!t.color) glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has none; without a plain
    // filter it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (withDepth) {
        if (!t.depth) glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
}

// The starting values apply to an effect the camera does not have: strengths of 0, a white grading
// tint, and saturation and brightness of 1.
struct EffectSettings {
    float blur = 0, blood = 0, bloodDistortion = 0, glitch = 0, grade = 0, motion = 0, tiltBlur = 0;
    float tiltFocus = 0.15f;
    Vector2 fishEye{0, 0}, glitchShape{0, 0}, gradeShape{1, 1};
    Color bloodTint = Color::red(), gradeTint = Color::white();
    bool any = false;
};

// Folds the camera object's active effects into one set of numbers for a single pass. With several
// of one kind, blur keeps the strongest and the others keep the last in component order. Blurs of
// radius 4 at amount 0.5 and radius 3 at amount 1 give max(2, 3) = 3.
EffectSettings gatherEffects(const GameObject& object) {
    EffectSettings s;
    for (const auto& c : object.components()) {
        auto* effect = dynamic_cast<const ImageEffect*>(c.get());
        if (!effect || !effect->isActiveAndEnabled()) continue;
        // Set even when the amount is 0, so an enabled effect still costs a full-screen pass.
        s.any = true;
        float a = mathf::clamp01(effect->amount);
        if (auto* e = dynamic_cast<const BlurEffect*>(effect)) s.blur = std::max(s.blur, e->radius * a);
        if (auto* e = dynamic_cast<const BloodOverlayEffect*>(effect)) {
            s.blood = a;
            s.bloodTint = e->tint;
            s.bloodDistortion = e->distortion;
        }
        if (auto* e = dynamic_cast<const FishEyeEffect*>(effect))
            s.fishEye = Vector2{e->strengthX, e->strengthY} * a;
        if (auto* e = dynamic_cast<const GlitchEffect*>(effect)) {
            s.glitch = a;
            s.glitchShape = {e->lineJitter, e->colorDrift};
        }
        if (auto* e = dynamic_cast<const ColorCorrectionEffect*>(effect)) {
            s.grade = a;
            s.gradeTint = e->tint;
            s.gradeShape = {e->saturation, e->brightness};
        }
        // Capped below 1: a blurAmount of 1.2 at full amount gives 0.95, not 1.2.
        if (auto* e = dynamic_cast<const MotionBlurEffect*>(effect))
            s.motion = mathf::clamp(e->blurAmount * a, 0.0f, 0.95f);
        if (auto* e = dynamic_cast<const TiltShiftEffect*>(effect)) {
            s.tiltBlur = e->maxBlurSize * a;
            s.tiltFocus = e->focusArea;
        }
    }
    return s;
}

}  // namespace

// Members are initialised in the order the class declares them, so each program must be declared
// before the uniforms looked up from it. The window's OpenGL context must already be current,
// since the programs are compiled here.
GlRender::GlRender(Window& window, TerrainHeights terrainHeights)
    : RenderService(std::move(terrainHeights)),
      window_(window),
      surface_(std::make_unique<GlProgram>(
          shaders::joined({shaders::kWaves, shaders::kSurfaceVertex}).c_str(),
          shaders::joined({shaders::kSkyLight, shaders::kSurfaceFragment}).c_str())),
      sky_(std::make_unique<GlProgram>(shaders::joined({shaders::kSkyVertex}).c_str(),
                                       shaders::joined({shaders::kSkyLight, shaders::kSkyFragment}).c_str())),
      depth_(std::make_unique<GlProgram>(shaders::joined({shaders::kDepthVertex}).c_str(),
                                         shaders::joined({shaders::kDepthFragment}).c_str())),
      particles_(std::make_unique<GlProgram>(shaders::kParticleVertex, shaders::kParticleFragment)),
      effects_(std::make_unique<GlProgram>(shaders::kFullScreenVertex, shaders::kEffectsFragment)),
      surfaceUniforms_(*surface_),
      skyUniforms_(*sky_),
      depthUniforms_(*depth_),
      particleUniforms_(*particles_),
      effectUniforms_(*effects_) {
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(0);
    // A particle is eight floats, two groups of four: position and size at location 0, colour at
    // location 1. drawParticles must fill the buffer in this order.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    // A vertex array with no attributes, for full-screen passes: a core profile refuses to draw
    // with none bound.
    glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(0);
}

GlRender::~GlRender() {
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    // Only the first target owns a depth buffer; the others keep the name 0, which OpenGL ignores.
    for (Target* t : {&targets_[0], &targets_[1], &history_}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->color);
        glDeleteRenderbuffers(1, &t->depth);
    }
}

int GlRender::screenWidth() const {
    return window_.drawableWidth();
}
int GlRender::screenHeight() const {
    return window_.drawableHeight();
}

void GlRender::ensureTargets(int width, int height) {
    // Storage is rebuilt only when the window's drawable size changes, not on each frame.
    if (width == targetWidth_ && height == targetHeight_) return;
    // Both pictures share one depth buffer: effects never need depth.
    makeTarget(targets_[0], width, height, true);
    makeTarget(targets_[1], width, height, false);
    // After an effect pass the next camera draws into the other picture and must still have a
    // depth buffer. Since both use the same one, a camera that clears nothing also finds the depth
    // left by the camera before it.
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[1].fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targets_[0].depth);
    makeTarget(history_, width, height, false);
    glBindFramebuffer(GL_FRAMEBUFFER, history_.fbo);
    // New storage holds undefined pixels, and motion blur would mix them into the first frame
    // after a resize.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    targetWidth_ = width;
    targetHeight_ = height;
}

void GlRender::draw(const World& world) {
    int width = screenWidth(), height = screenHeight();
    // A window without area draws nothing and keeps its old targets.
    if (width <= 0 || height <= 0) return;
    window_.setSwapInterval(quality().vSyncCount > 0 ? 1 : 0);
    ensureTargets(width, height);
    current_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[0].fbo);
    glViewport(0, 0, width, height);
    // The whole picture is cleared first, so parts that no camera's rectangle covers show the fog
    // colour.
    glClearColor(fogColor.r, fogColor.g, fogColor.b, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<Camera*> ordered = cameras();
    // Lower depth draws first and later cameras draw over it. The stable sort keeps cameras of
    // equal depth in their listed order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // These pointers are from the last frame and their lights may be gone. An overlay camera that
    // comes first does not refill them, yet setSceneUniforms reads through them.
    shadowLights_.fill(nullptr);
    for (Camera* camera : ordered) {
        drawCamera(*camera, width, height, world.time().time());
        // An effect pass leaves its result in the other picture, so the index flips: after one
        // camera with effects it is 1, after a second it is 0 again. Effects use unscaled time, so
        // they keep moving when the world's time slows or stops.
        if (applyEffects(*camera, width, height, world.time().unscaledTime())) current_ = 1 - current_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_[static_cast<std::size_t>(current_)].fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and window have the same size, so this copies pixel for pixel without filtering.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Works in the picture current_ names, within the camera's rectangle. The light list and count
// found here go to both the shadow and the surface pass, so that both mean the same lights.
void GlRender::drawCamera(const Camera& camera, int width, int height, float time) {
    const Vector3 eye = poses_.position(camera.transform());
    const std::vector<Light*> lit = lightsFor(eye);
    // The smallest of three limits: lights present, the quality setting and the size of the
    // shader's arrays. With 10 lights, a setting of 4 and room for 8, the first 4 of the sorted
    // list are used.
    const int count =
        std::min<int>({static_cast<int>(lit.size()), quality().pixelLightCount, shaders::kMaxLights});
    // Cameras that draw the world cast its shadows; an overlay (the weapon camera) keeps them.
    if (camera.clearFlags != CameraClearFlags::Depth && camera.clearFlags != CameraClearFlags::Nothing)
        drawShadows(camera, lit, count);

    // Bound again here, because the shadow pass and the previous camera's effects can leave
    // another framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[static_cast<std::size_t>(current_)].fbo);
    Rect r = camera.rect;
    // The rectangle is in fractions of the window: x 0.5 and width 0.5 of 1280 pixels give a left
    // edge of 640 and a width of 640. Fractions of a pixel are cut off.
    int vx = static_cast<int>(r.x * static_cast<float>(width)),
        vy = static_cast<int>(r.y * static_cast<float>(height));
    int vw = static_cast<int>(r.width * static_cast<float>(width)),
        vh = static_cast<int>(r.height * static_cast<float>(height));
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor, so without it a camera covering half the
    // window would wipe the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            glClearColor(fogColor.r, fogColor.g, fogColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);
    // The view matrix is the inverse of the camera's pose with scale 1, so a scaled camera object
    // does not stretch the picture.
    const Matrix4x4 view = Matrix4x4::trs(eye, poses_.rotation(camera.transform()), Vector3::one()).inverse();
    Matrix4x4 viewProj = camera.projectionMatrix() * view;
    drawSurfaces(camera, viewProj, time, lit, count);
    // The sky after the surfaces, only where nothing was drawn: most of the screen is ground and walls.
    if (camera.clearFlags == CameraClearFlags::Skybox) drawSky(viewProj, time);
    drawParticles(camera, viewProj, vh);
}

namespace {

// The first directional light counts as the moon; null when there is none.
const Light* moonOf(const std::vector<Light*>& lit) {
    for (const Light* l : lit)
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

}  // namespace

// Fills what the surfaces left free with one triangle. The inverse matrix lets the shader turn a
// screen position back into a direction. The moon comes from the full light list, so it stays in
// the sky even when the quality setting allows no lights.
void GlRender::drawSky(const Matrix4x4& viewProj, float time) {
    const Light* moon = moonOf(lights());
    Vector3 toMoon = moon ? -poses_.forward(moon->transform()) : Vector3::zero();
    sky_->use();
    const Matrix4x4 inverse = viewProj.inverse();
    glUniformMatrix4fv(skyUniforms_.inverseViewProj, 1, GL_FALSE, inverse.m.data());
    setColor3(skyUniforms_.fogColor, fogColor);
    setColor3(skyUniforms_.skyColor, skyColor);
    setColor3(skyUniforms_.moonColor, moonColor);
    glUniform3f(skyUniforms_.moonDir, toMoon.x, toMoon.y, toMoon.z);
    // The cosine of half the moon's angular size: a size of 2 degrees gives cos(1 degree), about
    // 0.99985. No cosine reaches 2, so that value stands for no moon disc.
    glUniform1f(skyUniforms_.moonCos,
                moon && moonSize > 0 ? std::cos(moonSize * 0.5f * mathf::kDeg2Rad) : 2.0f);
    glUniform1f(skyUniforms_.starDensity, starDensity);
    glUniform1f(skyUniforms_.time, time);
    glEnable(GL_DEPTH_TEST);
    // Fragments at the cleared depth of 1 pass this test, where GL_LESS would reject them. The
    // depth mask is off so the sky writes no depth, and both are put back for later passes.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Puts directional lights first and then the nearest ones, because callers use only the front of
// the list: the moon survives a low light limit and distant lamps drop out first. It sorts a copy,
// so the service's own list keeps its order.
std::vector<Light*> GlRender::lightsFor(Vector3 eye) const {
    std::vector<Light*> lit = lights();
    std::stable_sort(lit.begin(), lit.end(), [eye](Light* a, Light* b) {
        bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
        if (da != db) return da;
        return Vector3::distance(a->transform().position(), eye) <
               Vector3::distance(b->transform().position(), eye);
    });
    return lit;
}

namespace {

// The moon's shadows cover this far round the viewer; beyond, the fog has most of the picture anyway.
constexpr float kMoonShadowRadius = 45.0f;

// One cascade gives 1024 pixels a side, two or more give 2048. The spot light's map gets half of
// that.
int shadowMapSize(const QualitySettings& q) {
    return q.shadowCascades >= 2 ? 2048 : 1024;
}

// Solid things cast; water and glass do not, nor the ground itself (it only receives: the hills lie
// beyond the play area, and its many triangles would cost a large part of the map).
bool castsShadows(const MeshRenderer& r) {
    const Material* m = r.material;
    if (dynamic_cast<const Terrain*>(&r)) return false;
    return !m || (m->color.a >= 0.999f && m->waveHeight <= 0.0f);
}

}  // namespace

// Slot 0 holds the moon's map and slot 1 a spot light's. The list is sorted, so the spot chosen is
// the nearest that casts shadows among the first count lights; a light past that limit is not lit
// and needs no map.
void GlRender::drawShadows(const Camera& camera, const std::vector<Light*>& lit, int count) {
    shadowLights_.fill(nullptr);
    // The low graphics level draws no shadows (no cascades); higher ones get finer maps.
    if (!shadows || quality().shadowCascades <= 0) return;
    const Vector3 eye = poses_.position(camera.transform());
    const int size = shadowMapSize(quality());
    for (int i = 0; i < count; ++i) {
        const Light& l = *lit[static_cast<std::size_t>(i)];
        if (l.shadows == LightShadows::None) continue;
        if (l.type == LightType::Directional && !shadowLights_[0]) {
            shadowViews_[0] = moonShadowView(poses_.forward(l.transform()), eye,
                                             poses_.forward(camera.transform()), kMoonShadowRadius, size);
            // The light is remembered together with its matrix, since setSceneUniforms later finds
            // its place in the light list by this pointer.
            shadowLights_[0] = &l;
            shadowMaps_[0].begin(size);
            // The reach is twice the covered radius, 90 units, so things outside the covered
            // circle are still drawn and can throw shadows into it.
            drawDepth(shadowViews_[0], eye, kMoonShadowRadius * 2.0f);
        } else if (l.type == LightType::Spot && !shadowLights_[1]) {
            Vector3 at = poses_.position(l.transform());
            shadowViews_[1] = spotShadowView(at, poses_.rotation(l.transform()), l.spotAngle, l.range);
            shadowLights_[1] = &l;
            shadowMaps_[1].begin(size / 2);
            drawDepth(shadowViews_[1], at, l.range);
        }
    }
}

// Draws depth only, into the shadow map begun just before. Things farther than reach from the
// centre are left out, measured to the near side of a sphere round their bounds.
void GlRender::drawDepth(const Matrix4x4& viewProj, Vector3 centre, float reach) {
    depth_->use();
    glUniformMatrix4fv(depthUniforms_.viewProj, 1, GL_FALSE, viewProj.m.data());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so a lit surface does not shadow
    // itself through rounding. It stays on for the bodies too, and must be off again before
    // ordinary surfaces are drawn.
    glPolygonOffset(1.5f, 2.0f);
    for (Renderer* renderer : renderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(renderer);
        if (!mr || !castsShadows(*mr)) continue;
        Vector3 lo = mr->boundsMin(), hi = mr->boundsMax();
        // The radius is half the diagonal of the bounds. A 2 x 2 x 2 box has about 1.73, so with
        // its middle 91 units away and a reach of 90 it is still drawn: 91 - 1.73 = 89.27.
        if (Vector3::distance((lo + hi) * 0.5f, centre) - (hi - lo).magnitude() * 0.5f > reach) continue;
        Matrix4x4 model = poses_.localToWorld(mr->transform());
        glUniformMatrix4fv(depthUniforms_.model, 1, GL_FALSE, model.m.data());
        const GlMesh& mesh = meshes_.get(*mr);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    bodies_.drawDepth(renderers(), viewProj, centre, reach, poses_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Sends what is the same for the whole camera. Uniforms belong to the program in use, so
// drawSurfaces calls this once for plain meshes and again for skinned bodies, each time after
// switching programs.
void GlRender::setSceneUniforms(const SurfaceUniforms& u, const Camera& camera, const Matrix4x4& viewProj,
                                float time, const std::vector<Light*>& lit, int count) {
    const Vector3 eye = poses_.position(camera.transform());
    const Light* moon = moonOf(lights());
    const Vector3 toMoon = moon ? -poses_.forward(moon->transform()) : Vector3::zero();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m.data());
    glUniform3f(u.cameraPos, eye.x, eye.y, eye.z);
    setColor3(u.ambient, ambientLight);
    glUniform1f(u.exposure, camera.exposure);
    setColor3(u.fogColor, fogColor);
    setColor3(u.skyColor, skyColor);
    setColor3(u.moonColor, moonColor);
    glUniform3f(u.moonDir, toMoon.x, toMoon.y, toMoon.z);
    glUniform1f(u.fogStart, fogStart);
    // Fog must be full no later than the far plane, or things would vanish there in plain view: a
    // quality value of 80 with a far plane at 60 gives 60.
    glUniform1f(u.fogEnd, std::min(quality().fogEnd, camera.farClipPlane));
    glUniform1f(u.time, time);
    glUniform1i(u.lightCount, count);
    // Fixed texture units: 0 the main texture, 1 and 2 the shadow maps, 3 the normal map. The
    // binds below and in setMaterial must use the same numbers.
    glUniform1i(u.texture, 0);
    glUniform1i(u.moonShadowMap, 1);
    glUniform1i(u.spotShadowMap, 2);
    glUniform1i(u.normalMap, 3);
    for (int i = 0; i < count; ++i) {
        auto light = static_cast<std::size_t>(i);
        const Light& l = *lit[light];
        Vector3 p = poses_.position(l.transform()), d = poses_.forward(l.transform());
        // The fourth number carries the light's type, so the shader can tell the kinds apart.
        glUniform4f(u.lightPos[light], p.x, p.y, p.z, static_cast<float>(l.type));
        glUniform3f(u.lightDir[light], d.x, d.y, d.z);
        setColor3(u.lightColor[light], l.color, l.intensity);
        // The range is kept above 0 so the shader never receives an empty one. The cone is sent as
        // the cosine of its half angle: 60 degrees gives cos(30 degrees), about 0.866.
        glUniform2f(u.lightShape[light], std::max(l.range, 0.01f),
                    std::cos(l.spotAngle * 0.5f * mathf::kDeg2Rad));
    }
    for (std::size_t m = 0; m < shadowMaps_.size(); ++m) {
        // Looks up where the shadowed light stands in this camera's list, as an overlay sorts its
        // lights from its own eye and may have them in another order. With moon, lamp and shadowed
        // spot the indices are 0 and 2; -1 means the map has no light in use here.
        int index = -1;
        for (int i = 0; i < count; ++i)
            if (shadowLights_[m] && lit[static_cast<std::size_t>(i)] == shadowLights_[m]) index = i;
        glUniform1i(u.shadowLight[m], index);
        glUniformMatrix4fv(u.shadowMatrix[m], 1, GL_FALSE, shadowViews_[m].m.data());
        float softness = shadowLights_[m] && shadowLights_[m]->shadows == LightShadows::Soft ? 1.5f : 0.75f;
        glUniform1f(u.shadowSoftness[m], softness);
        glActiveTexture(GL_TEXTURE1 + static_cast<GLenum>(m));
        glBindTexture(GL_TEXTURE_2D, shadowMaps_[m].texture());
    }
    // Back to unit 0, because setMaterial binds the main texture to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
}

// Sends one mesh's look to the program in use, whose uniforms u must be. Without a material the
// mesh is plain grey, with no glow, no waves and an unscaled texture.
void GlRender::setMaterial(const SurfaceUniforms& u, const Material* mat) {
    Color color = mat ? mat->color : Color{0.6f, 0.6f, 0.6f, 1};
    Color emission = mat ? mat->emissionColor : Color::black();
    glUniform4f(u.color, color.r, color.g, color.b, color.a);
    setColor3(u.emission, emission);
    glUniform1f(u.waveHeight, mat ? mat->waveHeight : 0.0f);
    Vector2 scale = mat ? mat->mainTextureScale : Vector2{1, 1},
            offset = mat ? mat->mainTextureOffset : Vector2{};
    glUniform2f(u.uvScale, scale.x, scale.y);
    glUniform2f(u.uvOffset, offset.x, offset.y);
    const Texture* bumps = mat && mat->normalStrength > 0.0f ? mat->normalMap : nullptr;
    // Without a normal map the one from an earlier mesh stays bound to unit 3, so a strength of 0
    // has to switch it off.
    glUniform1f(u.normalStrength, bumps ? mat->normalStrength : 0.0f);
    if (bumps) {
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, window_.textures().get(bumps));
        glActiveTexture(GL_TEXTURE0);
    }
    glBindTexture(GL_TEXTURE_2D, window_.textures().get(mat ? mat->mainTexture : nullptr));
}

// Draws plain meshes first, then skinned bodies with their own program, into the same picture and
// depth buffer.
void GlRender::drawSurfaces(const Camera& camera, const Matrix4x4& viewProj, float time,
                            const std::vector<Light*>& lit, int count) {
    const Vector3 eye = poses_.position(camera.transform());
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[static_cast<std::size_t>(current_)].fbo);
    surface_->use();
    setSceneUniforms(surfaceUniforms_, camera, viewProj, time, lit, count);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    for (Renderer* renderer : renderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(renderer);
        const GameObject& object = renderer->gameObject();
        // A renderer that is not a MeshRenderer is passed over here; bodies_ gets the full list
        // below.
        if (!mr || !camera.cullingMask.contains(object.layer())) continue;
        Vector3 lo = mr->boundsMin(), hi = mr->boundsMax();
        float radius = (hi - lo).magnitude() * 0.5f;
        // The limit depends on the layer and counts to the near side of the bounding sphere, so a
        // large thing stays until all of that sphere is out of range.
        if (Vector3::distance((lo + hi) * 0.5f, eye) - radius > camera.cullDistance(object.layer())) continue;
        const Material* mat = mr->material;
        bool transparent = mat && mat->color.a < 0.999f;
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        Matrix4x4 model = poses_.localToWorld(mr->transform());
        glUniformMatrix4fv(surfaceUniforms_.model, 1, GL_FALSE, model.m.data());
        // Normals need the inverse's transpose to stay upright on unevenly scaled meshes. Scaling
        // x by 2 turns the slope (1, -1, 0) into (2, -1, 0), and its normal (1, 1, 0) must become
        // (0.5, 1, 0) for their product to remain 0.
        const Matrix4x4 inverse = model.inverse();
        // The inverse's transpose, upper 3 x 3, in columns: row r of the inverse is column r here.
        const float normalMatrix[9] = {inverse.at(0, 0), inverse.at(0, 1), inverse.at(0, 2),
                                       inverse.at(1, 0), inverse.at(1, 1), inverse.at(1, 2),
                                       inverse.at(2, 0), inverse.at(2, 1), inverse.at(2, 2)};
        glUniformMatrix3fv(surfaceUniforms_.normalMatrix, 1, GL_FALSE, normalMatrix);
        setMaterial(surfaceUniforms_, mat);
        const GlMesh& mesh = meshes_.get(*mr);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        if (transparent) glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // This comes before the uniforms are set, since they go to the program in use. The callback
    // then sends each body's material to the same program.
    const SurfaceUniforms& skinned = bodies_.useSurfaces();
    setSceneUniforms(skinned, camera, viewProj, time, lit, count);
    bodies_.drawSurfaces(renderers(), camera, poses_,
                         [this, &skinned](const Material* mat) { setMaterial(skinned, mat); });
}

// Gathers the particles of all visible systems into one buffer and draws them in a single call as
// points. The height is that of the camera's viewport, not the window's, so sizes fit a camera
// that covers only part of it.
void GlRender::drawParticles(const Camera& camera, const Matrix4x4& viewProj, int height) {
    std::vector<float> data;
    for (ParticleSystem* system : particleSystems()) {
        if (!camera.cullingMask.contains(system->gameObject().layer())) continue;
        Color c = system->material ? system->startColor * system->material->color : system->startColor;
        for (const auto& p : system->particles()) {
            // Alpha falls evenly with age: at 1.5 of 2 seconds a quarter is left. The lower limit
            // on the lifetime avoids a division by 0.
            float fade = 1.0f - p.age / std::max(p.lifetime, 1e-3f);
            data.insert(data.end(), {p.position.x, p.position.y, p.position.z, system->startSize, c.r, c.g,
                                     c.b, c.a * fade});
        }
    }
    if (data.empty()) return;
    particles_->use();
    glUniformMatrix4fv(particleUniforms_.viewProj, 1, GL_FALSE, viewProj.m.data());
    // Pixels covered by one unit at distance 1: a height of 720 and a field of view of 90 degrees
    // give 720 / (2 x 1) = 360.
    float pixelsPerUnit =
        static_cast<float>(height) / (2.0f * std::tan(camera.drawnFieldOfView() * 0.5f * mathf::kDeg2Rad));
    glUniform1f(particleUniforms_.pixelsPerUnit, pixelsPerUnit);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are hidden by surfaces but write no depth, so they do not cut holes in each other.
    // The mask must come back on, because glClear obeys it and the next depth clear would do
    // nothing.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(data.size() / 8));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Runs the camera's effects in one full-screen pass and returns whether it drew, which tells draw
// to swap pictures. It covers the whole picture, not just the camera's rectangle, so it also
// changes what earlier cameras drew.
bool GlRender::applyEffects(const Camera& camera, int width, int height, float time) {
    EffectSettings s = gatherEffects(camera.gameObject());
    if (!s.any) return false;
    // A texture cannot be sampled reliably while it is being drawn to, hence the second picture.
    const Target& source = targets_[static_cast<std::size_t>(current_)];
    const Target& dest = targets_[static_cast<std::size_t>(1 - current_)];
    glBindFramebuffer(GL_FRAMEBUFFER, dest.fbo);
    glViewport(0, 0, width, height);
    // The full-screen triangle must not be tested against the scene's depth, which is still in the
    // shared buffer. drawSurfaces turns the test on again for the next camera.
    glDisable(GL_DEPTH_TEST);
    effects_->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, history_.color);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(effectUniforms_.scene, 0);
    glUniform1i(effectUniforms_.history, 1);
    glUniform2f(effectUniforms_.texel, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glUniform1f(effectUniforms_.time, time);
    glUniform1f(effectUniforms_.blur, s.blur);
    glUniform1f(effectUniforms_.blood, s.blood);
    setColor3(effectUniforms_.bloodTint, s.bloodTint);
    glUniform1f(effectUniforms_.bloodDistortion, s.bloodDistortion);
    glUniform2f(effectUniforms_.fishEye, s.fishEye.x, s.fishEye.y);
    glUniform1f(effectUniforms_.glitch, s.glitch);
    glUniform2f(effectUniforms_.glitchShape, s.glitchShape.x, s.glitchShape.y);
    glUniform1f(effectUniforms_.grade, s.grade);
    setColor3(effectUniforms_.gradeTint, s.gradeTint);
    glUniform2f(effectUniforms_.gradeShape, s.gradeShape.x, s.gradeShape.y);
    glUniform1f(effectUniforms_.motion, s.motion);
    glUniform1f(effectUniforms_.tiltBlur, s.tiltBlur);
    glUniform1f(effectUniforms_.tiltFocus, s.tiltFocus);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Keeps the finished picture, earlier blur included, for the next pass to mix in, so trails
    // fade over several frames. Without motion blur the history stays as it was.
    if (s.motion > 0.0f) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, dest.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, history_.fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    return true;
}

}  // namespace skraal::engine
