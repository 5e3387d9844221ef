/*
 * Turns walkable triangles into one packed Detour tile. The settings become a checked voxel
 * configuration, the triangles are rasterized into a heightfield and filtered, and the open space
 * is eroded, split into regions, outlined and cut into polygons with height detail. Each stage
 * reads what earlier ones produced, so their order is fixed. A failure at any checked stage
 * returns an empty vector with the reason in error.
 */
#include "engine/navigation/NavMeshBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/navigation/NavMeshBakeConfig.h"
#include "engine/navigation/NavMeshPolyFlags.h"
#include "engine/navigation/WalkableGeometry.h"

namespace skraal::engine {

namespace {

// Recast's intermediate products, freed with their own allocators.
struct RecastDeleter {
    // Recast allocates these with its own functions, so each type needs its matching free; the
    // overloads let one deleter serve them all.
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

}  // namespace

std::vector<unsigned char> NavMeshBaker::bake(const WalkableGeometry& geometry, std::string& error) const {
    const float* verts = geometry.vertices().data();
    const int vertCount = static_cast<int>(geometry.vertices().size() / 3);
    const int* tris = geometry.triangles().data();
    const int triCount = static_cast<int>(geometry.walkable().size());

    rcConfig cfg;
    // Must pass before the grid is created, since the grid's size and the limits of all later
    // stages come from cfg.
    if (auto fault = configureBake(geometry, settings_, cfg)) {
        error = *fault;
        return {};
    }

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the voxel grid";
        return {};
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tris, triCount, areas.data());
    // Marking goes by slope alone, so triangles the geometry calls unwalkable are reset after it.
    // They are still rasterized, and so still block the space they fill.
    for (int i = 0; i < triCount; ++i)
        if (!geometry.walkable()[static_cast<std::size_t>(i)])
            areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    rcRasterizeTriangles(&ctx, verts, vertCount, tris, areas.data(), triCount, *solid, cfg.walkableClimb);
    // This filter makes low obstacles walkable, while the next two take walkable spans away. Run
    // after them, it could bring back spans at ledges that they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // The chain stops at the first failure. Erosion comes before the regions so that the mesh edge
    // keeps the agent's radius away from walls, and the regions grow from the distance field.
    bool built =
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) &&
        rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
    if (!built) {
        error = "the mesh builder failed (the walkable geometry is too large for one mesh)";
        return {};
    }
    if (mesh->npolys == 0) {
        error = "no surface is walkable for the agent size";
        return {};
    }
    // Polygons store 16-bit vertex indices and 0xffff marks an unused slot, so 65534 vertices pass
    // and 65535 do not.
    if (mesh->nverts >= 0xffff) {
        error = "the walkable geometry is too large for one mesh";
        return {};
    }
    // Recast leaves the flags for the caller to fill. A polygon left at 0 would match no include
    // flag, and queries would skip it.
    for (int i = 0; i < mesh->npolys; ++i)
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkablePolyFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These are in world units, unlike their namesakes in cfg: the default height is 2.0 here but
    // 20 voxels of 0.1 there.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.maxClimb;
    std::memcpy(params.bmin, mesh->bmin, sizeof params.bmin);
    std::memcpy(params.bmax, mesh->bmax, sizeof params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the mesh could not be packed";
        return {};
    }
    // Detour allocated the buffer, so it is copied out and released with dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace skraal::engine
