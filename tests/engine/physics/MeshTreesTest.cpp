// The collision tree of a large mesh (the island's ground) is built once and kept in the data directory; a
// later world walks the kept tree and hits what the built one hit. A kept file that is damaged, or whose
// tree leads outside itself or its mesh, is refused with the reason and built again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/InstallPhysics.h"
#include "engine/physics/MeshTrees.h"
#include "engine/runtime/CacheFiles.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/LogSinks.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

namespace fs = std::filesystem;
using platform::Vector3;

constexpr int kCells = 48;  // 4608 triangles: a mesh whose tree is kept

// A world with nothing but physics and a bumpy square of ground of `kCells` cells a side (narrowed by
// `width`).
class Ground {
  public:
    explicit Ground(const std::string& dataDir, float width = 1.0f) {
        platform::ContextOptions options;
        options.dataDir = dataDir;
        context_ = std::make_unique<platform::Context>(options);
        context_->log().addSink(log_);
        engine::installPhysics(*context_);
        for (int j = 0; j <= kCells; ++j)
            for (int i = 0; i <= kCells; ++i)
                vertices_.push_back({width * static_cast<float>(i), std::sin(i * 0.7f) * std::cos(j * 0.4f),
                                     static_cast<float>(j)});
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                const int a = j * (kCells + 1) + i, b = a + 1, c = a + kCells + 1, d = c + 1;
                triangles_.insert(triangles_.end(), {a, c, b, b, c, d});
            }
        platform::GameObject& ground = context_->world().createObject("Ground");
        ground.setActive(false);
        ground.addComponent<platform::MeshCollider>().setMesh(vertices_, triangles_);
        ground.setActive(true);
    }

    // Where rays dropped over the square hit it.
    std::vector<Vector3> hits() {
        std::vector<Vector3> out;
        for (float x = 0.3f; x < kCells; x += 1.7f)
            for (float z = 0.2f; z < kCells; z += 2.3f) {
                platform::RaycastHit hit;
                if (context_->world().physics().raycast({x, 5, z}, {0, -1, 0}, hit, 20,
                                                        platform::Physics::kDefaultRaycastLayers,
                                                        platform::QueryTriggerInteraction::Ignore, {}))
                    out.push_back(hit.point);
                else
                    out.push_back({x, -100, z});
            }
        return out;
    }

    std::uint64_t key() const {
        std::vector<float> flat;
        for (Vector3 v : vertices_) flat.insert(flat.end(), {v.x, v.y, v.z});
        return engine::MeshTrees::keyOf(flat, triangles_);
    }
    platform::MemoryLogSink& log() { return *log_; }

  private:
    std::shared_ptr<platform::MemoryLogSink> log_ = std::make_shared<platform::MemoryLogSink>();
    std::unique_ptr<platform::Context> context_;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

engine::CacheFiles treesIn(const std::string& dir) {
    return {dir, "meshtree", {'S', 'K', 'T', 'R', 'E', 'E', '0', '2'}};
}

std::vector<unsigned char> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MeshTrees, ALargeMeshKeepsItsTreeAndALaterWorldHitsWhatTheBuiltOneHit) {
    TempDir data;
    std::vector<Vector3> built;
    std::uint64_t key = 0;
    {
        Ground first(data.path());
        built = first.hits();
        key = first.key();
        EXPECT_TRUE(first.log().records().empty()) << first.log().lines().front();
    }
    const std::string file = treesIn(data.path()).fileFor(key);
    ASSERT_TRUE(fs::exists(file));
    const auto written = fs::last_write_time(file);
    Ground second(data.path());
    EXPECT_EQ(second.hits(), built);
    EXPECT_TRUE(second.log().records().empty());
    EXPECT_EQ(fs::last_write_time(file), written) << "a kept tree is read, not built and written again";
}

// The tree kept under a mesh's key is the one its casts walk: the tree of a narrower mesh of as many
// triangles there misleads them.
TEST(MeshTrees, TheKeptTreeIsTheOneTheCastsWalk) {
    TempDir narrowData, bumpyData;
    std::vector<Vector3> bumpy;
    std::uint64_t narrowKey = 0, bumpyKey = 0;
    {
        Ground narrow(narrowData.path(), 0.5f);
        Ground ground(bumpyData.path());
        bumpy = ground.hits();
        narrowKey = narrow.key();
        bumpyKey = ground.key();
    }
    const engine::CacheEntry narrowTree = treesIn(narrowData.path()).read(narrowKey);
    ASSERT_EQ(narrowTree.state, engine::CacheEntry::State::Found) << narrowTree.refusal;
    ASSERT_FALSE(treesIn(bumpyData.path()).write(bumpyKey, narrowTree.bytes));
    EXPECT_NE(Ground(bumpyData.path()).hits(), bumpy);
}

struct Damage {
    const char* name;
    std::function<void(std::vector<unsigned char>& file)> apply;
    const char* reason;
};

