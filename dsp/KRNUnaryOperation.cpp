/*
 * Applies one function, picked by an integer code, to a block in place or to a single value. The
 * block form runs on the SIMD kernels and the platform math, writing each intermediate result back
 * into x, while the scalar form uses the standard library. The two take different routes for some
 * codes, such as exp(x · ln 2) against std::exp2, so their last bits need not agree. A new code
 * needs a case in both switches, or one form leaves its input unchanged.
 */
#include "dsp/KRNUnaryOperation.h"

#include "dsp/KRNPlatformMath.h"
#include "vector/KRNActiveSIMD.h"

#include <cmath>

namespace
{
// The constants in the precision of the value, each rounded from the double one.
template <typename T>
struct Constants
{
    static constexpr T decibelsToLog = static_cast<T>(0.11512925464970228); // ln(10) / 20
    static constexpr T ln2 = static_cast<T>(0.6931471805599453);
    static constexpr T third = static_cast<T>(0.3333333333333333);
    static constexpr T quarter = static_cast<T>(0.25);
};

// exp(x × scale), the form of the powers of 10 and 2.
template <typename T>
void expScaledBlock(T* x, T scale, unsigned int n)
{
    vKRN_activeSIMD->vsMul(x, scale, x, n);
    KRNPlatformMath<T>::exp(x, x, n);
}

// exp(ln(x) × exponent), the form of the roots.
template <typename T>
void rootBlock(T* x, T exponent, unsigned int n)
{
    // For x = 16 and an exponent of 0.25, ln 16 ≈ 2.7726 becomes 0.6931, whose exponential is 2.
    KRNPlatformMath<T>::log(x, x, n);
    expScaledBlock(x, exponent, n);
}
} // namespace

template <typename T>
void applyUnaryOperation(int code, T* x, unsigned int n)
{
    using C = Constants<T>;
    switch (code)
    {
    // 20 dB × 0.115129 ≈ 2.302585, and the exponential of that is a gain of 10.
    case KRNUnaryOperation::DecibelsToGain: expScaledBlock(x, C::decibelsToLog, n); break;
    case KRNUnaryOperation::Exp: KRNPlatformMath<T>::exp(x, x, n); break;
    case KRNUnaryOperation::Exp2: expScaledBlock(x, C::ln2, n); break;
    case KRNUnaryOperation::Abs: KRNPlatformMath<T>::abs(x, x, n); break;
    case KRNUnaryOperation::Square: vKRN_activeSIMD->vSq(x, n); break;
    case KRNUnaryOperation::SquareRoot: KRNPlatformMath<T>::sqrt(x, x, n); break;
    case KRNUnaryOperation::CubeRoot: rootBlock(x, C::third, n); break;
    case KRNUnaryOperation::FourthRoot: rootBlock(x, C::quarter, n); break;
    case KRNUnaryOperation::OneMinus: vKRN_activeSIMD->vsMulsAdd(x, T(-1), T(1), x, n); break;
    case KRNUnaryOperation::Log: KRNPlatformMath<T>::log(x, x, n); break;
    default: break;
    }
}

template <typename T>
T applyUnaryOperation(int code, T x)
{
    using C = Constants<T>;
    switch (code)
    {
    case KRNUnaryOperation::DecibelsToGain: return std::exp(x * C::decibelsToLog);
    case KRNUnaryOperation::Exp: return std::exp(x);
    case KRNUnaryOperation::Exp2: return std::exp2(x);
    case KRNUnaryOperation::Abs: return std::fabs(x);
    case KRNUnaryOperation::Square: return x * x;
    case KRNUnaryOperation::SquareRoot: return std::sqrt(x);
    // A negative finite x gives NaN, since the exponent is not a whole number; std::cbrt would
    // return a negative root.
    case KRNUnaryOperation::CubeRoot: return std::pow(x, C::third);
    case KRNUnaryOperation::FourthRoot: return std::pow(x, C::quarter);
    case KRNUnaryOperation::OneMinus: return T(1) - x;
    case KRNUnaryOperation::Log: return std::log(x);
    default: return x;
    }
}

// The templates are defined in this source file, so other files can link only the types
// instantiated here.
template void applyUnaryOperation<float>(int, float*, unsigned int);
template void applyUnaryOperation<double>(int, double*, unsigned int);
template float applyUnaryOperation<float>(int, float);
template double applyUnaryOperation<double>(int, double);
