#include "engine/physics/MeshTrees.h"

#include <btBulletCollisionCommon.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace skraal::engine {

namespace {

constexpr CacheFiles::Magic kMagic{'S', 'K', 'T', 'R', 'E', 'E', '0', '2'};

static_assert(sizeof(btQuantizedBvhNode) == 16 && sizeof(btBvhSubtreeInfo) == 32,
              "the kept trees hold Bullet's nodes as they lie in memory");

// Array size, nodes in use, subtrees and a spare word, then the nodes, the subtrees and the box.
struct ImageHeader {
    std::uint32_t arraySize;
    std::uint32_t nodeCount;
    std::uint32_t subtreeCount;
    std::uint32_t spare;
};

// The box round the mesh's triangles the tree was built in: a kept tree brings it along, so the
// triangles are not walked again for it.
struct ImageBox {
    float low[3];
    float high[3];
};

// Bullet's quantized tree with its parts reachable, to be written out and read back in.
class KeptTree final : public btOptimizedBvh {
  public:
    std::vector<unsigned char> image(const btVector3& aabbMin, const btVector3& aabbMax) const {
        const ImageHeader header{static_cast<std::uint32_t>(m_quantizedContiguousNodes.size()),
                                 static_cast<std::uint32_t>(m_curNodeIndex),
                                 static_cast<std::uint32_t>(m_SubtreeHeaders.size()), 0};
        const ImageBox box{{aabbMin.x(), aabbMin.y(), aabbMin.z()}, {aabbMax.x(), aabbMax.y(), aabbMax.z()}};
        const std::size_t nodes = header.arraySize * sizeof(btQuantizedBvhNode);
        const std::size_t subtrees = header.subtreeCount * sizeof(btBvhSubtreeInfo);
        std::vector<unsigned char> out(sizeof header + nodes + subtrees + sizeof box);
        std::memcpy(out.data(), &header, sizeof header);
        if (nodes) std::memcpy(out.data() + sizeof header, &m_quantizedContiguousNodes[0], nodes);
        if (subtrees) std::memcpy(out.data() + sizeof header + nodes, &m_SubtreeHeaders[0], subtrees);
        std::memcpy(out.data() + sizeof header + nodes + subtrees, &box, sizeof box);
        return out;
    }

    // What building does first, then the kept nodes and subtrees in place of the built ones: the tree
    // walks them where they were read, in the image it keeps.
    void restore(std::vector<unsigned char> image, const btVector3& aabbMin, const btVector3& aabbMax) {
        image_ = std::move(image);
        ImageHeader header;
        std::memcpy(&header, image_.data(), sizeof header);
        unsigned char* nodes = image_.data() + sizeof header;
        unsigned char* subtrees = nodes + header.arraySize * sizeof(btQuantizedBvhNode);
        setQuantizationValues(aabbMin, aabbMax);
        const int nodeCount = static_cast<int>(header.arraySize),
                  subtreeCount = static_cast<int>(header.subtreeCount);
        m_quantizedContiguousNodes.initializeFromBuffer(nodes, nodeCount, nodeCount);
        m_curNodeIndex = static_cast<int>(header.nodeCount);
        m_SubtreeHeaders.initializeFromBuffer(subtrees, subtreeCount, subtreeCount);
        m_subtreeHeaderCount = subtreeCount;
    }

    // The arrays let go of the image before it goes.
    ~KeptTree() override {
        m_quantizedContiguousNodes.clear();
        m_SubtreeHeaders.clear();
    }

  private:
    // Bullet's nodes and subtrees are aligned to 16 bytes: so are the image's, as the heap aligns the
    // image and the header and every node and subtree are a multiple of 16 bytes long.
    static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16 && sizeof(ImageHeader) % 16 == 0);
    std::vector<unsigned char> image_;
};

template <class T>
std::span<const unsigned char> bytesOf(std::span<const T> values) {
    return {reinterpret_cast<const unsigned char*>(values.data()), values.size_bytes()};
}

// Bullet walks a tree from node to node by its escape indices and hands each leaf's triangle to the
// mesh: every step must stay inside the tree, every leaf inside the mesh.
std::optional<std::string> treeFault(const ImageHeader& header, const unsigned char* nodeBytes,
                                     const unsigned char* subtreeBytes, std::size_t triangles) {
    if (header.arraySize != 2 * triangles || header.nodeCount + 1 != header.arraySize)
        return "it holds " + std::to_string(header.nodeCount) + " nodes, not the " +
               std::to_string(2 * triangles - 1) + " of a mesh of " + std::to_string(triangles) +
               " triangles";
    if (header.subtreeCount == 0 || header.subtreeCount > header.nodeCount)
        return "it holds " + std::to_string(header.subtreeCount) + " subtrees";
    const long long nodeCount = header.nodeCount;
    for (long long i = 0; i < nodeCount; ++i) {
        btQuantizedBvhNode node;
        std::memcpy(&node, nodeBytes + i * sizeof node, sizeof node);
        const int value = node.m_escapeIndexOrTriangleIndex;
        if (value >= 0) {
            if (node.getPartId() != 0 || static_cast<std::size_t>(node.getTriangleIndex()) >= triangles)
                return "its leaf " + std::to_string(i) + " names no triangle of the mesh";
        } else if (value == INT_MIN || i + node.getEscapeIndex() > nodeCount) {
            return "its node " + std::to_string(i) + " leads outside the tree";
        }
    }
    for (std::uint32_t s = 0; s < header.subtreeCount; ++s) {
        btBvhSubtreeInfo subtree;
        std::memcpy(&subtree, subtreeBytes + s * sizeof subtree, sizeof subtree);
        if (subtree.m_rootNodeIndex < 0 || subtree.m_subtreeSize < 1 ||
            static_cast<long long>(subtree.m_rootNodeIndex) + subtree.m_subtreeSize > nodeCount)
            return "its subtree " + std::to_string(s) + " lies outside the tree";
    }
    return std::nullopt;
}

