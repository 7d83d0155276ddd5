#include "platform/gfx/detail/PixelBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include "platform/gfx/detail/PixelBlendLanes.h"
#endif

namespace gfx::detail
{
#if defined(__SSE2__)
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
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(op == PixelOp::Add ? 255 : 255 - (source >> 24)));
    const auto blend = [&](__m128i p) { return _mm_add_epi16(s, mulBytes(p, keep)); };
    std::size_t x = 0;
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
