#pragma once
// Vertex data of the generated primitive meshes, in the sizes MeshRenderer documents.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/render/MeshRenderer.h"

namespace skraal::engine {

struct MeshVertex {
    platform::Vector3 position;
    platform::Vector3 normal;
    platform::Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Triangles; drawn from both sides.
    std::vector<std::uint32_t> indices;
};

MeshData buildPrimitive(platform::PrimitiveMesh mesh);

}  // namespace skraal::engine
