#pragma once
// The island's ground: a height map generated from noise round an island of the given radii, sloping to
// a sea bed below the sea, with sand along the shore blending into grass, rock on steep slopes. Where the
// level has flat ground of its own (its floor boxes) the terrain lies exactly on it (`flats`), blending
// into the hills beyond over `flatMargin`. A MeshCollider on the same object is filled with the ground
// outside the flats, so what is drawn is what is walked on. Drawn like a mesh, with its material.
#include <vector>

#include "platform/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

// An area of the ground (x and z in the terrain's space: x, y of the rect are the least x and z) held
// at one height.
struct TerrainFlat {
    Rect area;
    float height = 0;
};

class Terrain final : public MeshRenderer {
  public:
    int seed = 0;
    // Full extent in x and z of the generated ground, centred on the object.
    Vector2 extent{240, 240};
    // Grid spacing in world units; flats' edges on whole multiples of it match the ground exactly.
    float cellSize = 1.0f;
    Vector2 islandCenter{0, 0};
    // Where the coast lies, before noise moves it about.
    Vector2 islandRadii{90, 90};
    float seaLevel = -0.6f;
    // The tallest hills above the beach, and how deep the sea bed falls.
    float hillHeight = 10.0f;
    float seaDepth = 6.0f;
    // How far inland from the coast sand turns into grass.
    float sandWidth = 14.0f;
    std::vector<TerrainFlat> flats;
    float flatMargin = 14.0f;
    Color grassColor{0.22f, 0.3f, 0.17f, 1};
    Color sandColor{0.55f, 0.5f, 0.4f, 1};
    Color rockColor{0.36f, 0.35f, 0.34f, 1};

    // The height of the drawn ground at (x, z) in the terrain's space (its triangles, interpolated).
    float heightAt(float x, float z) const;
    // The generated height function the grid samples.
    float shapeHeight(float x, float z) const;
    // True where the ground lies in a flat (the level's own floor takes the collisions there).
    bool inFlat(float x, float z) const;

    void awake() override;

  private:
    void build();
    std::vector<unsigned char> heightSettings() const;
    std::vector<int> solidTriangles() const;
    MeshData drawnGround() const;
    int columns() const;
    int rows() const;
    float gridHeight(int column, int row) const;
    float inlandDistance(float x, float z) const;
    Mesh mesh_;
    std::vector<float> heights_;
};

}  // namespace platform
