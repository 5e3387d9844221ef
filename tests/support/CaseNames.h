#pragma once
// Names the cases of a parameterised table by their place and how they print (their PrintTo), e.g.
// "2_charge_80_25", so test listings and ctest names read the same in every build:
//   INSTANTIATE_TEST_SUITE_P(Inventory, BatteriesTest, ::testing::Values(...), PrintedCaseName{});
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace skraal::test {

struct PrintedCaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name = std::to_string(info.index);
        bool gap = true;
        for (char c : ::testing::PrintToString(info.param)) {
            if (name.size() >= 48) break;
            if (std::isalnum(static_cast<unsigned char>(c))) {
                if (gap) name += '_';
                name += c;
                gap = false;
            } else {
                gap = true;
            }
        }
        return name;
    }
};

}  // namespace skraal::test
