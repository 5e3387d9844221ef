#include "platform/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/render/Noise.h"
#include "engine/render/RenderService.h"
#include "engine/render/TerrainHeights.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/MeshCollider.h"

SKRAAL_CLASS_AS(platform::TerrainFlat, "TerrainFlat") {
    c.field("area", &platform::TerrainFlat::area);
    c.field("height", &platform::TerrainFlat::height);
}

SKRAAL_CLASS_AS(platform::Terrain, "Terrain") {
    using platform::Terrain;
    c.base<platform::MeshRenderer>();
    c.field("seed", &Terrain::seed);
    c.field("extent", &Terrain::extent);
    c.field("cellSize", &Terrain::cellSize);
    c.field("islandCenter", &Terrain::islandCenter);
    c.field("islandRadii", &Terrain::islandRadii);
    c.field("seaLevel", &Terrain::seaLevel);
    c.field("hillHeight", &Terrain::hillHeight);
    c.field("seaDepth", &Terrain::seaDepth);
    c.field("sandWidth", &Terrain::sandWidth);
    c.field("flats", &Terrain::flats);
    c.field("flatMargin", &Terrain::flatMargin);
    c.field("grassColor", &Terrain::grassColor);
    c.field("sandColor", &Terrain::sandColor);
    c.field("rockColor", &Terrain::rockColor);
}

