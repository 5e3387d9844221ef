/*
 * Keeps one navigation mesh for the world, answers path queries on it and forwards agent calls to
 * their steerings. A rebuild hashes the collected geometry and tries a shipped tile under that
 * key, then a cached one, then a fresh bake; use() turns a tile into the current mesh and query
 * together. A path query snaps its points to the mesh, searches a corridor of polygons and pulls
 * it into corners. Plans share one query and one buffer, so a corridor must be used before the
 * next plan.
 */
#include "engine/navigation/DetourNavigation.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "engine/navigation/AgentSteering.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshPolyFlags.h"
#include "engine/navigation/WalkableGeometry.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace skraal::engine {

using platform::NavMeshPathStatus;
using platform::Vector3;

// planBuffer_ is handed to Detour as dtPolyRef pointers, while the header spells the type out to
// avoid Detour's includes. A Detour built with 64-bit references stops here.
static_assert(std::is_same_v<DetourNavigation::PolyRef, dtPolyRef>);

namespace {
// Sizes the plan buffer and the corner list of calculatePath. A longer corridor is cut to its
// first 512 polygons, so it does not end at the destination's polygon and counts as partial.
constexpr int kMaxPathPolys = 512;
// Node pool of one search. When it runs out, Detour returns the best corridor found so far, which
// becomes a partial path and not a failure.
constexpr int kMaxQueryNodes = 4096;
// How far from the mesh an agent, a destination or a path end may be and still count as on it.
constexpr float kSnapExtents[3] = {2.0f, 4.0f, 2.0f};
}  // namespace

void DetourNavigation::DetourDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void DetourNavigation::DetourDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

DetourNavigation::DetourNavigation(platform::World& world, std::string cacheDirectory,
                                   NavMeshBakeSettings settings, std::string shippedDirectory)
    : world_(world),
      cache_(std::move(cacheDirectory)),
      shipped_(std::move(shippedDirectory)),
      settings_(settings),
      filter_(std::make_unique<dtQueryFilter>()),
      planBuffer_(kMaxPathPolys) {
    // The baker sets this flag on walkable polygons only, and searches with this filter pass over
    // polygons without it.
    filter_->setIncludeFlags(kWalkablePolyFlag);
}

// Defined here because the header only declares AgentSteering and dtQueryFilter. Members go in
// reverse order: the steerings first, and the query before the mesh it points to.
DetourNavigation::~DetourNavigation() = default;

void DetourNavigation::rebuild() {
    const WalkableGeometry geometry = WalkableGeometry::collect(world_);
    // The query holds a pointer to the mesh, so it goes first. Without walkable geometry the
    // service stays in this state: no mesh, no query, source None.
    query_.reset();
    mesh_.reset();
    source_ = NavMeshSource::None;
    if (!geometry.empty()) {
        const std::uint64_t key = geometry.contentHash(settings_);
        if (!useShipped(key)) useCachedOrBake(geometry, key);
    }
    // Agents hear of every rebuild, even one that left no mesh, and only once the new mesh and
    // query are in place.
    for (auto& agent : agents_) agent->meshReplaced();
}

void DetourNavigation::useCachedOrBake(const WalkableGeometry& geometry, std::uint64_t key) {
    const CachedNavMesh cached = cache_.read(key);
    std::optional<std::string> unusable;
    // use() returns nothing on success, so a tile Detour takes ends the search here. Otherwise its
    // reason is kept for the warning; a missing file goes on to the bake without one.
    if (cached.state == CachedNavMesh::State::Found && !(unusable = use(cached.tile))) {
        source_ = NavMeshSource::Cache;
        return;
    }
    if (unusable)
        world_.log().warning("navigation cache " + cache_.fileFor(key) + " is unusable: " + *unusable +
                             "; baking again");
    if (cached.state == CachedNavMesh::State::Refused)
        world_.log().warning("navigation cache " + cache_.fileFor(key) + " is unreadable: " + cached.refusal +
                             "; baking again");
    std::vector<unsigned char> data = bake(geometry);
    // An empty bake has already logged its reason, so it is not offered to Detour.
    const std::optional<std::string> refused = data.empty() ? std::nullopt : use(data);
    if (refused) world_.log().error("navigation mesh not used: " + *refused);
    if (data.empty() || refused) return;
    source_ = NavMeshSource::Baked;
    // Written only after Detour has taken the tile, so a refused bake is not cached. A failed
    // write leaves the mesh in use.
    if (auto failure = cache_.write(key, data))
        world_.log().warning("navigation cache " + cache_.fileFor(key) + " not written: " + *failure +
                             "; playing on with the baked mesh");
}

