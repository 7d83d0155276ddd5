#include "platform/gfx/detail/PixelBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include "platform/Avx2Dispatch.h"

#include <immintrin.h>
#endif

namespace gfx::detail
{
#if defined(__SSE2__)
namespace
{
// a x b / 255 rounded to nearest in each 16-bit lane of bytes, as scalePixel.
__m128i mulBytes(__m128i a, __m128i b)
{
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels in 16-bit lanes through their coverages, each repeated in its four lanes.
__m128i writeTwo(__m128i source, __m128i pixels, __m128i m, PixelOp op)
{
    const __m128i s = mulBytes(source, m);
    if (op == PixelOp::Add)
        return _mm_add_epi16(s, pixels);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    return _mm_add_epi16(s, mulBytes(pixels, _mm_xor_si128(alpha, _mm_set1_epi16(0xFF))));
}

// s plus p x keep / 255 in each 16-bit lane, as fillSpan's blend.
[[gnu::target("avx2")]] __m256i fillBlendAvx2(__m256i s, __m256i p, __m256i keep)
{
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(p, keep), _mm256_set1_epi16(0x80));
    return _mm256_add_epi16(s, _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8));
}

// fillSpan eight pixels at a time where the processor has AVX2, the same arithmetic in wider
// registers; returns how many pixels were done.
[[gnu::target("avx2")]] std::size_t fillAvx2(std::uint32_t source, std::uint32_t keepFactor, std::uint32_t* pixels,
                                             std::size_t count)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i s = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(source)), zero);
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(keepFactor));
    std::size_t x = 0;
    for (; x + 8 <= count; x += 8)
    {
        auto* at = reinterpret_cast<__m256i*>(pixels + x);
        const __m256i p = _mm256_loadu_si256(at);
        _mm256_storeu_si256(at, _mm256_packus_epi16(fillBlendAvx2(s, _mm256_unpacklo_epi8(p, zero), keep),
                                                    fillBlendAvx2(s, _mm256_unpackhi_epi8(p, zero), keep)));
    }
    return x;
}
} // namespace

// Four pixels at a time in 16-bit lanes with the same rounding as write(); the sums saturate
// when packed back to bytes.
void PixelWriter::writeSpan(std::uint32_t* pixels, const std::uint8_t* coverage, std::size_t count) const
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero);
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4)
    {
        std::uint32_t four = 0;
        std::memcpy(&four, coverage + x, 4);
        if (four == 0)
            continue;
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
        // c0 c0 c1 c1 c2 c2 c3 c3 in 16-bit lanes, then each twice more.
        const __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        const __m128i pairs = _mm_unpacklo_epi16(c, c);
        const __m128i low = writeTwo(s, _mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi32(pairs, pairs), op);
        const __m128i high = writeTwo(s, _mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi32(pairs, pairs), op);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), _mm_packus_epi16(low, high));
    }
    for (; x < count; ++x)
        if (coverage[x] != 0)
            write(pixels[x], coverage[x]);
}

void PixelWriter::fillSpan(std::uint32_t* pixels, std::size_t count) const
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero);
    const std::uint32_t keepFactor = op == PixelOp::Add ? 255 : 255 - (source >> 24);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(keepFactor));
    const auto blend = [&](__m128i p) { return _mm_add_epi16(s, mulBytes(p, keep)); };
    std::size_t x = vplat::detail::hasAvx2() ? fillAvx2(source, keepFactor, pixels, count) : 0;
    for (; x + 4 <= count; x += 4)
    {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x),
                         _mm_packus_epi16(blend(_mm_unpacklo_epi8(p, zero)), blend(_mm_unpackhi_epi8(p, zero))));
    }
    for (; x < count; ++x)
        write(pixels[x], 255);
}
#else
void PixelWriter::writeSpan(std::uint32_t* pixels, const std::uint8_t* coverage, std::size_t count) const
{
    for (std::size_t x = 0; x < count; ++x)
        if (coverage[x] != 0)
            write(pixels[x], coverage[x]);
}

void PixelWriter::fillSpan(std::uint32_t* pixels, std::size_t count) const
{
    for (std::size_t x = 0; x < count; ++x)
        write(pixels[x], 255);
}
#endif
} // namespace gfx::detail
