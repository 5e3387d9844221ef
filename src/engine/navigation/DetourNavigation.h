#pragma once
// The navigation service on Detour: the mesh of the running scene (baked with Recast when a scene
// loads, or read from the cache), its queries, and the agents walking it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshCache.h"
#include "platform/Navigation.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace skraal::engine {

class AgentSteering;
class WalkableGeometry;

// Where the current mesh came from.
enum class NavMeshSource { None, Baked, Cache, Shipped };

// Why a walk could not be planned, or why an agent stands still: None when nothing is wrong.
enum class PlanFailure { None, NoMesh, StartOffMesh, EndOffMesh, SearchFailed };
std::string_view describe(PlanFailure failure);

class DetourNavigation final : public platform::Navigation {
  public:
    // Polygon references of the mesh (Detour's 32-bit dtPolyRef).
    using PolyRef = unsigned int;
    struct Corridor {
        platform::NavMeshPathStatus status = platform::NavMeshPathStatus::PathInvalid;
        const PolyRef* polys = nullptr;
        int count = 0;
        platform::Vector3 end{};
        PlanFailure failure = PlanFailure::NoMesh;
    };

    // Caches bakes in cacheDirectory unless it is empty. shippedDirectory (read only, may be empty) holds
    // the meshes baked when the game was built, by the same content hash; they are looked up first.
    DetourNavigation(platform::World& world, std::string cacheDirectory, NavMeshBakeSettings settings = {},
                     std::string shippedDirectory = {});
    ~DetourNavigation() override;

    bool samplePosition(platform::Vector3 source, platform::NavMeshHit& hit, float maxDistance) override;
    bool calculatePath(platform::Vector3 from, platform::Vector3 to, platform::NavMeshPath& path) override;

    // The agents' side, keyed by handles that are the addresses of their steerings.
    platform::AgentHandle createAgent(platform::NavMeshAgent& agent) override;
    void destroyAgent(platform::AgentHandle agent) override;
    void setAgentDestination(platform::AgentHandle agent, platform::Vector3 target) override;
    void resetAgentPath(platform::AgentHandle agent) override;
    bool warpAgent(platform::AgentHandle agent, platform::Vector3 position) override;
    void setAgentVelocity(platform::AgentHandle agent, platform::Vector3 velocity) override;
    platform::NavMeshAgentState agentState(platform::AgentHandle agent) const override;

    // The mesh of the world's walkable geometry, from the cache when it holds this geometry.
    void rebuild();
    // Moves every agent by one frame.
    void update(float deltaSeconds);
    NavMeshSource meshSource() const { return source_; }
    const NavMeshCache& cache() const { return cache_; }
    // Why the agent last could not be placed on the mesh or plan its walk; None while it can.
    PlanFailure stallOf(const platform::NavMeshAgent& agent) const;
    // Null without walkable geometry.
    const dtNavMesh* mesh() const { return mesh_.get(); }

    // For the agents: queries on the current mesh (null without one).
    dtNavMeshQuery* query() { return query_.get(); }
    const dtQueryFilter& filter() const { return *filter_; }
    // The polygon under (or nearest to) a point near the mesh, 0 when there is none.
    PolyRef nearestPoly(platform::Vector3 point, platform::Vector3& onMesh);
    // The polygons from a start polygon towards the mesh point nearest to destination; valid until the
    // next plan.
    Corridor planCorridor(PolyRef startRef, platform::Vector3 start, platform::Vector3 destination);

  private:
    static AgentSteering& steeringOf(platform::AgentHandle agent) {
        return *reinterpret_cast<AgentSteering*>(agent.value());
    }
    struct DetourDeleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };
    // Why Detour could not take the tile, or nothing when the mesh is now this tile.
    std::optional<std::string> use(const std::vector<unsigned char>& data);
    std::vector<unsigned char> bake(const WalkableGeometry& geometry);
    // The mesh from the data directory's cache, else a fresh bake that is then cached.
    void useCachedOrBake(const WalkableGeometry& geometry, std::uint64_t key);
    // Takes the shipped mesh of this geometry when there is a usable one; says why one is refused.
    bool useShipped(std::uint64_t key);

    platform::World& world_;
    NavMeshCache cache_;
    NavMeshCache shipped_;
    NavMeshBakeSettings settings_;
    NavMeshSource source_ = NavMeshSource::None;
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<PolyRef> planBuffer_;
    std::vector<std::unique_ptr<AgentSteering>> agents_;
};

}  // namespace skraal::engine
