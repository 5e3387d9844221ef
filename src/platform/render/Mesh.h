#pragma once
// A generated shape drawn by a MeshRenderer: trees, rocks, the boat's hull, the roofs, the truck, the
// sea (bodies that bend are SkinnedMesh). Described in content and built on first use, the same vertices on
// every run for the same fields:
//   content/assets/PineTree.json: {"class": "Mesh", "shape": "PineTree", "seed": 3, "size": [3, 7, 3]}
// `size` is the shape's full extent in x, y and z. Shapes that take a box's place (rock, hull, roof, truck)
// are centred on their origin like the unit box; trees stand on y = 0; the sea lies in y = 0 and `size.x`
// is its diameter.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/Enum.h"
#include "platform/Math.h"

namespace platform {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    // Multiplies the material's colour: one mesh can be bark below and needles above.
    Color color = Color::white();
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Triangles, three indices each; drawn from both sides.
    std::vector<std::uint32_t> indices;
};

enum class MeshShape { PineTree, LeafTree, Rock, Hull, Sea, Roof, Truck };

template <>
struct EnumNames<MeshShape> {
    static constexpr std::string_view names[] = {"PineTree", "LeafTree", "Rock", "Hull",
                                                 "Sea",      "Roof",     "Truck"};
};

class Mesh : public Asset {
  public:
    MeshShape shape = MeshShape::Rock;
    int seed = 0;
    Vector3 size{1, 1, 1};
    // Rings, segments or cells: more is rounder and costs more vertices.
    int detail = 12;
    // Added to every generated vertex: a roof on a thin slab's place rises from the slab's underside.
    Vector3 offset{};

    const MeshData& data() const;
    // The box around the vertices, in the mesh's own space.
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // Unique in the run to these vertices: replacing them, or another mesh made where this one was,
    // never shows a GPU copy of others.
    std::uint64_t version() const { return version_; }
    // A mesh made at run time (the terrain's): replaces the vertices.
    void setData(MeshData data);

  private:
    void build() const;
    mutable MeshData data_;
    mutable Vector3 min_{}, max_{};
    mutable bool built_ = false;
    std::uint64_t version_ = nextVersion();
    static std::uint64_t nextVersion();
};

}  // namespace platform
