#include "platform/gfx/detail/PixelBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include "platform/Avx2Dispatch.h"
#include "platform/gfx/detail/PixelBlendLanes.h"
#endif

namespace gfx::detail
{
#if defined(__SSE2__)
namespace
{
// fillSpan eight pixels at a time where the processor has AVX2, the same arithmetic in wider
// registers; returns how many pixels were done.
[[gnu::target("avx2")]] std::size_t fillAvx2(std::uint32_t source, std::uint32_t keepFactor, std::uint32_t* pixels,
                                             std::size_t count)
{
    const __m256i s = _mm256_broadcastsi128_si256(sourceLanes(source));
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(keepFactor));
    std::size_t x = 0;
    for (; x + 8 <= count; x += 8)
    {
        auto* at = reinterpret_cast<__m256i*>(pixels + x);
        _mm256_storeu_si256(at, fillLanes(s, _mm256_loadu_si256(at), keep));
    }
    return x;
}
} // namespace

// Four pixels at a time in 16-bit lanes with the same rounding as write(); the sums saturate
// when packed back to bytes.
void PixelWriter::writeSpan(std::uint32_t* pixels, const std::uint8_t* coverage, std::size_t count) const
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = sourceLanes(source);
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
    const __m128i s = sourceLanes(source);
    const std::uint32_t keepFactor = kept();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(keepFactor));
    std::size_t x = vplat::detail::hasAvx2() ? fillAvx2(source, keepFactor, pixels, count) : 0;
    for (; x + 4 <= count; x += 4)
    {
        auto* at = reinterpret_cast<__m128i*>(pixels + x);
        _mm_storeu_si128(at, fillLanes(s, _mm_loadu_si128(at), keep));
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
