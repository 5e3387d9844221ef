#pragma once
// Vertex data of the generated primitive meshes, in the sizes MeshRenderer documents.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace skraal::engine {

using platform::MeshData;
using platform::MeshVertex;

MeshData buildPrimitive(platform::PrimitiveMesh mesh);

}  // namespace skraal::engine
