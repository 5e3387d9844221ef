#include "engine/navigation/NavMeshBakeConfig.h"

#include <DetourNavMesh.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/navigation/WalkableGeometry.h"

namespace skraal::engine {

namespace {

using Fault = std::optional<std::string>;

// One mesh is one grid of at most 2000 x 2000 voxel columns: a flat scene that size takes Recast about
// 250 MB and five seconds, and its vertex coordinates stay well inside the 16 bits a polygon mesh stores.
constexpr int kMaxCellsPerSide = 2000;
// Recast erodes the walkable area by the agent radius in a distance field of bytes, twice the radius.
constexpr int kMaxRadiusCells = 127;

std::string metres(float value) {
    return std::to_string(static_cast<long long>(std::lround(value))) + " m";
}

Fault settingsFault(const NavMeshBakeSettings& s) {
    const float values[] = {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight};
    for (float v : values)
        if (!std::isfinite(v)) return "the bake settings are not all finite";
    if (!(s.cellSize > 0 && s.cellHeight > 0)) return "the voxel size is not positive";
    if (!(s.maxSlope >= 0 && s.maxSlope < 90)) return "the walkable slope is not between 0 and 90 degrees";
    if (!(s.agentRadius >= 0 && s.maxClimb >= 0)) return "the agent radius or climb is negative";
    if (s.agentRadius / s.cellSize > kMaxRadiusCells) return "the agent radius is wider than 127 voxels";
    // The agent must stand at least three voxels tall, and every height must fit in a voxel column.
    if (!(s.agentHeight >= 3 * s.cellHeight)) return "the agent is shorter than three voxels";
    if (s.agentHeight / s.cellHeight > RC_SPAN_MAX_HEIGHT || s.maxClimb / s.cellHeight > RC_SPAN_MAX_HEIGHT)
        return "the agent is taller than a voxel column";
    return {};
}

}  // namespace

Fault configureBake(const WalkableGeometry& geometry, const NavMeshBakeSettings& settings, rcConfig& cfg) {
    if (Fault f = settingsFault(settings)) return f;
    if (geometry.empty()) return "there is no walkable geometry";
    cfg = {};
    rcCalcBounds(geometry.vertices().data(), static_cast<int>(geometry.vertices().size() / 3), cfg.bmin,
                 cfg.bmax);
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    const float tallness = cfg.bmax[1] - cfg.bmin[1];
    if (!std::isfinite(extent) || !std::isfinite(tallness)) return "the walkable geometry is not finite";
    // A large scene is sampled with coarser voxels, up to the agent's radius: coarser than that, the
    // agent's clearance and the gaps it walks through are lost.
    const float coarsest = std::max(settings.cellSize, settings.agentRadius);
    cfg.cs = std::max(settings.cellSize, extent / kMaxCellsPerSide);
    if (cfg.cs > coarsest)
        return "the walkable geometry spans " + metres(extent) + "; one mesh covers at most " +
               metres(coarsest * kMaxCellsPerSide);
    cfg.ch = settings.cellHeight;
    if (tallness / cfg.ch > RC_SPAN_MAX_HEIGHT)
        return "the walkable geometry is " + metres(tallness) + " tall; one mesh covers at most " +
               metres(cfg.ch * RC_SPAN_MAX_HEIGHT);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width < 1 || cfg.height < 1) return "the walkable geometry is narrower than one voxel";

    cfg.walkableSlopeAngle = settings.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    return {};
}

}  // namespace skraal::engine
