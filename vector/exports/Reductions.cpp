/*
 * Finds extremes with their positions and tests whole arrays, then defines the exported reductions
 * from their table.
 */
#include "vector/exports/Reductions.h"

#include "vector/exports/Routes.h"

#include <algorithm>
#include <cmath>

using namespace krn_exports;

namespace
{
// routine(start, step, &value, &offset, n) is one of the platform's indexed extremes.
template <class T, class Routine>
void extremeAndIndex(Routine routine, const T* x, T* out, int* index, bool backwards, unsigned int n)
{
    // The routine reports the first extreme it meets, so walking from the end finds the last
    // occurrence; walk.index turns its offset into an array index.
    const Walk walk = Walk::over(n, backwards);
    vDSP_Length offset = 0;
    routine(x + walk.start, walk.step, out, &offset, n);
    *index = walk.index(offset);
}

template <class T>
bool allZero(const T* x, unsigned int n)
{
    return std::all_of(x, x + n, [](T v) { return v == 0; });
}

template <class T>
bool allEqual(const T* a, const T* b, unsigned int n)
{
    // Compares by value, not by bits: 0.0 equals -0.0.
    return std::equal(a, a + n, b);
}

template <class T>
bool anyNaN(const T* x, unsigned int n)
{
    return std::any_of(x, x + n, [](T v) { return std::isnan(v); });
}
} // namespace

KRN_VECTOR_REDUCTIONS(KRN_VECTOR_DEFINE)
