/*
 * Elementwise arithmetic on strided float, double and int arrays behind vDSP's C-style signatures.
 * The public functions are thin: they wrap pointer and stride pairs in Strided views, or call a
 * template shared by the float and double forms, and elementwise applies the operation to n
 * elements. Scalar operands arrive as pointers and are read once, before the loop. Distances and
 * complex magnitudes go through a register loop first when the data is dense, and the strided loop
 * finishes the remainder. No state is kept between calls.
 */
#include "platform/StridedLoops.h"
#include "platform/VectorRoutines.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>

namespace vplat
{
namespace
{
using detail::elementwise;
using detail::Strided;

// Generic parameters let one lambda serve float, double and int. An int sum has to fit in int,
// since signed overflow is undefined.
constexpr auto add = [](auto a, auto b) { return a + b; };
// Flips the sign rather than subtracting from zero, so 0.0 becomes -0.0.
constexpr auto negate = [](auto a) { return -a; };
constexpr auto quotient = [](auto dividend, auto divisor) { return dividend / divisor; };
constexpr auto multiplySubtract = [](auto a, auto b, auto c) { return a * b - c; };
// 3 and 4 give 5. The squares are formed directly, so beyond about 1.8e19 a float's square, and
// with it the result, is infinity.
constexpr auto distance = [](auto a, auto b) { return std::sqrt(a * a + b * b); };
// std::fabs has an overload for each floating type, so float input stays in single precision.
constexpr auto magnitude = [](auto a) { return std::fabs(a); };

// A register of each element type, and its square root.
template <class T>
struct Register;

template <>
struct Register<float>
{
    using Type = __m128;
    static Type root(Type v) { return _mm_sqrt_ps(v); }
};

template <>
struct Register<double>
{
    using Type = __m128d;
    static Type root(Type v) { return _mm_sqrt_pd(v); }
};

// sqrt(a * a + b * b) a register at a time over dense arrays: the C library's square root may
// set errno, which keeps the compiler from vectorising the loop; the processor's is correctly
// rounded too, so both give the same bits. Returns how many elements were done.
template <class T>
vDSP_Length denseDistances(const T* a, const T* b, T* c, vDSP_Length n)
{
    using V = typename Register<T>::Type;
    // A 16-byte register gives four lanes for float and two for double.
    constexpr vDSP_Length lanes = sizeof(V) / sizeof(T);
    vDSP_Length i = 0;
    // Whole registers only: with n = 10 floats the loop runs at i = 0 and i = 4 and returns 8,
    // leaving two elements to the caller. With n below lanes it returns 0.
    for (; i + lanes <= n; i += lanes)
    {
        V x, y;
        // Copying through memcpy puts no alignment demand on a, b or c, which a dereferenced V
        // pointer would.
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        // Arithmetic operators on register types are a GCC and Clang extension and work lane by
        // lane.
        const V root = Register<T>::root(x * x + y * y);
        // Both inputs are already in registers when this is written, so c may be the same array as
        // a or b.
        std::memcpy(c + i, &root, sizeof root);
    }
    return i;
}

// Joins the two paths: the dense loop reports how far it got and the strided loop resumes there,
// so neither has to handle the other's case.
template <class T>
void distances(const T* a, vDSP_Stride ia, const T* b, vDSP_Stride ib, T* c, vDSP_Stride ic, vDSP_Length n)
{
    // One stride other than 1 is enough to set done to 0, and the strided loop then covers the
    // full range.
    const vDSP_Length done = ia == 1 && ib == 1 && ic == 1 ? denseDistances(a, b, c, n) : 0;
    // The offsets are nonzero only when the strides are 1, so a negative stride still starts from
    // the caller's pointer.
    elementwise(Strided{c + done * ic, ic}, n - done, distance, Strided{a + done * ia, ia}, Strided{b + done * ib, ib});
}

// The magnitude of re + i im is the distance of its two parts. Both parts share the stride ia, so
// unit strides reach the register loop here too.
template <class Split, class T>
void complexMagnitude(const Split* a, vDSP_Stride ia, T* c, vDSP_Stride ic, vDSP_Length n)
{
    distances<T>(a->realp, ia, a->imagp, ia, c, ic, n);
}

// Takes the divisor b before the dividend a, as the vdiv signatures do, and swaps them for
// quotient: b = 2 and a = 6 give 3.
template <class T>
void divide(const T* b, vDSP_Stride ib, const T* a, vDSP_Stride ia, T* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, quotient, Strided{a, ia}, Strided{b, ib});
}

// Divides each element instead of multiplying by a reciprocal, which would round twice.
template <class T>
void divideByScalar(const T* a, vDSP_Stride ia, T divisor, T* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(
        Strided{c, ic}, n, [divisor](T x) { return x / divisor; }, Strided{a, ia});
}

// Scale is applied before offset: x = 3, scale = 2 and offset = 1 give 7.
template <class T>
void multiplyAdd(const T* a, vDSP_Stride ia, T scale, T offset, T* d, vDSP_Stride id, vDSP_Length n)
{
    elementwise(
        Strided{d, id}, n, [scale, offset](T x) { return x * scale + offset; }, Strided{a, ia});
}

// The sum is formed first, then scaled: 2 and 3 with scale 4 give 20.
template <class T>
void addMultiply(const T* a, vDSP_Stride ia, const T* b, vDSP_Stride ib, T scale, T* d, vDSP_Stride id, vDSP_Length n)
{
    elementwise(
        Strided{d, id}, n, [scale](T x, T y) { return (x + y) * scale; }, Strided{a, ia}, Strided{b, ib});
}

// Weight 0 gives a, weight 1 gives b up to rounding, and values outside [0, 1] extrapolate, as
// nothing clamps them. For example, 2 and 10 with weight 0.25 give 2 + 0.25 * 8 = 4.
template <class T>
void interpolate(const T* a, vDSP_Stride ia, const T* b, vDSP_Stride ib, T weight, T* d, vDSP_Stride id, vDSP_Length n)
{
    elementwise(
        Strided{d, id}, n, [weight](T x, T y) { return x + weight * (y - x); }, Strided{a, ia}, Strided{b, ib});
}
} // namespace

