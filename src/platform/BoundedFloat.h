#pragma once
// A number a content file must give inside a range: the scene loader refuses a value outside it with
// the file, the place and the range (platform/Reflection.h), instead of it being clamped later unsaid.
namespace platform {

template <float Min, float Max>
struct BoundedFloat {
    float value = Min;
    operator float() const { return value; }
};

}  // namespace platform
