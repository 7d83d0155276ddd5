#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Select.h"

#include <utility>

// Bounds, thresholds and the sign split. Every result is an input element, a scalar argument
// or +0, possibly with its sign bit changed, chosen by the SSE comparison rules of
// SSE41Select.h, which the vector part and the tail share.
namespace
{
using namespace krn_sse41;

template <typename T>
void clip(const T* x, T lo, T hi, T* out, unsigned int n)
{
    // A NaN element gives min(lo, hi); lo > hi gives hi everywhere.
    map<4>(
        n, [](auto v, auto low, auto high) { return sseMin(sseMax(v, low), high); }, out, Array{x}, Scalar{lo},
        Scalar{hi});
}

template <typename T>
void threshold(const T* x, T t, T* out, unsigned int n)
{
    // An element equal to t keeps its own bits (-0 stays -0 at t = +0); a NaN gives t.
    map<1>(
        n, [](auto v, auto limit) { return selectLessEqual(limit, v, v, limit); }, out, Array{x}, Scalar{t});
}

template <typename T>
void signedThreshold(const T* x, T t, T* out, unsigned int n)
{
    // The magnitude of max(|x|, t) with the sign bit of x: one rule for every threshold, so a
    // negative t passes every number unchanged and a NaN element gives |t| with its own sign.
    map<1>(
        n,
        [](auto v, auto limit, auto sign) {
            return bitOr(bitAndNot(sign, sseMax(bitAndNot(sign, v), limit)), bitAnd(sign, v));
        },
        out, Array{x}, Scalar{t}, Scalar{signBit<T>()});
}

template <typename T>
void threshSignedConst(const T* x, T t, T c, T* out, unsigned int n)
{
    // c where t <= x, else -c (c with its sign bit flipped, formed once): an element equal to
    // t gives c and a NaN gives -c, at every position.
    map<4>(
        n, [](auto v, auto limit, auto above, auto below) { return selectLessEqual(limit, v, above, below); }, out,
        Array{x}, Scalar{t}, Scalar{c}, Scalar{bitXor(c, signBit<T>())});
}

template <typename T>
void signSplit(const T* x, T* pos, T* neg, unsigned int n, bool magnitude)
{
    // Where 0 <= x (+0, -0 and +infinity included): pos = x bit for bit, neg = +0. Elsewhere
    // (negative or NaN): pos = +0, neg = x, or -x when the magnitude is asked for. The flip is
    // chosen once, so the flag costs no branch in the loop.
    const T flip = magnitude ? signBit<T>() : T(0);
    const auto parts = [](auto v, auto zero, auto signFlip) {
        return std::pair{selectLessEqual(zero, v, v, zero), selectLessEqual(zero, v, zero, bitXor(v, signFlip))};
    };
    constexpr int lanes = kLanes<T>;
    const Reg<T> zeroReg = splat(T(0));
    const Reg<T> flipReg = splat(flip);
    blockedLoop<4 * lanes>(
        n,
        [&](auto access, unsigned int i) {
            for (unsigned int j = i; j < i + 4 * lanes; j += lanes)
            {
                const auto [p, q] = parts(decltype(access)::load(x + j), zeroReg, flipReg);
                decltype(access)::store(pos + j, p);
                decltype(access)::store(neg + j, q);
            }
        },
        [&](unsigned int i) {
            const auto [p, q] = parts(x[i], T(0), flip);
            pos[i] = p;
            neg[i] = q;
        },
        x, static_cast<const T*>(pos), static_cast<const T*>(neg));
}
} // namespace

void KRNSSE41::vClip(const float* x, float lo, float hi, float* out, unsigned int n) const { clip(x, lo, hi, out, n); }
void KRNSSE41::vClip(const double* x, double lo, double hi, double* out, unsigned int n) const
{
    clip(x, lo, hi, out, n);
}

void KRNSSE41::vThreshold(const float* x, float t, float* out, unsigned int n) const { threshold(x, t, out, n); }
void KRNSSE41::vThreshold(const double* x, double t, double* out, unsigned int n) const { threshold(x, t, out, n); }

void KRNSSE41::vSignedThreshold(const float* x, float t, float* out, unsigned int n) const
{
    signedThreshold(x, t, out, n);
}
void KRNSSE41::vSignedThreshold(const double* x, double t, double* out, unsigned int n) const
{
    signedThreshold(x, t, out, n);
}

void KRNSSE41::vThreshSignedConst(const float* x, float t, float c, float* out, unsigned int n) const
{
    threshSignedConst(x, t, c, out, n);
}
void KRNSSE41::vThreshSignedConst(const double* x, double t, double c, double* out, unsigned int n) const
{
    threshSignedConst(x, t, c, out, n);
}

void KRNSSE41::vSignSplit(const float* x, float* pos, float* neg, unsigned int n, bool magnitude) const
{
    signSplit(x, pos, neg, n, magnitude);
}
void KRNSSE41::vSignSplit(const double* x, double* pos, double* neg, unsigned int n, bool magnitude) const
{
    signSplit(x, pos, neg, n, magnitude);
}
