/*
 * Bounds vectors element by element: clips them to a range, replaces what lies under a threshold,
 * or keeps the larger or smaller of two inputs. Scalar bounds arrive by pointer and are read
 * before the loop starts, so an output that overwrites them cannot change the bounds midway. A
 * small lambda then decides each element, and elementwise supplies the walk over strides.
 */
#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

#include <cmath>

namespace vplat
{
namespace
{
using detail::elementwise;
using detail::Strided;

// A NaN element stays NaN: it is neither below lo nor above hi.
template <class T>
void clip(const T* a, vDSP_Stride ia, T lo, T hi, T* d, vDSP_Stride id, vDSP_Length n)
{
    // The test against lo comes first, which settles bounds given in the wrong order: with lo 2
    // and hi 1, an x of 0 gives 2 and an x of 3 gives 1.
    elementwise(
        Strided{d, id}, n, [lo, hi](T x) { return x < lo ? lo : (x > hi ? hi : x); }, Strided{a, ia});
}

// A NaN element fails the comparison and gives the replacement.
template <class T>
void threshold(const T* a, vDSP_Stride ia, T t, T below, T* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(
        Strided{c, ic}, n, [t, below](T x) { return x >= t ? x : below; }, Strided{a, ia});
}

// A NaN on either side fails the comparison and yields b, so the operand order matters: (NaN, 1)
// gives 1, but (1, NaN) gives NaN. smaller behaves the same way.
constexpr auto larger = [](auto a, auto b) { return a >= b ? a : b; };
constexpr auto smaller = [](auto a, auto b) { return a <= b ? a : b; };
// The result is the magnitude, not the signed element: -3 and 2 give 3.
constexpr auto largerMagnitude = [](auto a, auto b) { return larger(std::fabs(a), std::fabs(b)); };
} // namespace

void vDSP_vclip(const float* a, vDSP_Stride ia, const float* b, const float* c, float* d, vDSP_Stride id, vDSP_Length n)
{
    clip(a, ia, *b, *c, d, id, n);
}

void vDSP_vclipD(const double* a, vDSP_Stride ia, const double* b, const double* c, double* d, vDSP_Stride id,
                 vDSP_Length n)
{
    clip(a, ia, *b, *c, d, id, n);
}

void vDSP_vthr(const float* a, vDSP_Stride ia, const float* b, float* c, vDSP_Stride ic, vDSP_Length n)
{
    // The threshold is its own replacement: at 2, the elements 1 and 3 become 2 and 3.
    threshold(a, ia, *b, *b, c, ic, n);
}

void vDSP_vthrD(const double* a, vDSP_Stride ia, const double* b, double* c, vDSP_Stride ic, vDSP_Length n)
{
    threshold(a, ia, *b, *b, c, ic, n);
}

void vDSP_vthres(const float* a, vDSP_Stride ia, const float* b, float* c, vDSP_Stride ic, vDSP_Length n)
{
    // Here what lies below becomes zero: at 2, the elements 1 and 3 become 0 and 3.
    threshold(a, ia, *b, 0.0f, c, ic, n);
}

void vDSP_vthresD(const double* a, vDSP_Stride ia, const double* b, double* c, vDSP_Stride ic, vDSP_Length n)
{
    threshold(a, ia, *b, 0.0, c, ic, n);
}

void vDSP_vthrsc(const float* a, vDSP_Stride ia, const float* b, const float* c, float* d, vDSP_Stride id,
                 vDSP_Length n)
{
    // An element equal to t counts as reached and gives +constant; a NaN fails the comparison and
    // gives -constant.
    const float t = *b, constant = *c;
    elementwise(
        Strided{d, id}, n, [t, constant](float x) { return x >= t ? constant : -constant; }, Strided{a, ia});
}

void vDSP_vmax(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, larger, Strided{a, ia}, Strided{b, ib});
}

void vDSP_vmaxD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic,
                vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, larger, Strided{a, ia}, Strided{b, ib});
}

void vDSP_vmin(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, smaller, Strided{a, ia}, Strided{b, ib});
}

void vDSP_vminD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic,
                vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, smaller, Strided{a, ia}, Strided{b, ib});
}

void vDSP_vmaxmg(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic,
                 vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, largerMagnitude, Strided{a, ia}, Strided{b, ib});
}

void vDSP_vmaxmgD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic,
                  vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, largerMagnitude, Strided{a, ia}, Strided{b, ib});
}
} // namespace vplat