void vDSP_vadd(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, add, Strided{a, ia}, Strided{b, ib});
}

void vDSP_vaddD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic,
                vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, add, Strided{a, ia}, Strided{b, ib});
}

void vDSP_vaddi(const int* a, vDSP_Stride ia, const int* b, vDSP_Stride ib, int* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, add, Strided{a, ia}, Strided{b, ib});
}

void vDSP_vneg(const float* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, negate, Strided{a, ia});
}

void vDSP_vnegD(const double* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, negate, Strided{a, ia});
}

void vDSP_vdiv(const float* b, vDSP_Stride ib, const float* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n)
{
    divide(b, ib, a, ia, c, ic, n);
}

void vDSP_vdivD(const double* b, vDSP_Stride ib, const double* a, vDSP_Stride ia, double* c, vDSP_Stride ic,
                vDSP_Length n)
{
    divide(b, ib, a, ia, c, ic, n);
}

// The divisor is passed on by value, so b must be readable even when n is 0, and writing to c
// cannot change the divisor midway.
void vDSP_vsdiv(const float* a, vDSP_Stride ia, const float* b, float* c, vDSP_Stride ic, vDSP_Length n)
{
    divideByScalar(a, ia, *b, c, ic, n);
}

void vDSP_vsdivD(const double* a, vDSP_Stride ia, const double* b, double* c, vDSP_Stride ic, vDSP_Length n)
{
    divideByScalar(a, ia, *b, c, ic, n);
}

void vDSP_vsmsa(const float* a, vDSP_Stride ia, const float* b, const float* c, float* d, vDSP_Stride id, vDSP_Length n)
{
    multiplyAdd(a, ia, *b, *c, d, id, n);
}

void vDSP_vsmsaD(const double* a, vDSP_Stride ia, const double* b, const double* c, double* d, vDSP_Stride id,
                 vDSP_Length n)
{
    multiplyAdd(a, ia, *b, *c, d, id, n);
}

// The product comes first and c is subtracted from it: 2, 3 and 4 give 2 * 3 - 4 = 2.
void vDSP_vmsb(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, const float* c, vDSP_Stride ic, float* d,
               vDSP_Stride id, vDSP_Length n)
{
    elementwise(Strided{d, id}, n, multiplySubtract, Strided{a, ia}, Strided{b, ib}, Strided{c, ic});
}

void vDSP_vmsbD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, const double* c, vDSP_Stride ic,
                double* d, vDSP_Stride id, vDSP_Length n)
{
    elementwise(Strided{d, id}, n, multiplySubtract, Strided{a, ia}, Strided{b, ib}, Strided{c, ic});
}

void vDSP_vasm(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, const float* c, float* d, vDSP_Stride id,
               vDSP_Length n)
{
    addMultiply(a, ia, b, ib, *c, d, id, n);
}

void vDSP_vasmD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, const double* c, double* d,
                vDSP_Stride id, vDSP_Length n)
{
    addMultiply(a, ia, b, ib, *c, d, id, n);
}

void vDSP_vintb(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, const float* c, float* d,
                vDSP_Stride id, vDSP_Length n)
{
    interpolate(a, ia, b, ib, *c, d, id, n);
}

void vDSP_vintbD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, const double* c, double* d,
                 vDSP_Stride id, vDSP_Length n)
{
    interpolate(a, ia, b, ib, *c, d, id, n);
}

void vDSP_vdist(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n)
{
    distances(a, ia, b, ib, c, ic, n);
}

void vDSP_vdistD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic,
                 vDSP_Length n)
{
    distances(a, ia, b, ib, c, ic, n);
}

void vDSP_vabs(const float* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, magnitude, Strided{a, ia});
}

void vDSP_vabsD(const double* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n)
{
    elementwise(Strided{c, ic}, n, magnitude, Strided{a, ia});
}

// Multiplies split complex arrays, using the conjugate of a when conjugate is -1; any other value
// gives the plain product. For 1 + 2i and 3 + 4i the plain product is -5 + 10i and the conjugated
// one 11 - 2i.
void vDSP_zvmul(const DSPSplitComplex* a, vDSP_Stride ia, const DSPSplitComplex* b, vDSP_Stride ib,
                const DSPSplitComplex* c, vDSP_Stride ic, vDSP_Length n, int conjugate)
{
    const Strided aRe{a->realp, ia}, aIm{a->imagp, ia}, bRe{b->realp, ib}, bIm{b->imagp, ib};
    const Strided outRe{c->realp, ic}, outIm{c->imagp, ic};
    // Each element is read whole before it is written, so the output may be an input.
    for (vDSP_Length k = 0; k < n; ++k)
    {
        // Negating ai here is all the conjugation takes, so the two product formulas below serve
        // both cases.
        const float ar = aRe[k], ai = conjugate == -1 ? -aIm[k] : aIm[k], br = bRe[k], bi = bIm[k];
        outRe[k] = ar * br - ai * bi;
        outIm[k] = ar * bi + ai * br;
    }
}

void vDSP_zvabs(const DSPSplitComplex* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n)
{
    complexMagnitude(a, ia, c, ic, n);
}

void vDSP_zvabsD(const DSPDoubleSplitComplex* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n)
{
    complexMagnitude(a, ia, c, ic, n);
}
} // namespace vplat
