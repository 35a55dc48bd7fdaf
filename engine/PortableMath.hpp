#pragma once

#include <cmath>

namespace engine::portable {

// Float functions whose every bit is the same on every processor. glibc's float acos, asin, atan,
// atan2, tan and expm1 round otherwise on aarch64 than on x86-64 now and then (its aarch64 build fuses
// multiplies and adds in them), while its double versions agree there, as do sinf, cosf, expf, powf and
// sqrtf: so these few go through double and are rounded once to float.

inline float acos(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }
inline float atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float expm1(float x) { return static_cast<float>(std::expm1(static_cast<double>(x))); }
inline float tan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }

}  // namespace engine::portable
