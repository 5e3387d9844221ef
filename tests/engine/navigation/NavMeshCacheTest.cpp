/*
 * Damages a real cache file one field at a time and checks that decoding refuses it with the right
 * reason, then blocks the places where the cache is read and written and checks that play goes on.
 * The decoding cases start from copies of one baked courtyard file, and each edit keeps the
 * checksum right so that the checks on the mesh data itself are reached. Edits that add or remove
 * bytes adjust the matching count as well, or the size check would answer first. The obstruction
 * cases use whole runs and judge them by mesh source, log and path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "engine/navigation/NavMeshCache.h"
#include "tests/engine/navigation/CacheFile.h"
#include "tests/engine/navigation/CourtyardRun.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using engine::CachedNavMesh;
using engine::NavMeshCache;
using engine::NavMeshSource;

// The cache file of the courtyard, baked once for all the cases.
const CacheFile& courtyardFile() {
    // Baked on the first call and kept for the rest of the program. The file is loaded into memory
    // before the temporary directory goes away, and the result is const, so a case has to copy it
    // before editing.
    static const CacheFile file = [] {
        TempDir data;
        CourtyardRun run(data.path());
        return CacheFile::load(run.cacheFile());
    }();
    return file;
}

TEST(NavMeshCache, ABakedFileDecodesToItsTile) {
    const CachedNavMesh decoded = NavMeshCache::decode(courtyardFile().span());
    ASSERT_EQ(decoded.state, CachedNavMesh::State::Found) << decoded.refusal;
    // The file is exactly its header followed by the tile, with nothing in between or after.
    EXPECT_EQ(decoded.tile.size() + CacheFile::kHeaderBytes, courtyardFile().bytes().size());
    const dtMeshHeader header = courtyardFile().tileHeader();
    // The cases below edit every section, so the courtyard must have some of each.
    EXPECT_GT(header.polyCount, 1);
    EXPECT_GT(header.bvNodeCount, 1);
}

// One edit to a copy of the courtyard file, with a piece of text that the refusal must contain.
struct TileCase {
    const char* name;
    std::function<void(CacheFile&)> edit;
    const char* reason;
};

// The header is handed out as a copy, so the changed one has to be written back to have an effect.
void editHeader(CacheFile& file, const std::function<void(dtMeshHeader&)>& change) {
    dtMeshHeader header = file.tileHeader();
    change(header);
    file.setTileHeader(header);
}

// Reads a T at a byte offset, lets the caller change it and stores it back. Callers name T
// themselves, because it cannot be deduced from a lambda passed as a std::function.
template <class T>
void editElement(CacheFile& file, std::size_t offset, const std::function<void(T&)>& change) {
    T element = file.get<T>(offset);
    change(element);
    file.set(offset, element);
}

void editFirstPolygon(CacheFile& file, const std::function<void(dtPoly&)>& change) {
    editElement<dtPoly>(file, file.polys(), change);
}

TEST(NavMeshCache, ATileDetourCouldNotUseSafelyIsRefusedWithTheReason) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const TileCase cases[] = {
        {"a polygon count of 100000",
         [](CacheFile& f) { editHeader(f, [](auto& h) { h.polyCount = 100000; }); }, "its counts need"},
        {"one vertex more than the data holds",
         [](CacheFile& f) { editHeader(f, [](auto& h) { h.vertCount += 1; }); }, "its counts need"},
        {"a negative detail triangle count",
         [](CacheFile& f) { editHeader(f, [](auto& h) { h.detailTriCount = -1; }); },
         "detail triangle count -1 is negative"},
        {"another tile format", [](CacheFile& f) { editHeader(f, [](auto& h) { h.magic = 0; }); },
         "it is not a navigation mesh tile"},
        {"another tile version", [](CacheFile& f) { editHeader(f, [](auto& h) { h.version = 6; }); },
         "its tile version is 6, not 7"},
        {"a tile away from the grid origin", [](CacheFile& f) { editHeader(f, [](auto& h) { h.x = 3; }); },
         "its tile is not at the grid origin"},
        {"bounds that are not a number",
         [=](CacheFile& f) { editHeader(f, [=](auto& h) { h.bmin[0] = kNaN; }); },
         "its bounds are not a box within reach"},
        {"no room for links",
         [](CacheFile& f) {
             // The links are cut out while the header still has their count, which gives the size
             // to erase. Setting the count to zero first would erase nothing and leave bytes that
             // the counts do not explain.
             f.erase(f.links(), sizeof(dtLink) * static_cast<std::size_t>(f.tileHeader().maxLinkCount));
             editHeader(f, [](auto& h) { h.maxLinkCount = 0; });
         },
         "it has no room for links"},
        {"less than a header",
         [](CacheFile& f) { f.erase(50, f.bytes().size() - CacheFile::kHeaderBytes - 50); },
         "it holds 50 bytes, less than a tile header"},
        {"a vertex that is not a number",
         [=](CacheFile& f) { editElement<float>(f, f.verts(), [=](float& x) { x = kNaN; }); },
         "vertex 0 is out of reach"},
        {"a detail vertex at infinity",
         [](CacheFile& f) {
             // The detail triangles start where the detail vertices end, so 12 bytes inserted
             // there make one more vertex of three floats, and offset 4 is its y. The offset is
             // taken before the count goes up. The refusal names vertex 0, as the courtyard has no
             // detail vertices of its own.
             const std::size_t end = f.detailTris();
             f.insert(end, 12);
             f.set(end + 4, std::numeric_limits<float>::infinity());
             editHeader(f, [](auto& h) { h.detailVertCount += 1; });
         },
         "detail vertex 0 is out of reach"},
        {"a polygon naming a vertex past the end",
         [](CacheFile& f) {
             // Valid indices run from 0 to count - 1, so count is the smallest one that is wrong.
             const int count = f.tileHeader().vertCount;
             editFirstPolygon(f, [=](dtPoly& p) { p.verts[1] = static_cast<unsigned short>(count); });
         },
         "polygon 0 names vertex "},
        {"a polygon of seven corners",
         [](CacheFile& f) { editFirstPolygon(f, [](dtPoly& p) { p.vertCount = 7; }); },
         "polygon 0 has 7 corners"},
        {"a polygon of an unknown kind",
         [](CacheFile& f) { editFirstPolygon(f, [](dtPoly& p) { p.setType(2); }); },
         "polygon 0 is of an unknown kind"},
        {"a polygon edge leading past the polygons",
         [](CacheFile& f) {
             // Detour stores a neighbour as its polygon index plus one, with 0 for no neighbour.
             // The value count + 1 therefore means polygon count, the first past the end, while
             // count itself would still be valid.
             const int count = f.tileHeader().polyCount;
             editFirstPolygon(f, [=](dtPoly& p) { p.neis[0] = static_cast<unsigned short>(count + 1); });
         },
         "polygon 0 edge 0 leads to unknown neighbour"},
        {"an off-mesh polygon without its record",
         [](CacheFile& f) {
             editFirstPolygon(f, [](dtPoly& p) {
                 // An off-mesh connection has two end points. Setting two corners as well keeps
                 // the corner count plausible, so the missing record is what gets reported.
                 p.setType(DT_POLYTYPE_OFFMESH_CONNECTION);
                 p.vertCount = 2;
             });
         },
         "polygon 0 is an off-mesh connection without its record"},
        {"a detail mesh past the detail triangles",
         [](CacheFile& f) {
             // The base is moved to just past the last detail triangle, so even a single triangle
             // reaches too far.
             const int count = f.tileHeader().detailTriCount;
             editElement<dtPolyDetail>(f, f.detailMeshes(),
                                       [=](dtPolyDetail& d) { d.triBase = static_cast<unsigned>(count); });
         },
         "polygon 0 detail mesh reaches past the detail vertices or triangles"},
        {"a vertex farther than any scene",
         [](CacheFile& f) { editElement<float>(f, f.verts() + 8, [](float& z) { z = 1e20f; }); },
         "vertex 0 is out of reach"},
        {"a detail mesh without triangles",
         [](CacheFile& f) {
             editElement<dtPolyDetail>(f, f.detailMeshes(), [](dtPolyDetail& d) { d.triCount = 0; });
         },
         "polygon 0 detail mesh has no outline"},
        {"detail triangles without an outline",
         [](CacheFile& f) {
             // A detail triangle takes four bytes: three corners and then the flags that mark
             // which of its edges lie on the polygon's outline. Clearing byte 3 of each triangle
             // of polygon 0 leaves the triangles in place but none of them on the outline.
             const auto detail = f.get<dtPolyDetail>(f.detailMeshes());
             for (unsigned t = detail.triBase; t < detail.triBase + detail.triCount; ++t)
                 f.set<unsigned char>(f.detailTris() + 4 * t + 3, 0);
         },
         "polygon 0 detail mesh has no outline"},
        {"a detail triangle naming a corner past its polygon",
         [](CacheFile& f) {
             editElement<unsigned char>(f, f.detailTris(), [](unsigned char& c) { c = 200; });
         },
         "detail triangle 0 names corner 200"},
        {"a bounding volume naming a polygon past the end",
         [](CacheFile& f) {
             // A bounding volume node with a value of zero or more is a leaf that names a polygon,
             // so count is the first value past the end.
             const int count = f.tileHeader().polyCount;
             editElement<dtBVNode>(f, f.bvNodes(), [=](dtBVNode& n) { n.i = count; });
         },
         "bounding volume 0 names "},
        {"a bounding volume skipping past the tree",
         [](CacheFile& f) {
             // A negative value is the number of nodes to skip when the volume is missed. From
             // node 0, skipping count nodes lands exactly on the end of the tree, so count + 1 is
             // the first skip that goes beyond it.
             const int count = f.tileHeader().bvNodeCount;
             editElement<dtBVNode>(f, f.bvNodes(), [=](dtBVNode& n) { n.i = -(count + 1); });
         },
         "bounding volume 0 names -"},
        {"an off-mesh connection on a ground polygon",
         [](CacheFile& f) {
             // The record goes in before the header counts it, so that the sizes agree. It names
             // polygon 0, which is ordinary ground, and the mismatch between the two is what gets
             // refused.
             f.insert(f.offMeshCons(), sizeof(dtOffMeshConnection));
             editHeader(f, [](auto& h) { h.offMeshConCount = 1; });
         },
         "off-mesh connection 0 names polygon 0, which is not one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that edits do not pile up in the shared file.
        CacheFile file = courtyardFile();
        c.edit(file);
        const CachedNavMesh decoded = NavMeshCache::decode(file.span());
        ASSERT_EQ(decoded.state, CachedNavMesh::State::Refused) << "the checksum was kept right";
        // Searching backwards from position 0 can match only at the start, so this checks the
        // beginning of the text. It also shows that the refusal came from the mesh checks and not
        // from the file header or the checksum.
        EXPECT_EQ(decoded.refusal.rfind("the mesh is unusable: ", 0), 0u) << decoded.refusal;
        EXPECT_NE(decoded.refusal.find(c.reason), std::string::npos) << decoded.refusal;
        EXPECT_TRUE(decoded.tile.empty());
    }
}

// Something standing where the cache of the courtyard is read or written.
struct ObstructionCase {
    const char* name;
    // Given the data directory and the cache file name; returns the data directory of the run.
    std::function<std::string(const std::string&, const std::string&)> obstruct;
    const char* readRefusal;  // null when the file just reads as missing
    // How the reason for the failed write must begin; a record of that failure is expected in
    // every case.
    const char* writeFailure;
};

TEST(NavMeshCache, ACacheThatCannotBeReadOrWrittenLeavesPlayOnTheBakedMesh) {
    namespace fs = std::filesystem;
    const ObstructionCase cases[] = {
        {"a directory where the cache file should be",
         [](const std::string& data, const std::string& file) {
             // The directory gets an entry of its own so that it cannot be removed the way an
             // empty one could.
             fs::create_directories(fs::path(file) / "inside");
             return data;
         },
         "it is not a file", "Is a directory; playing on with the baked mesh"},
        {"a directory where the file is written aside",
         [](const std::string& data, const std::string& file) {
             // Blocks only the name under which the file is first written. The cache file itself
             // is just missing, so no read refusal is expected.
             fs::create_directory(file + ".part");
             return data;
         },
         nullptr, "it cannot be created: Is a directory; playing on with the baked mesh"},
        {"a file where the data directory should be",
         [](const std::string& data, const std::string&) {
             std::ofstream(data + "/data") << "not a directory";
             return data + "/data";
         },
         nullptr, "its directory cannot be made"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        std::string file;
        platform::NavMeshPath original;
        {
            // This run provides the cache file's name and the path to compare with. The file is
            // then removed, so that the obstruction can take its name and the second run cannot
            // simply load it.
            CourtyardRun first(data.path());
            file = first.cacheFile();
            original = first.pathRoundTheWall();
        }
        fs::remove(file);
        const std::string dataDir = c.obstruct(data.path(), file);

        CourtyardRun second(dataDir);
        // Put together from the run's own data directory, which one case changes. The file name
        // stays the same because the scene does.
        const std::string cache = (fs::path(dataDir) / fs::path(file).filename()).string();
        EXPECT_EQ(second.navigation().meshSource(), NavMeshSource::Baked);
        if (c.readRefusal) {
            EXPECT_TRUE(second.log->contains("navigation cache " + cache +
                                             " is unreadable: " + c.readRefusal + "; baking again"));
        }
        const std::string failure =
            loggedStartingWith(*second.log, "navigation cache " + cache + " not written: " + c.writeFailure);
        EXPECT_TRUE(failure.ends_with("; playing on with the baked mesh"))
            << testing::PrintToString(second.log->lines());
        // An exact count, so an extra message fails the test: one record for the failed write, and
        // one more if the read was refused.
        EXPECT_EQ(second.log->records().size(), c.readRefusal ? 2u : 1u)
            << testing::PrintToString(second.log->lines());
        EXPECT_TRUE(sameCorners(original, second.pathRoundTheWall()));
        second.context.runFrames(2, 1.0f / 60);
        // The part name may exist as the directory that one case puts there, so only a regular
        // file counts as a leftover.
        EXPECT_FALSE(fs::exists(cache + ".part") && fs::is_regular_file(cache + ".part"))
            << "no half-written file is left behind";
    }
}

}  // namespace
}  // namespace skraal::test
