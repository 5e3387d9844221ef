#pragma once
// Draws one of the generated primitive meshes, of unit size, or a generated shape (`sharedMesh`, which
// wins when set), scaled by the object's transform.
#include <string_view>

#include "platform/Enum.h"
#include "platform/render/Renderer.h"

namespace platform {

class Mesh;

// Unit-sized, centred on the object: box 1 x 1 x 1, sphere diameter 1, capsule and cylinder 1 wide and
// 2 high along y, plane 10 x 10 in x and z facing up, quad 1 x 1 in x and y facing -z.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct EnumNames<PrimitiveMesh> {
    static constexpr std::string_view names[] = {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
};

class MeshRenderer : public Renderer {
  public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    // Shared like materials: every renderer naming the same id draws the same vertices.
    Mesh* sharedMesh = nullptr;

    Vector3 boundsMin() const override;
    Vector3 boundsMax() const override;
};

}  // namespace platform
