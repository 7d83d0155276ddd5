#pragma once

#include "platform/tests/FFTApi.h"
#include "platform/tests/FFTReference.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

// The ways a caller may lay out the split arrays it hands the FFT, and every entry point run on
// arrays so laid out.
namespace fft_layouts
{
// Where a caller's imaginary array lies against its real array, as a multiple of the span of
// one array plus a number of elements. Each length runs its own way around FFTW (packed, split,
// in halves or in quarters), and none may depend on the arrays lying as FFTW's own did.
struct Placement
{
    const char* name;
    std::ptrdiff_t spans;
    std::ptrdiff_t elements;
};

constexpr Placement placements[] = {
    {"imaginary right after real", 1, 0},
    {"imaginary one element after that", 1, 1},
    {"imaginary before real", -1, -3},
    {"interleaved (imaginary one after real)", 0, 1}, // needs a stride of 2 or more
};

// Offsets in elements from the storage's 16-byte alignment, FFTW's: every alignment a float
// can have, and both a double can.
constexpr std::size_t offsets[] = {0, 1, 2, 3};
constexpr vplat::vDSP_Stride strides[] = {1, 2, 3};

struct Layout
{
    std::size_t offset;
    vplat::vDSP_Stride stride;
    const Placement* placement;
};

inline std::vector<Layout> allLayouts()
{
    std::vector<Layout> layouts;
    for (const Placement& placement : placements)
        for (const vplat::vDSP_Stride stride : strides)
            for (const std::size_t offset : offsets)
                if (placement.spans != 0 || stride > 1)
                    layouts.push_back({offset, stride, &placement});
    return layouts;
}

// The output layout to pair with the input's, layouts[i]: a step through the table (offsets vary
// fastest, then strides, then placements) that gives it another offset, stride and placement.
inline const Layout& outputLayoutFor(const std::vector<Layout>& layouts, std::size_t i)
{
    return layouts[(i + 17) % layouts.size()];
}

inline std::string describe(const Layout& layout)
{
    std::ostringstream text;
    text << "offset " << layout.offset << ", stride " << layout.stride << ", " << layout.placement->name;
    return text.str();
}

// Split arrays of `count` values placed as a layout says, in storage of their own holding a
// value no transform writes, so that a write outside the arrays shows.
template <class T>
class PlacedSplit
{
public:
    PlacedSplit(const Layout& layout, std::size_t count) : mStride(layout.stride), mCount(count)
    {
        const std::ptrdiff_t span = static_cast<std::ptrdiff_t>((count - 1) * layout.stride + 1);
        const std::ptrdiff_t distance = layout.placement->spans * span + layout.placement->elements;
        const std::ptrdiff_t re = static_cast<std::ptrdiff_t>(layout.offset) + std::max<std::ptrdiff_t>(-distance, 0);
        mStorage.assign(static_cast<std::size_t>(std::max(re, re + distance) + span), T(-9));
        split = {mStorage.data() + re, mStorage.data() + re + distance};
    }

    T& re(std::size_t k) { return split.realp[k * mStride]; }
    T& im(std::size_t k) { return split.imagp[k * mStride]; }
    vplat::vDSP_Stride stride() const { return mStride; }
    const std::vector<T>& storage() const { return mStorage; }

    // The values, after which the arrays are refilled from `before` (this storage as it was): what
    // differs from `before` then was written outside the arrays.
    std::vector<ComplexL> takeValues(const std::vector<T>& before)
    {
        std::vector<ComplexL> values;
        for (std::size_t k = 0; k < mCount; ++k)
        {
            values.emplace_back(re(k), im(k));
            re(k) = before[static_cast<std::size_t>(&re(k) - mStorage.data())];
            im(k) = before[static_cast<std::size_t>(&im(k) - mStorage.data())];
        }
        return values;
    }

    typename FFTApi<T>::Split split;

private:
    std::vector<T> mStorage;
    vplat::vDSP_Stride mStride;
    std::size_t mCount;
};

constexpr FFTKind kinds[] = {FFTKind::realForward, FFTKind::realInverse, FFTKind::complexForward,
                             FFTKind::complexInverse};

inline const char* nameOf(FFTKind kind, bool inPlace)
{
    switch (kind)
    {
    case FFTKind::realForward: return inPlace ? "zript forward" : "zropt forward";
    case FFTKind::realInverse: return inPlace ? "zript inverse" : "zropt inverse";
    case FFTKind::complexForward: return inPlace ? "zopt forward, in == out" : "zopt forward";
    case FFTKind::complexInverse: return inPlace ? "zopt inverse, in == out" : "zopt inverse";
    }
    return "";
}

template <class T>
void runTransform(typename FFTApi<T>::Setup setup, FFTKind kind, unsigned long log2n, PlacedSplit<T>& in,
                  PlacedSplit<T>& out)
{
    using Api = FFTApi<T>;
    const vplat::FFTDirection direction = (kind == FFTKind::realForward || kind == FFTKind::complexForward)
                                              ? vplat::kFFTDirection_Forward
                                              : vplat::kFFTDirection_Inverse;
    if (!isReal(kind))
        Api::zopt(setup, &in.split, in.stride(), &out.split, out.stride(), nullptr, log2n, direction);
    else if (&in == &out)
        Api::zript(setup, &out.split, out.stride(), nullptr, log2n, direction);
    else
        Api::zropt(setup, &in.split, in.stride(), &out.split, out.stride(), nullptr, log2n, direction);
}
} // namespace fft_layouts
