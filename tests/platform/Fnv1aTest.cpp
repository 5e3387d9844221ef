#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Fnv1a.h"
#include "platform/animation/Animator.h"

using namespace platform;

namespace {

// Published FNV-1a values: a wrong seed or prime in either width changes every one of them.
struct KnownHash {
    std::string_view text;
    std::uint32_t hash32;
    std::uint64_t hash64;
};

constexpr KnownHash kKnown[] = {
    {"", 0x811c9dc5u, 0xcbf29ce484222325ull},
    {"a", 0xe40c292cu, 0xaf63dc4c8601ec8cull},
    {"foobar", 0xbf9cf968u, 0x85944171f73967e8ull},
};

TEST(Fnv1a, MatchesThePublishedValuesInBothWidths) {
    for (const KnownHash& k : kKnown) {
        SCOPED_TRACE(std::string(k.text));
        EXPECT_EQ(fnv1a<std::uint32_t>(k.text), k.hash32);
        EXPECT_EQ(fnv1a<std::uint64_t>(k.text), k.hash64);
        EXPECT_EQ(fnv1a(k.text.data(), k.text.size()), k.hash64) << "raw bytes hash like the text";
        EXPECT_EQ(Animator::stringToHash(k.text), static_cast<int>(k.hash32));
    }
}

TEST(Fnv1a, PiecesHashAsTheWhole) {
    EXPECT_EQ(fnv1a<std::uint32_t>("bar", fnv1a<std::uint32_t>("foo")), fnv1a<std::uint32_t>("foobar"));
    EXPECT_EQ(fnv1a("bar", 3, fnv1a("foo", 3)), fnv1a<std::uint64_t>("foobar"));
}

// Controllers are indexed by these at load time; they must be usable in constant expressions.
static_assert(Animator::stringToHash("foobar") == static_cast<int>(0xbf9cf968u));

}  // namespace
