#pragma once
// Level geometry as a triangle mesh in the object's local space: vertices and, three per triangle,
// indices into them. Scenery and kinematic bodies only; a dynamic body ignores it.
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider final : public Collider {
  public:
    std::vector<Vector3> vertices() const { return vertices_; }
    std::vector<int> triangles() const { return triangles_; }
    void setVertices(std::vector<Vector3> vertices);
    void setTriangles(std::vector<int> triangles);
    void setMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

  private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace platform
