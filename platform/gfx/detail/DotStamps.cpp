#include "platform/gfx/detail/DotStamps.h"

#include "platform/gfx/detail/DiscCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gfx::detail
{
namespace
{
// Pixels a box of an edge's position and radius r may touch: from the one holding its left (or
// top) edge to the one holding its right, less than 2 r + 1 pixels further.
int pixelsAcross(float r)
{
    return static_cast<int>(std::ceil(2 * r)) + 1;
}

// The whole part of v towards minus infinity, for v well within the range of int.
int wholeBelow(float v)
{
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i) ? 1 : 0);
}
} // namespace

bool DotStamps::fit(float rx, float ry)
{
    const auto fits = [](float r) { return r > 0 && r < kLargest && pixelsAcross(r) <= kLargest; };
    return fits(rx) && fits(ry);
}

void DotStamps::prepare(float rx, float ry)
{
    if (hold(rx, ry))
        return;
    rows_ = pixelsAcross(ry);
    columns_ = (pixelsAcross(rx) + 3) / 4 * 4;
    const auto size = static_cast<std::size_t>(rows_ * columns_);
    stamps_.assign(size * (kSteps + 1) * (kSteps + 1), 0.0f);
    DiscCoverage coverage;
    float* stamp = stamps_.data();
    for (int j = 0; j <= kSteps; ++j)
        for (int i = 0; i <= kSteps; ++i, stamp += size)
        {
            const auto at = [&](int x, int y) -> float& { return stamp[static_cast<std::size_t>(y * columns_ + x)]; };
            const float step = 1.0f / kSteps;
            coverage.forEachRun(
                {rx + static_cast<float>(i) * step, ry + static_cast<float>(j) * step, rx, ry}, {0, 0, columns_, rows_},
                [&](int x, int y, const float* covered, int count) {
                    for (int k = 0; k < count; ++k)
                        at(x + k, y) = std::clamp(covered[k], 0.0f, 1.0f);
                },
                [&](int y, int from, int to) { std::fill(&at(from, y), &at(to, y), 1.0f); });
        }
    rx_ = rx;
    ry_ = ry;
}

DotStamps::Placed DotStamps::place(float cx, float cy, std::uint8_t* bytes) const
{
    const float left = cx - rx_, top = cy - ry_;
    const int x = wholeBelow(left), y = wholeBelow(top);
    const float fx = (left - static_cast<float>(x)) * kSteps, fy = (top - static_cast<float>(y)) * kSteps;
    const int i = std::min(static_cast<int>(fx), kSteps - 1), j = std::min(static_cast<int>(fy), kSteps - 1);
    const float tx = fx - static_cast<float>(i), ty = fy - static_cast<float>(j);
    const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    const auto size = static_cast<std::size_t>(rows_ * columns_);
    const float* s00 = stamps_.data() + static_cast<std::size_t>(j * (kSteps + 1) + i) * size;
    const float* s10 = s00 + size;
    const float* s01 = s00 + size * (kSteps + 1);
    const float* s11 = s01 + size;
    // The weights add up to 1 and the stamps lie within [0, 1], so the bytes cannot overflow.
#if defined(__SSE2__)
    // Four pixels at a time (the stamps' rows are whole groups of four).
    const __m128 a = _mm_set1_ps(w00 * 255), b = _mm_set1_ps(w10 * 255), c = _mm_set1_ps(w01 * 255);
    const __m128 d = _mm_set1_ps(w11 * 255), half = _mm_set1_ps(0.5f);
    for (std::size_t k = 0; k < size; k += 4)
    {
        const __m128 v = _mm_add_ps(
            _mm_add_ps(_mm_mul_ps(a, _mm_loadu_ps(s00 + k)), _mm_mul_ps(b, _mm_loadu_ps(s10 + k))),
            _mm_add_ps(_mm_mul_ps(c, _mm_loadu_ps(s01 + k)), _mm_mul_ps(d, _mm_loadu_ps(s11 + k))));
        const __m128i whole = _mm_cvttps_epi32(_mm_add_ps(v, half));
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(whole, whole), whole);
        const auto four = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
        std::memcpy(bytes + k, &four, 4);
    }
#else
    for (std::size_t k = 0; k < size; ++k)
        bytes[k] = static_cast<std::uint8_t>((w00 * s00[k] + w10 * s10[k] + w01 * s01[k] + w11 * s11[k]) * 255.0f +
                                             0.5f);
#endif
    return {x, y};
}
} // namespace gfx::detail