// Offsets in a kept file: the cache header, then the tree's header (array size, nodes in use,
// subtrees), the nodes of 16 bytes (the last 4 are the escape or triangle index), the subtrees and last
// the box the tree was built in (its low corner, then its high one, three floats each).
constexpr std::size_t kFileHeader = 32, kTreeHeader = 16, kNode = 16, kBox = 24;

std::uint32_t word(const std::vector<unsigned char>& file, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, file.data() + at, sizeof v);
    return v;
}
void setWord(std::vector<unsigned char>& file, std::size_t at, std::int64_t value) {
    const auto v = static_cast<std::int32_t>(value);
    std::memcpy(file.data() + at, &v, sizeof v);
}
void setBoxCorner(std::vector<unsigned char>& file, int corner, int axis, float value) {
    std::memcpy(file.data() + file.size() - kBox + (3 * corner + axis) * sizeof value, &value, sizeof value);
}
std::size_t indexOfNode(std::size_t node) {
    return kFileHeader + kTreeHeader + node * kNode + 12;
}
std::size_t firstLeaf(const std::vector<unsigned char>& file) {
    std::size_t node = 0;
    while (static_cast<std::int32_t>(word(file, indexOfNode(node))) < 0) ++node;
    return node;
}

// Damage after the header is sealed again with a right size and checksum, so it reaches the tree's
// checks.
void reseal(std::vector<unsigned char>& file) {
    const std::uint64_t size = file.size() - kFileHeader;
    std::memcpy(file.data() + 16, &size, sizeof size);
    const std::uint64_t sum =
        engine::CacheFiles::hash({file.data() + kFileHeader, file.size() - kFileHeader});
    std::memcpy(file.data() + 24, &sum, sizeof sum);
}

TEST(MeshTrees, ADamagedKeptTreeIsRefusedWithItsReasonAndBuiltAgain) {
    const std::vector<Damage> damages = {
        {"Truncated", [](auto& f) { f.resize(f.size() - 7); }, "bytes, not"},
        {"FlippedByte", [](auto& f) { f[f.size() / 2] ^= 0x40; }, "its checksum is wrong"},
        {"OtherMagic", [](auto& f) { f[0] = 'X'; }, "is not a meshtree cache file"},
        {"TooShort", [](auto& f) { f.resize(10); }, "shorter than its header"},
        {"LeafOutsideTheMesh",
         [](auto& f) {
             setWord(f, indexOfNode(firstLeaf(f)), 48 * 48 * 2 + 5);
             reseal(f);
         },
         "names no triangle of the mesh"},
        {"LeafOfAnotherPart",
         [](auto& f) {
             setWord(f, indexOfNode(firstLeaf(f)), (1 << 21) | 3);
             reseal(f);
         },
         "names no triangle of the mesh"},
        {"EscapeOutsideTheTree",
         [](auto& f) {
             setWord(f, indexOfNode(0), -static_cast<std::int64_t>(word(f, kFileHeader + 4)) - 3);
             reseal(f);
         },
         "leads outside the tree"},
        {"FewerNodes",
         [](auto& f) {
             setWord(f, kFileHeader + 4, word(f, kFileHeader + 4) - 1);
             reseal(f);
         },
         "nodes, not the"},
        {"SubtreeOutsideTheTree",
         [](auto& f) {
             const std::size_t subtrees = kFileHeader + kTreeHeader + word(f, kFileHeader) * kNode;
             setWord(f, subtrees + 12, word(f, kFileHeader + 4));
             reseal(f);
         },
         "lies outside the tree"},
        {"BoxOfNoSize",
         [](auto& f) {
             setBoxCorner(f, 0, 1, std::nanf(""));
             reseal(f);
         },
         "its box is not a box"},
        {"BoxTurnedInsideOut",
         [](auto& f) {
             setBoxCorner(f, 0, 2, 1000.0f);
             reseal(f);
         },
         "its box is not a box"},
        {"BoxCutOff",
         [](auto& f) {
             f.resize(f.size() - kBox);
             reseal(f);
         },
         "its size does not match"},
        {"SizeUnlikeItsCounts",
         [](auto& f) {
             setWord(f, kFileHeader + 8, 1000000);
             reseal(f);
         },
         "its size does not match"},
    };
    TempDir data;
    std::vector<Vector3> built;
    std::uint64_t key = 0;
    {
        Ground first(data.path());
        built = first.hits();
        key = first.key();
    }
    const std::string file = treesIn(data.path()).fileFor(key);
    const std::vector<unsigned char> good = readBytes(file);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<unsigned char> bytes = good;
        d.apply(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        Ground again(data.path());
        EXPECT_EQ(again.hits(), built);
        ASSERT_EQ(again.log().records().size(), 1u);
        const std::string warning = again.log().records().front().text;
        EXPECT_EQ(warning.rfind("collision tree " + file + " refused: ", 0), 0u) << warning;
        EXPECT_NE(warning.find(d.reason), std::string::npos) << warning;
        EXPECT_EQ(readBytes(file), good) << "the tree built again is kept in its place";
    }
}

}  // namespace
}  // namespace skraal::test
