/*
 * Draws skinned bodies by moving their vertices with bone matrices in the vertex shader, once for
 * the picture and once for depth from a light. Both passes choose renderers by a sphere around
 * their bounds, then share draw(), which computes the bone matrices, uploads them to the program
 * in use and draws the cached mesh. For the picture, useSurfaces() comes first, then the caller's
 * scene uniforms, then drawSurfaces(), which does not select the program itself. drawDepth()
 * selects its own program.
 */
#include "engine/render/GlSkinnedBodies.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/render/GlProgram.h"
#include "engine/render/InterpolatedPoses.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinningShader.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace skraal::engine {

using namespace platform;

// The result is as long as the shorter of the two lists: 30 bind poses with 28 bones give 28
// matrices. Order matters in the product: the bind pose acts first, taking a rest vertex into the
// bone's space, and the bone's pose then takes it into the world.
std::vector<Matrix4x4> skinMatrices(const SkinnedMeshRenderer& renderer, const InterpolatedPoses& poses) {
    const std::vector<Matrix4x4>& bind = renderer.sharedMesh->bindPoses();
    std::vector<Matrix4x4> out;
    out.reserve(bind.size());
    const auto& bones = renderer.boneObjects();
    for (std::size_t i = 0; i < bind.size() && i < bones.size(); ++i)
        out.push_back(poses.localToWorld(bones[i]->transform()) * bind[i]);
    return out;
}

// The uniform locations are read from the programs, so surface_ and depth_ must stay declared
// before them in the class: members are built in declaration order.
GlSkinnedBodies::GlSkinnedBodies()
    : surface_(std::make_unique<GlProgram>(
          shaders::joined({shaders::kSkinning, shaders::kWaves, shaders::kSurfaceVertex}).c_str(),
          shaders::joined({shaders::kSkyLight, shaders::kSurfaceFragment}).c_str())),
      depth_(std::make_unique<GlProgram>(shaders::joined({shaders::kSkinning, shaders::kDepthVertex}).c_str(),
                                         shaders::joined({shaders::kDepthFragment}).c_str())),
      surfaceUniforms_(*surface_),
      depthUniforms_(*depth_),
      surfaceBones_(surface_->uniform("uBones")),
      depthBones_(depth_->uniform("uBones")) {}

// Deletes GL objects, so the GL context must still be current here.
GlSkinnedBodies::~GlSkinnedBodies() {
    for (auto& [mesh, b] : bodies_) {
        releaseMesh(b.mesh);
        glDeleteBuffers(1, &b.weights);
    }
}

