#pragma once
// The GPU copies of meshes: the primitives, made once, and generated shapes, uploaded on first use and
// again when their vertices change.
#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace skraal::engine {

struct GlMesh {
    unsigned int vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    std::uint64_t version = 0;
};

// Fills a mesh's vertex array (position, normal, uv and colour at locations 0 to 3) and index buffer,
// making them on first use; release frees them.
void uploadMesh(GlMesh& m, const platform::MeshData& data);
void releaseMesh(GlMesh& m);

class GlMeshCache {
  public:
    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // What a mesh renderer draws: its shape when it has one, else its primitive.
    const GlMesh& get(const platform::MeshRenderer& renderer);
    const GlMesh& primitive(platform::PrimitiveMesh mesh) const;

  private:
    std::array<GlMesh, 6> primitives_{};
    std::unordered_map<const platform::Mesh*, GlMesh> shapes_;
};

}  // namespace skraal::engine
