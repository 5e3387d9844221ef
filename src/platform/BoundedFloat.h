#pragma once
// A number a content file must give inside a range: the scene loader refuses a value outside it with
// the file, the place and the range (platform/Reflection.h), instead of it being clamped later unsaid.
// The bounds are std::ratio types (BoundedFloat<std::ratio<1, 10>, std::ratio<10>> is 0.1 to 10).
#include <ratio>

namespace platform {

template <class Min, class Max>
struct BoundedFloat {
    static constexpr float min = static_cast<float>(Min::num) / static_cast<float>(Min::den);
    static constexpr float max = static_cast<float>(Max::num) / static_cast<float>(Max::den);
    static_assert(min <= max);
    float value = min;
    operator float() const { return value; }
};

// A share, a volume or a mix: 0 to 1.
using Fraction = BoundedFloat<std::ratio<0>, std::ratio<1>>;

}  // namespace platform
