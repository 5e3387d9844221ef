/*
 * Looks for the first thing in a tile's bytes that would send Detour outside them or hand it
 * values it cannot work with, and returns it as the end of a sentence. navMeshTileFault copies the
 * header out and checks its identity, then TileCheck goes through the contents. The order carries
 * the proof: counts are known not to be negative before section offsets are used, and the total
 * size must match before an element is read. The later checks read sections without bounds tests
 * of their own because of that.
 */
#include "engine/navigation/NavMeshTileCheck.h"

#include <DetourNavMesh.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace skraal::engine {

namespace {

using Fault = std::optional<std::string>;
using std::to_string;

// Detour lays a tile out as its header, then one section per kind of element, each padded to 4 bytes.
std::uint64_t sectionSize(int count, std::size_t elementSize) {
    // Adding 3 and clearing the low two bits rounds up to a multiple of four: 3 elements of 2
    // bytes are 6, then 9, then 8. The count is widened first so that the product is taken in 64
    // bits. A negative count would wrap to a huge value, which is why counts() runs before an
    // offset is used.
    return (static_cast<std::uint64_t>(count) * elementSize + 3) & ~std::uint64_t{3};
}

// Byte offsets from the start of the tile, where a section begins at the padded end of the one
// before it. The last, end, is the size the whole tile must have.
struct Sections {
    explicit Sections(const dtMeshHeader& h)
        : verts(sectionSize(1, sizeof(dtMeshHeader))),
          polys(verts + sectionSize(h.vertCount, sizeof(float) * 3)),
          links(polys + sectionSize(h.polyCount, sizeof(dtPoly))),
          detailMeshes(links + sectionSize(h.maxLinkCount, sizeof(dtLink))),
          detailVerts(detailMeshes + sectionSize(h.detailMeshCount, sizeof(dtPolyDetail))),
          detailTris(detailVerts + sectionSize(h.detailVertCount, sizeof(float) * 3)),
          bvNodes(detailTris + sectionSize(h.detailTriCount, 4)),
          offMeshCons(bvNodes + sectionSize(h.bvNodeCount, sizeof(dtBVNode))),
          end(offMeshCons + sectionSize(h.offMeshConCount, sizeof(dtOffMeshConnection))) {}
    // Members are initialised in the order declared here, and most are computed from the one
    // before, so this order must stay that of the constructor's list.
    std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvNodes, offMeshCons, end;
};

// Far beyond any scene, and small enough that Detour's squared distances between points stay
// finite: it takes the nearest of a polygon's edges by distance and does not expect to find none.
constexpr float kMaxCoordinate = 1e9f;

// The comparison is negated so that NaN, which compares false with everything, fails along with
// infinities. At the limit two points differ by at most 2e9 on an axis, so a squared distance is
// about 1.2e19, far below the largest float.
bool inReach(const float* coordinates, int count) {
    for (int i = 0; i < count; ++i)
        if (!(std::fabs(coordinates[i]) <= kMaxCoordinate)) return false;
    return true;
}

// Keeps a view of the tile and a reference to the header, so both must outlive it.
class TileCheck {
  public:
    TileCheck(std::span<const unsigned char> tile, const dtMeshHeader& header)
        : tile_(tile), h_(header), at_(header) {}

    // Stops at the first fault, so a step may rely on what the steps before it established.
    Fault run() const {
        if (Fault f = counts()) return f;
        // The sizes must be equal: missing bytes and trailing bytes are both refused. From here on
        // an index below its section's count lies inside the tile.
        if (at_.end != tile_.size())
            return "its counts need " + to_string(at_.end) + " bytes but it holds " + to_string(tile_.size());
        if (Fault f = bounds()) return f;
        if (Fault f = points(at_.verts, h_.vertCount, "vertex")) return f;
        if (Fault f = points(at_.detailVerts, h_.detailVertCount, "detail vertex")) return f;
        // Polygons come after the points, but index ranges are tested against the header's counts
        // and not against the points themselves.
        for (int i = 0; i < h_.polyCount; ++i)
            if (Fault f = polygon(i)) return f;
        if (Fault f = boundingVolumes()) return f;
        return offMeshConnections();
    }

  private:
    // Copies the element out, since the bytes carry no promise of alignment for T. There is no
    // range check here: the index must already be known to be below the section's count.
    template <class T>
    T element(std::uint64_t section, std::uint64_t index) const {
        T value;
        std::memcpy(&value, tile_.data() + section + index * sizeof(T), sizeof(T));
        return value;
    }