bool DetourNavigation::useShipped(std::uint64_t key) {
    if (shipped_.directory().empty()) return false;
    const CachedNavMesh shipped = shipped_.read(key);
    std::optional<std::string> refusal;
    if (shipped.state == CachedNavMesh::State::Found) {
        refusal = use(shipped.tile);
        if (!refusal) {
            source_ = NavMeshSource::Shipped;
            return true;
        }
    } else if (shipped.state == CachedNavMesh::State::Refused) {
        refusal = shipped.refusal;
    }
    if (refusal)
        world_.log().warning("shipped navigation mesh " + shipped_.fileFor(key) + " is refused: " + *refusal +
                             "; using the cache or baking");
    return false;
}

std::vector<unsigned char> DetourNavigation::bake(const WalkableGeometry& geometry) {
    std::string error;
    std::vector<unsigned char> data = NavMeshBaker(settings_).bake(geometry, error);
    if (data.empty()) world_.log().error("navigation mesh not baked: " + error);
    return data;
}

// The tile has passed its checks (a cache read checks it, and the bake makes sound tiles).
std::optional<std::string> DetourNavigation::use(const std::vector<unsigned char>& tile) {
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh(dtAllocNavMesh());
    // The mesh frees its tile with dtFree, so the bytes need a copy from dtAlloc. Ownership passes
    // only when init succeeds, hence the manual free on failure.
    auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    std::memcpy(copy, tile.data(), tile.size());
    if (dtStatusFailed(mesh->init(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        return "Detour could not make a mesh of the tile";
    }
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query(dtAllocNavMeshQuery());
    if (dtStatusFailed(query->init(mesh.get(), kMaxQueryNodes)))
        return "Detour could not make a query of the mesh";
    // The members change only once both objects work, so a refused tile leaves no half-built pair.
    // Moving the owners does not move the mesh itself, so the query's pointer to it holds.
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    return std::nullopt;
}

std::string_view describe(PlanFailure failure) {
    switch (failure) {
        case PlanFailure::None:
            return "none";
        case PlanFailure::NoMesh:
            return "there is no navigation mesh";
        case PlanFailure::StartOffMesh:
            return "the start is off the mesh";
        case PlanFailure::EndOffMesh:
            return "the end is off the mesh";
        case PlanFailure::SearchFailed:
            return "the path search failed";
    }
    return "unknown";
}

PlanFailure DetourNavigation::stallOf(const platform::NavMeshAgent& agent) const {
    for (const auto& a : agents_)
        if (&a->agent() == &agent) return a->stall();
    return PlanFailure::None;
}

void DetourNavigation::update(float deltaSeconds) {
    for (auto& agent : agents_) agent->update(deltaSeconds);
}

platform::AgentHandle DetourNavigation::createAgent(platform::NavMeshAgent& agent) {
    agents_.push_back(std::make_unique<AgentSteering>(agent, *this));
    // The handle is the steering's address. The vector holds pointers, so its growth does not move
    // the steering, and the handle is valid until destroyAgent.
    return platform::AgentHandle(reinterpret_cast<std::uintptr_t>(agents_.back().get()));
}

void DetourNavigation::destroyAgent(platform::AgentHandle agent) {
    const AgentSteering* gone = &steeringOf(agent);
    std::erase_if(agents_, [gone](const auto& a) { return a.get() == gone; });
}

void DetourNavigation::setAgentDestination(platform::AgentHandle agent, Vector3 target) {
    steeringOf(agent).requestDestination(target);
}

void DetourNavigation::resetAgentPath(platform::AgentHandle agent) {
    steeringOf(agent).resetPath();
}

bool DetourNavigation::warpAgent(platform::AgentHandle agent, Vector3 position) {
    return steeringOf(agent).warp(position);
}

void DetourNavigation::setAgentVelocity(platform::AgentHandle agent, Vector3 velocity) {
    steeringOf(agent).setVelocity(velocity);
}

platform::NavMeshAgentState DetourNavigation::agentState(platform::AgentHandle agent) const {
    const AgentSteering& s = steeringOf(agent);
    platform::NavMeshAgentState state;
    state.destination = s.destination();
    state.pathPending = s.pathPending();
    state.hasPath = s.hasPath();
    state.isPathStale = s.isPathStale();
    state.pathStatus = s.pathStatus();
    state.remainingDistance = s.remainingDistance();
    state.steeringTarget = s.steeringTarget();
    state.desiredVelocity = s.desiredVelocity();
    state.velocity = s.velocity();
    state.nextPosition = s.nextPosition();
    state.isOnNavMesh = s.isOnNavMesh();
    return state;
}

DetourNavigation::PolyRef DetourNavigation::nearestPoly(Vector3 point, Vector3& onMesh) {
    if (!query_) return 0;
    dtPolyRef ref = 0;
    // Vector3 is passed as three floats starting at x. When ref stays 0, nothing lay in the snap
    // box and onMesh is not a usable point.
    query_->findNearestPoly(&point.x, kSnapExtents, filter_.get(), &ref, &onMesh.x);
    return ref;
}

DetourNavigation::Corridor DetourNavigation::planCorridor(PolyRef startRef, Vector3 start,
                                                          Vector3 destination) {
    Corridor out;
    if (!query_) return out;
    Vector3 end;
    const PolyRef endRef = nearestPoly(destination, end);
    out.failure = !startRef ? PlanFailure::StartOffMesh
                  : !endRef ? PlanFailure::EndOffMesh
                            : PlanFailure::None;
    if (out.failure != PlanFailure::None) return out;
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(),
                                             planBuffer_.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) {
        out.failure = PlanFailure::SearchFailed;
        return out;
    }
    out.polys = planBuffer_.data();
    out.count = count;
    out.end = end;
    out.status = NavMeshPathStatus::PathComplete;
    // Detour answers an unreachable end with the corridor that leads nearest to it. With count 3,
    // index 2 holds the last polygon; if that is not endRef, the path is partial.
    if (planBuffer_[static_cast<std::size_t>(count - 1)] != endRef) {
        // The end is not reachable: walk to the reachable point nearest to it.
        query_->closestPointOnPoly(planBuffer_[static_cast<std::size_t>(count - 1)], &end.x, &out.end.x,
                                   nullptr);
        out.status = NavMeshPathStatus::PathPartial;
    }
    return out;
}

bool DetourNavigation::samplePosition(Vector3 source, platform::NavMeshHit& hit, float maxDistance) {
    hit = {};
    // The negated comparison refuses NaN along with negative distances; zero is allowed.
    if (!query_ || !(maxDistance >= 0.0f)) return false;
    // With maxDistance 2 a corner of this box is about 3.46 away, which the distance check below
    // turns down.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vector3 nearest;
    query_->findNearestPoly(&source.x, extents, filter_.get(), &ref, &nearest.x);
    // The search box reaches farther than the distance along its diagonals.
    if (!ref || Vector3::distance(source, nearest) > maxDistance) return false;
    hit = {true, nearest, Vector3::distance(source, nearest)};
    return true;
}

bool DetourNavigation::calculatePath(Vector3 from, Vector3 to, platform::NavMeshPath& path) {
    path = {};
    Vector3 start;
    const PolyRef startRef = nearestPoly(from, start);
    const Corridor corridor = planCorridor(startRef, start, to);
    if (corridor.status == NavMeshPathStatus::PathInvalid) return false;
    std::vector<float> corners(static_cast<std::size_t>(kMaxPathPolys) * 3);
    int count = 0;
    // Pulls the corridor taut into its turning points, start and end included. corridor.polys
    // still points into planBuffer_, so no other plan may come in between. Each corner takes three
    // floats: corner 1 is at 3, 4 and 5.
    query_->findStraightPath(&start.x, &corridor.end.x, corridor.polys, corridor.count, corners.data(),
                             nullptr, nullptr, &count, kMaxPathPolys);
    path.status = corridor.status;
    for (int i = 0; i < count; ++i)
        path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    return true;
}

}  // namespace skraal::engine