namespace platform {

namespace noise = skraal::engine::noise;

namespace {

float smoothstep(float edge0, float edge1, float x) {
    float t = mathf::clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// How far v lies outside [low, low + size] along one axis; 0 inside.
float beyond(float low, float size, float v) {
    return std::max({low - v, 0.0f, v - (low + size)});
}

// How far (x, z) lies outside the rectangle; 0 inside.
float outside(const Rect& r, float x, float z) {
    float dx = beyond(r.x, r.width, x);
    float dz = beyond(r.y, r.height, z);
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

int Terrain::columns() const {
    return std::max(1, static_cast<int>(std::lround(extent.x / cellSize)));
}
int Terrain::rows() const {
    return std::max(1, static_cast<int>(std::lround(extent.y / cellSize)));
}

bool Terrain::inFlat(float x, float z) const {
    return std::any_of(flats.begin(), flats.end(),
                       [x, z](const TerrainFlat& f) { return outside(f.area, x, z) <= 0; });
}

// About how many metres inland from a coast that wanders with the noise (negative out at sea).
float Terrain::inlandDistance(float x, float z) const {
    float dx = (x - islandCenter.x) / std::max(islandRadii.x, 1.0f);
    float dz = (z - islandCenter.y) / std::max(islandRadii.y, 1.0f);
    return (1.0f - std::sqrt(dx * dx + dz * dz)) * std::min(islandRadii.x, islandRadii.y) +
           noise::fractal(x * 0.02f, z * 0.02f, static_cast<std::uint32_t>(seed), 3) * 8.0f;
}

float Terrain::shapeHeight(float x, float z) const {
    // Inside the flats the highest floor is the ground (most of a level's grid: no noise is needed
    // there); round them the ground eases into the hills, towards the heights of the flats near it.
    float highest = -std::numeric_limits<float>::infinity(), weights = 0, pull = 0, sum = 0;
    for (const TerrainFlat& f : flats) {
        float away = outside(f.area, x, z);
        if (away <= 0) highest = std::max(highest, f.height);
        float w = 1.0f - smoothstep(0.0f, flatMargin, away);
        weights += w;
        sum += w * f.height;
        pull = std::max(pull, w);
    }
    if (highest > -std::numeric_limits<float>::infinity()) return highest;
    const auto s = static_cast<std::uint32_t>(seed);
    float inland = inlandDistance(x, z);
    // The beach rises to the level of the sand within a few metres; the sea bed falls away offshore.
    float ground = inland >= 0 ? std::min(inland, 10.0f) * 0.06f : std::max(inland * 0.15f, -seaDepth);
    // Hills inland, ridged noise so they have crests.
    float ridges = 1.0f - std::abs(noise::fractal(x * 0.012f, z * 0.012f, s + 11u, 4));
    float hills =
        (0.35f * ridges * ridges + 0.65f * (noise::fractal(x * 0.02f, z * 0.02f, s + 23u, 4) * 0.5f + 0.5f));
    const float reach = std::min(islandRadii.x, islandRadii.y);
    float natural = seaLevel + ground + hills * hillHeight * smoothstep(0.07f * reach, 0.45f * reach, inland);
    return weights > 0 ? mathf::lerp(natural, sum / weights, pull) : natural;
}

float Terrain::gridHeight(int column, int row) const {
    column = std::clamp(column, 0, columns());
    row = std::clamp(row, 0, rows());
    return heights_[static_cast<std::size_t>(row * (columns() + 1) + column)];
}

float Terrain::heightAt(float x, float z) const {
    if (heights_.empty()) return shapeHeight(x, z);
    float gx = (x + extent.x * 0.5f) / cellSize, gz = (z + extent.y * 0.5f) / cellSize;
    int i = std::clamp(static_cast<int>(std::floor(gx)), 0, columns() - 1);
    int j = std::clamp(static_cast<int>(std::floor(gz)), 0, rows() - 1);
    float fx = mathf::clamp01(gx - static_cast<float>(i)), fz = mathf::clamp01(gz - static_cast<float>(j));
    float a = gridHeight(i, j), b = gridHeight(i + 1, j), c = gridHeight(i, j + 1),
          d = gridHeight(i + 1, j + 1);
    // Each cell is split along its b-c diagonal, as the triangles are.
    if (fx + fz <= 1.0f) return a + (b - a) * fx + (c - a) * fz;
    return d + (c - d) * (1.0f - fx) + (b - d) * (1.0f - fz);
}

void Terrain::build() {
    const int cols = columns(), rowCount = rows();
    const float x0 = -extent.x * 0.5f, z0 = -extent.y * 0.5f;
    const skraal::engine::TerrainHeights::Grid grid{cols, rowCount};
    const auto heightAt = [&](int i, int j) {
        return shapeHeight(x0 + static_cast<float>(i) * cellSize, z0 + static_cast<float>(j) * cellSize);
    };
    const auto workOut = [&] {
        std::vector<float> heights(grid.points());
        const auto fillRows = [&](int first, int end) {
            for (int j = first; j < end; ++j)
                for (int i = 0; i <= cols; ++i)
                    heights[static_cast<std::size_t>(j * (cols + 1) + i)] = heightAt(i, j);
        };
        // Each height depends on its place alone, so the rows are shared out among a few threads: the same
        // heights however many there are.
        const int points = rowCount + 1;
        const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
        std::vector<std::jthread> helpers;
        for (int w = 1; w < workers; ++w) {
            const int first = points * w / workers, end = points * (w + 1) / workers;
            try {
                helpers.emplace_back(fillRows, first, end);
            } catch (const std::system_error&) {
                fillRows(first, end);
            }
        }
        fillRows(0, points / workers);
        helpers.clear();
        return heights;
    };
    // The drawing services keep worked-out grids; without one (a world that draws nothing) they are
    // worked out every time.
    if (const auto* service = dynamic_cast<const skraal::engine::RenderService*>(world().services().render))
        heights_ = service->terrainHeights().heightsFor(
            skraal::engine::TerrainHeights::keyOf(grid, heightSettings()), grid, heightAt, workOut);
    else
        heights_ = workOut();
    if (auto* collider = getComponent<MeshCollider>()) {
        std::vector<Vector3> points;
        points.reserve(heights_.size());
        for (int j = 0; j <= rowCount; ++j)
            for (int i = 0; i <= cols; ++i)
                points.push_back({x0 + static_cast<float>(i) * cellSize,
                                  heights_[static_cast<std::size_t>(j * (cols + 1) + i)],
                                  z0 + static_cast<float>(j) * cellSize});
        collider->setMesh(std::move(points), solidTriangles());
    }
    // Normals and colours only matter where the ground is drawn: a headless run never makes them.
    mesh_.setMaker([this] { return drawnGround(); });
    sharedMesh = &mesh_;
}

// Every setting the heights depend on, as bytes: the key they are kept by.
std::vector<unsigned char> Terrain::heightSettings() const {
    std::vector<float> values{extent.x,       extent.y,      cellSize,      islandCenter.x,
                              islandCenter.y, islandRadii.x, islandRadii.y, seaLevel,
                              hillHeight,     seaDepth,      flatMargin};
    for (const TerrainFlat& f : flats)
        values.insert(values.end(), {f.area.x, f.area.y, f.area.width, f.area.height, f.height});
    std::vector<unsigned char> bytes(sizeof seed + values.size() * sizeof(float));
    std::memcpy(bytes.data(), &seed, sizeof seed);
    std::memcpy(bytes.data() + sizeof seed, values.data(), values.size() * sizeof(float));
    return bytes;
}

// The triangles of the grid outside the flats: the level's floor takes the collisions inside them.
std::vector<int> Terrain::solidTriangles() const {
    const int cols = columns(), rowCount = rows();
    const float x0 = -extent.x * 0.5f, z0 = -extent.y * 0.5f, half = cellSize * 0.5f;
    // A cell is covered when its low corner, its high corner and its middle lie in a flat (inFlat). How
    // far each of those lies outside each flat is worked out per column and per row, as outside() does,
    // rather than again for every cell.
    constexpr std::size_t kPoints = 3;
    const std::size_t count = flats.size();
    const auto offsets = [&](int cells, float start, bool across) {
        std::vector<float> out(static_cast<std::size_t>(cells) * count * kPoints);
        for (int i = 0; i < cells; ++i) {
            const float middle = start + (static_cast<float>(i) + 0.5f) * cellSize;
            const float at[kPoints] = {middle - half, middle + half, middle};
            for (std::size_t f = 0; f < count; ++f) {
                const Rect& r = flats[f].area;
                for (std::size_t k = 0; k < kPoints; ++k)
                    out[(static_cast<std::size_t>(i) * count + f) * kPoints + k] =
                        across ? beyond(r.x, r.width, at[k]) : beyond(r.y, r.height, at[k]);
            }
        }
        return out;
    };
    const std::vector<float> columnOffsets = offsets(cols, x0, true),
                             rowOffsets = offsets(rowCount, z0, false);
    const auto inAFlat = [&](int i, int j, std::size_t k) {
        for (std::size_t f = 0; f < count; ++f) {
            const float dx = columnOffsets[(static_cast<std::size_t>(i) * count + f) * kPoints + k];
            const float dz = rowOffsets[(static_cast<std::size_t>(j) * count + f) * kPoints + k];
            if (std::sqrt(dx * dx + dz * dz) <= 0) return true;
        }
        return false;
    };
    std::vector<int> solid;
    solid.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rowCount) * 6);
    for (int j = 0; j < rowCount; ++j)
        for (int i = 0; i < cols; ++i) {
            if (inAFlat(i, j, 0) && inAFlat(i, j, 1) && inAFlat(i, j, 2)) continue;
            auto a = j * (cols + 1) + i, b = a + 1;
            auto c = a + cols + 1, d = c + 1;
            for (int k : {a, c, b, b, c, d}) solid.push_back(k);
        }
    return solid;
}

MeshData Terrain::drawnGround() const {
    const int cols = columns(), rowCount = rows();
    const float x0 = -extent.x * 0.5f, z0 = -extent.y * 0.5f;
    MeshData data;
    data.vertices.reserve(heights_.size());
    const auto s = static_cast<std::uint32_t>(seed);
    for (int j = 0; j <= rowCount; ++j)
        for (int i = 0; i <= cols; ++i) {
            float x = x0 + static_cast<float>(i) * cellSize, z = z0 + static_cast<float>(j) * cellSize;
            float h = gridHeight(i, j);
            Vector3 n = Vector3{(gridHeight(i - 1, j) - gridHeight(i + 1, j)) / (2.0f * cellSize), 1.0f,
                                (gridHeight(i, j - 1) - gridHeight(i, j + 1)) / (2.0f * cellSize)}
                            .normalized();
            // Sand along the coast with a ragged edge, wet and dark below the sea; rock where it is steep.
            float inland = inlandDistance(x, z);
            float edge = sandWidth + noise::fractal(x * 0.08f, z * 0.08f, s + 5u, 2) * 4.0f;
            float sand = 1.0f - smoothstep(edge - 3.0f, edge + 1.0f, inland);
            float patch = noise::fractal(x * 0.05f, z * 0.05f, s + 9u, 3);
            Color grass = Color::lerp(
                grassColor, Color{grassColor.r * 1.35f, grassColor.g * 1.1f, grassColor.b * 0.9f, 1},
                patch * 0.5f + 0.5f);
            Color ground = Color::lerp(grass, sandColor, sand);
            if (h < seaLevel)
                ground = Color::lerp(ground, sandColor * 0.6f, smoothstep(seaLevel, seaLevel - 1.5f, h));
            ground = Color::lerp(ground, rockColor, smoothstep(0.8f, 0.6f, n.y));
            ground.a = 1;
            data.vertices.push_back({{x, h, z}, n, {x, z}, ground});
        }
    for (int j = 0; j < rowCount; ++j)
        for (int i = 0; i < cols; ++i) {
            auto a = static_cast<std::uint32_t>(j * (cols + 1) + i), b = a + 1;
            auto c = a + static_cast<std::uint32_t>(cols + 1), d = c + 1;
            for (std::uint32_t k : {a, c, b, b, c, d}) data.indices.push_back(k);
        }
    return data;
}

void Terrain::awake() {
    // A grid the scene asks for that cannot be made (no spacing, or more cells than a level needs) draws
    // and collides nothing and says why.
    constexpr float kMostCells = 1024.0f;
    if (!(cellSize > 0.0f) || !(extent.x > 0.0f) || !(extent.y > 0.0f) || extent.x / cellSize > kMostCells ||
        extent.y / cellSize > kMostCells) {
        world().log().error("Terrain on " + gameObject().path() + " refused: an extent of " +
                            std::to_string(extent.x) + " x " + std::to_string(extent.y) + " in cells of " +
                            std::to_string(cellSize) + " (cells above 0, at most 1024 a side)");
        return;
    }
    build();
}

}  // namespace platform