// Uploads a mesh the first time it is asked for and returns the stored copy after that. The
// returned reference stays good when later meshes are added, since an unordered_map does not move
// its elements.
const GlSkinnedBodies::Body& GlSkinnedBodies::body(const SkinnedMesh& mesh) {
    auto found = bodies_.find(&mesh);
    if (found != bodies_.end()) return found->second;
    Body& b = bodies_[&mesh];
    const SkinnedMeshData& data = mesh.data();
    uploadMesh(b.mesh, data.mesh);
    // Bone indices and weights side by side per vertex, as floats.
    std::vector<float> packed;
    packed.reserve(data.weights.size() * 8);
    for (const BoneWeights& w : data.weights) {
        for (std::uint8_t bone : w.bones) packed.push_back(static_cast<float>(bone));
        for (float weight : w.weights) packed.push_back(weight);
    }
    // The weights are added to the mesh's own vertex array, so binding that one array in draw()
    // brings in both buffers.
    glBindVertexArray(b.mesh.vao);
    glGenBuffers(1, &b.weights);
    glBindBuffer(GL_ARRAY_BUFFER, b.weights);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(float)), packed.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kBoneAttribute);
    // Each vertex takes 8 floats, 32 bytes: four bone indices, then four weights from byte 16.
    // Vertex 2 thus starts at byte 64 and its weights at byte 80. Each pointer call records the
    // buffer bound at that moment, so the weights buffer must be bound first.
    glVertexAttribPointer(shaders::kBoneAttribute, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glEnableVertexAttribArray(shaders::kWeightAttribute);
    glVertexAttribPointer(shaders::kWeightAttribute, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return b;
}

const SurfaceUniforms& GlSkinnedBodies::useSurfaces() {
    surface_->use();
    return surfaceUniforms_;
}

// Expects the program that owns bonesLocation to be in use, and at least one bone matrix, as the
// first one's address is passed on. Matrices past kMaxBones are not uploaded.
void GlSkinnedBodies::draw(const SkinnedMeshRenderer& renderer, int bonesLocation,
                           const InterpolatedPoses& poses) {
    const std::vector<Matrix4x4> skin = skinMatrices(renderer, poses);
    const auto count = static_cast<GLsizei>(std::min<std::size_t>(skin.size(), shaders::kMaxBones));
    // Matrix4x4 holds its 16 floats in columns, as GL reads them.
    static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));
    glUniformMatrix4fv(bonesLocation, count, GL_FALSE, skin.front().m.data());
    const Body& b = body(*renderer.sharedMesh);
    // Bound only after body(), which leaves no vertex array bound when it has just uploaded a
    // mesh.
    glBindVertexArray(b.mesh.vao);
    glDrawElements(GL_TRIANGLES, b.mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlSkinnedBodies::drawSurfaces(const std::vector<Renderer*>& renderers, const Camera& camera,
                                   const InterpolatedPoses& poses,
                                   const std::function<void(const Material*)>& setMaterial) {
    const Vector3 eye = poses.position(camera.transform());
    // The bones place the body in the world; whatever else of the surface program reads the model
    // matrices reads the identity.
    const Matrix4x4 identity = Matrix4x4::identity();
    const float normalMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix4fv(surfaceUniforms_.model, 1, GL_FALSE, identity.m.data());
    glUniformMatrix3fv(surfaceUniforms_.normalMatrix, 1, GL_FALSE, normalMatrix);
    for (Renderer* r : renderers) {
        auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r);
        if (!skinned || !skinned->ready() || !camera.cullingMask.contains(r->gameObject().layer())) continue;
        const Vector3 lo = skinned->boundsMin(), hi = skinned->boundsMax();
        const float radius = (hi - lo).magnitude() * 0.5f;
        // Distance is measured to the near side of the sphere, so a large body stays until all of
        // it is too far. With a box diagonal of 6 the radius is 3, and a centre 12 away counts as
        // 9.
        if (Vector3::distance((lo + hi) * 0.5f, eye) - radius > camera.cullDistance(r->gameObject().layer()))
            continue;
        setMaterial(skinned->material);
        draw(*skinned, surfaceBones_, poses);
    }
    glBindVertexArray(0);
}

// Neither the camera's layers nor its cull distances are asked here, so a body the camera leaves
// out can still be drawn into the depth map.
void GlSkinnedBodies::drawDepth(const std::vector<Renderer*>& renderers, const Matrix4x4& viewProj,
                                Vector3 centre, float reach, const InterpolatedPoses& poses) {
    bool used = false;
    for (Renderer* r : renderers) {
        auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r);
        if (!skinned || !skinned->ready()) continue;
        const Vector3 lo = skinned->boundsMin(), hi = skinned->boundsMax();
        if (Vector3::distance((lo + hi) * 0.5f, centre) - (hi - lo).magnitude() * 0.5f > reach) continue;
        // The program is switched only once a body is in reach; with none, the caller's program
        // stays in use.
        if (!used) {
            depth_->use();
            glUniformMatrix4fv(depthUniforms_.viewProj, 1, GL_FALSE, viewProj.m.data());
            used = true;
        }
        draw(*skinned, depthBones_, poses);
    }
    glBindVertexArray(0);
}

}  // namespace skraal::engine
