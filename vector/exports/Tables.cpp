#include "vector/exports/Tables.h"

#include "vector/exports/Routes.h"

#include <cmath>
#include <stdexcept>

using namespace krn_exports;

namespace
{
// The linear map from values to table indices: index = x * scale + offset.
template <class T>
struct IndexMap
{
    T scale;
    T offset;

    // input.lo to index.lo and input.hi to index.hi; the offset with one rounding.
    static IndexMap between(KRNRange<T> input, KRNRange<T> index)
    {
        const T scale = (index.hi - index.lo) / (input.hi - input.lo);
        return {scale, std::fma(input.lo, -scale, index.lo)};
    }
};

// The interpolation routines are told the largest length, so they bound nothing: the caller
// keeps the positions inside a table whose length they do not know.
constexpr vDSP_Length unboundedLength = 2147483647;

template <class T>
void interpolate(const T* table, const T* pos, T* out, unsigned int n, int type)
{
    switch (type)
    {
    case 0: pick<T>(vDSP_vlint, vDSP_vlintD)(table, pos, 1, out, 1, n, unboundedLength); return;
    case 1: pick<T>(vDSP_vqint, vDSP_vqintD)(table, pos, 1, out, 1, n, unboundedLength); return;
    default: throw std::runtime_error("vKRN_vInterp: Unsupported Type");
    }
}

// The platform's lookup for float, the kernel's for double.
void lookup(const float* x, IndexMap<float> map, const float* table, unsigned int m, float* out, unsigned int n)
{
    vDSP_vtabi(x, 1, &map.scale, &map.offset, table, m, out, 1, n);
}

void lookup(const double* x, IndexMap<double> map, const double* table, unsigned int m, double* out, unsigned int n)
{
    kernel().vTabi(x, map.scale, map.offset, table, m, out, n);
}

template <class T>
void clampedLookup(const T* x, IndexMap<T> map, const T* table, unsigned int m, T* out, unsigned int n)
{
    if (m != 0)
        lookup(x, map, table, m, out, n);
}

// Extrapolation needs two entries for its end slopes; one entry has none to continue.
template <class T>
void extrapolatedLookup(const T* x, IndexMap<T> map, const T* table, unsigned int m, T* out, unsigned int n)
{
    if (m >= 2)
        kernel().vTabiExtrp(x, map.scale, map.offset, table, m, out, n);
    else
        clampedLookup(x, map, table, m, out, n);
}
} // namespace

KRN_VECTOR_TABLES(KRN_VECTOR_DEFINE)