    Fault counts() const {
        // The last entry is an index and not a count, but a negative one is just as unusable and
        // takes the same test.
        const std::array<std::pair<const char*, int>, 9> counts{{{"polygon", h_.polyCount},
                                                                 {"vertex", h_.vertCount},
                                                                 {"link", h_.maxLinkCount},
                                                                 {"detail mesh", h_.detailMeshCount},
                                                                 {"detail vertex", h_.detailVertCount},
                                                                 {"detail triangle", h_.detailTriCount},
                                                                 {"bounding volume", h_.bvNodeCount},
                                                                 {"off-mesh connection", h_.offMeshConCount},
                                                                 {"first off-mesh polygon", h_.offMeshBase}}};
        for (const auto& [name, count] : counts)
            if (count < 0) return std::string(name) + " count " + to_string(count) + " is negative";
        if (h_.polyCount == 0) return "it has no polygons";
        // Detour threads its free list of links through the link section, which needs one at least.
        if (h_.maxLinkCount == 0) return "it has no room for links";
        // Polygons name their corners with 16-bit indices.
        if (h_.vertCount > 0xffff) return "vertex count " + to_string(h_.vertCount) + " is above 65535";
        // Equality is allowed: 10 polygons with a base of 10 is a tile without off-mesh polygons.
        if (h_.offMeshBase > h_.polyCount)
            return "its off-mesh polygons start at " + to_string(h_.offMeshBase) + ", past its " +
                   to_string(h_.polyCount) + " polygons";
        return {};
    }

    // The box needs a real extent in x and z, while equal y bounds pass, as a level floor has no
    // height.
    Fault bounds() const {
        if (!inReach(h_.bmin, 3) || !inReach(h_.bmax, 3) || !(h_.bmin[0] < h_.bmax[0]) ||
            !(h_.bmin[1] <= h_.bmax[1]) || !(h_.bmin[2] < h_.bmax[2]))
            return "its bounds are not a box within reach";
        if (!std::isfinite(h_.walkableHeight) || !std::isfinite(h_.walkableRadius) ||
            !std::isfinite(h_.walkableClimb))
            return "its agent size is not finite";
        // The scale matters just when there are nodes to compare against, so a tile without them
        // may leave it at zero.
        if (h_.bvNodeCount > 0 && !(std::isfinite(h_.bvQuantFactor) && h_.bvQuantFactor > 0))
            return "its bounding volume scale is not a positive number";
        return {};
    }

    Fault points(std::uint64_t section, int count, const char* name) const {
        for (int i = 0; i < count; ++i) {
            const auto p = element<std::array<float, 3>>(section, static_cast<std::uint64_t>(i));
            if (!inReach(p.data(), 3)) return std::string(name) + " " + to_string(i) + " is out of reach";
        }
        return {};
    }

    // Checks the corners and edges of one polygon, then what belongs to its kind: a connection
    // record for an off-mesh polygon, a detail mesh for a ground polygon.
    Fault polygon(int i) const {
        const auto poly = element<dtPoly>(at_.polys, static_cast<std::uint64_t>(i));
        const std::string name = "polygon " + to_string(i);
        const bool offMesh = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        if (!offMesh && poly.getType() != DT_POLYTYPE_GROUND) return name + " is of an unknown kind";
        // An off-mesh connection has exactly two corners, a ground polygon three up to Detour's
        // limit. This has to come before the loop below, which indexes the polygon's fixed arrays
        // by the corner count.
        if (offMesh ? poly.vertCount != 2 : poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
            return name + " has " + to_string(poly.vertCount) + " corners";
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h_.vertCount)
                return name + " names vertex " + to_string(poly.verts[j]) + " of " + to_string(h_.vertCount);
            // With 10 polygons, 10 leads to polygon 9 and 11 is refused. With the flag set, a low
            // byte of 7 is the last side accepted.
            const unsigned short neighbour = poly.neis[j];
            // An edge is open (0), leads to another tile (a flag and one of eight sides), or to the
            // polygon numbered one above its index.
            const bool valid = neighbour & DT_EXT_LINK ? (neighbour & 0xff) < 8 : neighbour <= h_.polyCount;
            if (!valid)
                return name + " edge " + to_string(j) + " leads to unknown neighbour " + to_string(neighbour);
        }
        if (offMesh) {
            // Records are matched by position: with a base of 8 and 2 connections, polygons 8 and
            // 9 have one and polygon 10 does not.
            if (i < h_.offMeshBase || i - h_.offMeshBase >= h_.offMeshConCount)
                return name + " is an off-mesh connection without its record";
            return {};
        }
        return detail(i, poly, name);
    }

