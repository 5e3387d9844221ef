#pragma once
// A generated shape drawn by a MeshRenderer: trees, rocks, the boat's hull, the roofs, the truck, the
// sea (bodies that bend are SkinnedMesh). Described in content and built on first use, the same vertices on
// every run for the same fields:
//   content/assets/PineTree.json: {"class": "Mesh", "shape": "PineTree", "seed": 3, "size": [3, 7, 3]}
// `size` is the shape's full extent in x, y and z. Shapes that take a box's place (rock, hull, roof, truck)
// are centred on their origin like the unit box; a wall is built at its real size in metres (`size`, the
// scale of the box it replaces) and drawn in the unit box that scale stretches back to it, so its frames
// keep their proportions; trees stand on y = 0; the sea lies in y = 0 and `size.x` is its diameter.
#include <cstdint>
#include <functional>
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
    // Along the surface where u grows, at right angles to the normal, for normal maps; the sign says
    // whether v grows along cross(normal, tangent) (+1) or against it (-1). Filled in when a mesh is built.
    Vector3 tangent{1, 0, 0};
    float tangentSign = 1.0f;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Triangles, three indices each; drawn from both sides.
    std::vector<std::uint32_t> indices;
};

// A block is a wall without openings: a plain box textured in metres.
enum class MeshShape { PineTree, LeafTree, Rock, Hull, Sea, Roof, Truck, Wall, Block };

template <>
struct EnumNames<MeshShape> {
    static constexpr std::string_view names[] = {"PineTree", "LeafTree", "Rock", "Hull", "Sea",
                                                 "Roof",     "Truck",    "Wall", "Block"};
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
    // Walls: the doorways and windows, in metres, each [left edge along the wall from its middle, bottom
    // above the wall's foot, width, height] (see engine/render/WallShape.cpp).
    std::vector<Rect> openings;

    const MeshData& data() const;
    // The box around the vertices, in the mesh's own space.
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // Unique in the run to these vertices: replacing them, or another mesh made where this one was,
    // never shows a GPU copy of others.
    std::uint64_t version() const { return version_; }
    // A mesh made at run time: replaces the vertices.
    void setData(MeshData data);
    // A mesh made at run time (the terrain's) only when first drawn: `make` gives its vertices then.
    void setMaker(std::function<MeshData()> make);

  private:
    void build() const;
    std::function<MeshData()> make_;
    mutable MeshData data_;
    mutable Vector3 min_{}, max_{};
    mutable bool built_ = false;
    std::uint64_t version_ = nextVersion();
    static std::uint64_t nextVersion();
};

}  // namespace platform
