#pragma once

#include "platform/gfx/detail/PixelBlend.h"

#include <immintrin.h>

namespace gfx::detail
{
// PixelWriter::write for a vector of pixels at once, in 16-bit lanes with the same rounding; the
// sums saturate when packed back to bytes. Coverage comes one pixel a 32-bit lane (0 to 255).

// a x b / 255 rounded to nearest in each 16-bit lane of bytes, as scalePixel: with t = a b + 128
// (below 2^16), (t + (t >> 8)) >> 8 is the high half of t x 257.
[[gnu::always_inline]] inline __m128i mulBytes(__m128i a, __m128i b)
{
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Two pixels in 16-bit lanes through their coverages, each repeated in its four lanes; source
// likewise (both pixels the same).
[[gnu::always_inline]] inline __m128i writeTwo(__m128i source, __m128i pixels, __m128i m, PixelOp op)
{
    const __m128i s = mulBytes(source, m);
    if (op == PixelOp::Add)
        return _mm_add_epi16(s, pixels);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    return _mm_add_epi16(s, mulBytes(pixels, _mm_xor_si128(alpha, _mm_set1_epi16(0xFF))));
}

// The source in 16-bit lanes as writeTwo takes it.
[[gnu::always_inline]] inline __m128i sourceLanes(std::uint32_t source)
{
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), _mm_setzero_si128());
}

// Four pixels through the coverages in the 32-bit lanes of coverage.
[[gnu::always_inline]] inline __m128i writeLanes(__m128i source, __m128i pixels, __m128i coverage, PixelOp op)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i pairs = _mm_or_si128(coverage, _mm_slli_epi32(coverage, 16));
    const __m128i low = writeTwo(source, _mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi32(pairs, pairs), op);
    const __m128i high = writeTwo(source, _mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi32(pairs, pairs), op);
    return _mm_packus_epi16(low, high);
}

// Four wholly covered pixels: the source plus each channel times keep (255 less the source's
// alpha over, 255 added) in every 16-bit lane, as writeLanes at coverage 255.
[[gnu::always_inline]] inline __m128i fillLanes(__m128i source, __m128i pixels, __m128i keep)
{
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(_mm_add_epi16(source, mulBytes(_mm_unpacklo_epi8(pixels, zero), keep)),
                            _mm_add_epi16(source, mulBytes(_mm_unpackhi_epi8(pixels, zero), keep)));
}

// The same for eight pixels, each half of the vector as above. Not forced inline: a template
// without the target cannot take it in (callers under the target flatten it in).
[[gnu::target("avx2")]] inline __m256i mulBytes(__m256i a, __m256i b)
{
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

[[gnu::target("avx2")]] inline __m256i writeTwo(__m256i source, __m256i pixels, __m256i m, PixelOp op)
{
    const __m256i s = mulBytes(source, m);
    if (op == PixelOp::Add)
        return _mm256_add_epi16(s, pixels);
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    return _mm256_add_epi16(s, mulBytes(pixels, _mm256_xor_si256(alpha, _mm256_set1_epi16(0xFF))));
}

[[gnu::target("avx2")]] inline __m256i writeLanes(__m256i source, __m256i pixels, __m256i coverage, PixelOp op)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i pairs = _mm256_or_si256(coverage, _mm256_slli_epi32(coverage, 16));
    const __m256i low = writeTwo(source, _mm256_unpacklo_epi8(pixels, zero), _mm256_unpacklo_epi32(pairs, pairs), op);
    const __m256i high = writeTwo(source, _mm256_unpackhi_epi8(pixels, zero), _mm256_unpackhi_epi32(pairs, pairs), op);
    return _mm256_packus_epi16(low, high);
}
[[gnu::target("avx2")]] inline __m256i fillLanes(__m256i source, __m256i pixels, __m256i keep)
{
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(_mm256_add_epi16(source, mulBytes(_mm256_unpacklo_epi8(pixels, zero), keep)),
                               _mm256_add_epi16(source, mulBytes(_mm256_unpackhi_epi8(pixels, zero), keep)));
}
} // namespace gfx::detail