    // The triangles a ground polygon's heights are sampled from.
    Fault detail(int i, const dtPoly& poly, const std::string& name) const {
        // Detail meshes are looked up by the polygon's own number, so a ground polygon needs an
        // entry at that same index.
        if (i >= h_.detailMeshCount)
            return name + " has no detail mesh (there are " + to_string(h_.detailMeshCount) + ")";
        const auto d = element<dtPolyDetail>(at_.detailMeshes, static_cast<std::uint64_t>(i));
        // The sums are taken in 64 bits, so a base close to the top of its 32-bit range cannot
        // wrap round to a small, acceptable number.
        if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h_.detailVertCount) ||
            std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h_.detailTriCount))
            return name + " detail mesh reaches past the detail vertices or triangles";
        bool outlined = false;
        for (std::uint64_t t = d.triBase; t < std::uint64_t{d.triBase} + d.triCount; ++t) {
            // A detail triangle is four bytes: three corner numbers and a byte of edge flags.
            const auto corners = element<std::array<unsigned char, 4>>(at_.detailTris, t);
            for (int k = 0; k < 3; ++k) {
                // Numbers below the polygon's corner count mean its own corners and the rest its
                // detail vertices, so 4 corners and 2 detail vertices allow 0 to 5.
                if (corners[k] >= poly.vertCount + d.vertCount)
                    return name + " detail triangle " + to_string(t) + " names corner " +
                           to_string(corners[k]) + " of " + to_string(poly.vertCount + d.vertCount);
                // One boundary edge in the whole detail mesh is enough. A mesh without triangles
                // never gets here and is refused below.
                outlined = outlined || dtGetDetailTriEdgeFlags(corners[3], k) & DT_DETAIL_EDGE_BOUNDARY;
            }
        }
        // Detour finds the nearest point of a polygon on the outline of its detail triangles.
        if (!outlined) return name + " detail mesh has no outline";
        return {};
    }

    // A node is a leaf naming a polygon, or the negated number of nodes to skip past its subtree.
    Fault boundingVolumes() const {
        for (int n = 0; n < h_.bvNodeCount; ++n) {
            // Zero counts as a leaf for polygon 0, so a skip moves at least one node forward. At
            // node 5 of 8, -3 lands exactly on the end and is accepted, while -4 is refused.
            // INT_MIN is ruled out before the negation, which would overflow.
            const int index = element<dtBVNode>(at_.bvNodes, static_cast<std::uint64_t>(n)).i;
            const bool valid =
                index >= 0 ? index < h_.polyCount : index != INT_MIN && -index <= h_.bvNodeCount - n;
            if (!valid) return "bounding volume " + to_string(n) + " names " + to_string(index);
        }
        return {};
    }

    Fault offMeshConnections() const {
        for (int c = 0; c < h_.offMeshConCount; ++c) {
            const auto con = element<dtOffMeshConnection>(at_.offMeshCons, static_cast<std::uint64_t>(c));
            const std::string name = "off-mesh connection " + to_string(c);
            // The range test comes first, as the polygon is read from the tile by this number.
            if (con.poly >= h_.polyCount ||
                element<dtPoly>(at_.polys, con.poly).getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
                return name + " names polygon " + to_string(con.poly) + ", which is not one";
            // The position is six floats, the two ends one after the other.
            if (!inReach(con.pos, 6) || !(std::isfinite(con.rad) && con.rad >= 0))
                return name + " has ends out of reach";
        }
        return {};
    }

    std::span<const unsigned char> tile_;
    const dtMeshHeader& h_;
    // Computed in the constructor from counts not yet checked, so the offsets mean nothing until
    // counts() has passed.
    Sections at_;
};

}  // namespace

// Returns the fault, or nothing when the checks pass. The size test comes before the copy, which
// would otherwise read past a short tile.
std::optional<std::string> navMeshTileFault(std::span<const unsigned char> tile) {
    dtMeshHeader header;
    if (tile.size() < sizeof header)
        return "it holds " + to_string(tile.size()) + " bytes, less than a tile header";
    std::memcpy(&header, tile.data(), sizeof header);
    // The number is compared in this machine's byte order, so a tile written in the opposite order
    // is refused here too.
    if (header.magic != DT_NAVMESH_MAGIC) return "it is not a navigation mesh tile";
    if (header.version != DT_NAVMESH_VERSION)
        return "its tile version is " + to_string(header.version) + ", not " + to_string(DT_NAVMESH_VERSION);
    // The mesh is one tile at the origin of its grid.
    if (header.x != 0 || header.y != 0 || header.layer != 0) return "its tile is not at the grid origin";
    return TileCheck(tile, header).run();
}

}  // namespace skraal::engine
