// The table behind per-step notes (which transforms moved, their world poses): every key keeps its own
// value through the table's growth, and clearing forgets them all while the storage stays.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/AddressTable.h"

namespace skraal::test {
namespace {

TEST(AddressTable, EachKeyKeepsItsValueThroughGrowthAndClearingForgetsThem) {
    for (int count : {1, 31, 32, 33, 64, 1000}) {
        std::vector<int> keys(static_cast<std::size_t>(count));
        platform::AddressTable<int, int> table;
        for (int i = 0; i < count; ++i) {
            auto [value, added] = table.find(keys[static_cast<std::size_t>(i)]);
            EXPECT_TRUE(added) << count << " keys, key " << i;
            EXPECT_EQ(value, 0) << "a new entry starts value-initialised";
            value = i + 1;
        }
        for (int i = 0; i < count; ++i) {
            auto [value, added] = table.find(keys[static_cast<std::size_t>(i)]);
            EXPECT_FALSE(added) << count << " keys, key " << i;
            EXPECT_EQ(value, i + 1) << count << " keys, key " << i;
        }
        table.clear();
        for (int i = 0; i < count; ++i) {
            auto [value, added] = table.find(keys[static_cast<std::size_t>(i)]);
            EXPECT_TRUE(added) << "after clearing, " << count << " keys, key " << i;
            EXPECT_EQ(value, 0);
        }
    }
}

}  // namespace
}  // namespace skraal::test