// A box of finite corners, the low one nowhere above the high one: the tree's quantization divides by
// its size.
bool isBox(const ImageBox& box) {
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(box.low[axis]) || !std::isfinite(box.high[axis]) || box.low[axis] > box.high[axis])
            return false;
    return true;
}

}  // namespace

MeshTrees::MeshTrees(platform::Log& log, std::string cacheDirectory, std::string shippedDirectory)
    : log_(log),
      cache_(std::move(cacheDirectory), "meshtree", kMagic),
      shipped_(std::move(shippedDirectory), "meshtree", kMagic) {}

std::uint64_t MeshTrees::keyOf(std::span<const float> vertices, std::span<const int> indices) {
    // The format and Bullet's version are part of the key: another Bullet never takes a kept tree.
    const std::uint64_t format[] = {2, BT_BULLET_VERSION, sizeof(btQuantizedBvhNode), vertices.size()};
    std::uint64_t h = CacheFiles::hash(bytesOf(std::span<const std::uint64_t>(format)));
    h = CacheFiles::hash(bytesOf(vertices), h);
    return CacheFiles::hash(bytesOf(indices), h);
}

std::unique_ptr<btOptimizedBvh> MeshTrees::build(btStridingMeshInterface& mesh, const btVector3& aabbMin,
                                                 const btVector3& aabbMax) {
    auto tree = std::make_unique<KeptTree>();
    tree->build(&mesh, true, aabbMin, aabbMax);
    return tree;
}

std::unique_ptr<btOptimizedBvh> MeshTrees::restore(std::vector<unsigned char> image, std::size_t triangles,
                                                   btVector3& aabbMin, btVector3& aabbMax,
                                                   std::string& refusal) {
    ImageHeader header;
    if (image.size() < sizeof header) {
        refusal = "it is shorter than a tree's header";
        return nullptr;
    }
    std::memcpy(&header, image.data(), sizeof header);
    const std::uint64_t nodes = std::uint64_t{header.arraySize} * sizeof(btQuantizedBvhNode);
    const std::uint64_t subtrees = std::uint64_t{header.subtreeCount} * sizeof(btBvhSubtreeInfo);
    if (image.size() != sizeof header + nodes + subtrees + sizeof(ImageBox)) {
        refusal = "its size does not match its " + std::to_string(header.arraySize) + " nodes and " +
                  std::to_string(header.subtreeCount) + " subtrees";
        return nullptr;
    }
    const unsigned char* nodeBytes = image.data() + sizeof header;
    const unsigned char* subtreeBytes = nodeBytes + nodes;
    if (triangles == 0 || triangles > (std::size_t{1} << 21)) {
        refusal = "a mesh of " + std::to_string(triangles) + " triangles has no kept tree";
        return nullptr;
    }
    if (auto fault = treeFault(header, nodeBytes, subtreeBytes, triangles)) {
        refusal = *fault;
        return nullptr;
    }
    ImageBox box;
    std::memcpy(&box, subtreeBytes + subtrees, sizeof box);
    if (!isBox(box)) {
        refusal = "its box is not a box";
        return nullptr;
    }
    aabbMin.setValue(box.low[0], box.low[1], box.low[2]);
    aabbMax.setValue(box.high[0], box.high[1], box.high[2]);
    auto tree = std::make_unique<KeptTree>();
    tree->restore(std::move(image), aabbMin, aabbMax);
    return tree;
}

std::unique_ptr<btOptimizedBvh> MeshTrees::fromFiles(const CacheFiles& files, std::uint64_t key,
                                                     std::size_t triangles, btVector3& aabbMin,
                                                     btVector3& aabbMax) const {
    CacheEntry entry = files.read(key);
    if (entry.state == CacheEntry::State::Missing) return nullptr;
    std::string refusal = entry.refusal;
    if (entry.state == CacheEntry::State::Found)
        if (auto tree = restore(std::move(entry.bytes), triangles, aabbMin, aabbMax, refusal)) return tree;
    log_.warning("collision tree " + files.fileFor(key) + " refused: " + refusal + "; building it again");
    return nullptr;
}

std::unique_ptr<btOptimizedBvh> MeshTrees::kept(std::uint64_t key, std::size_t triangles, btVector3& aabbMin,
                                                btVector3& aabbMax) const {
    if (auto tree = fromFiles(shipped_, key, triangles, aabbMin, aabbMax)) return tree;
    return fromFiles(cache_, key, triangles, aabbMin, aabbMax);
}

std::unique_ptr<btOptimizedBvh> MeshTrees::buildAndKeep(std::uint64_t key, btStridingMeshInterface& mesh,
                                                        const btVector3& aabbMin,
                                                        const btVector3& aabbMax) const {
    auto tree = build(mesh, aabbMin, aabbMax);
    if (auto failure = cache_.write(key, static_cast<const KeptTree&>(*tree).image(aabbMin, aabbMax)))
        log_.warning("collision tree " + cache_.fileFor(key) + " not written: " + *failure);
    return tree;
}

}  // namespace skraal::engine
