// Split complex arithmetic: real and imaginary parts in separate arrays indexed alike.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

namespace krn_sse41
{
namespace
{
// Each formula writes its Out results through its first Out parameters, from the inputs at
// one index: `Registers` registers per step. A step reads all its inputs before it writes, so
// an output may be the very same array as an input. The tail runs tailFormula, which rounds in
// another order for the multiply-accumulates.
template <int Registers, typename T, std::size_t Out, typename VectorFormula, typename TailFormula, typename... In>
void mapParts(unsigned int n, VectorFormula&& vectorFormula, TailFormula&& tailFormula,
              const std::array<T*, Out>& outputs, const In*... inputs)
{
    constexpr int lanes = kLanes<T>;
    // Spreads the result array into Out separate reference arguments ahead of the operands, so a
    // formula can name its results re and im. The same helper serves arrays of registers and
    // arrays of single values. Operands are passed by value, so a formula works on copies.
    const auto apply = [](auto& formula, auto* results, auto... operands) {
        [&]<std::size_t... K>(std::index_sequence<K...>) { formula(results[K]..., operands...); }
        (std::make_index_sequence<Out>{});
    };
    const auto vectorStep = [&](auto access, unsigned int i) {
        using Access = decltype(access);
        // Visits the block one register at a time: for doubles with Registers = 2, r takes i and i
        // + 2, covering four elements.
        for (unsigned int r = i; r < i + Registers * lanes; r += lanes)
        {
            // Results are collected here and stored only once the whole formula has run, which is
            // what lets an output array double as an input.
            Reg<T> y[Out];
            apply(vectorFormula, y, Access::load(inputs + r)...);
            for (std::size_t k = 0; k < Out; ++k)
                Access::store(outputs[k] + r, y[k]);
        }
    };
    const auto tailStep = [&](unsigned int i) {
        T y[Out];
        apply(tailFormula, y, inputs[i]...);
        for (std::size_t k = 0; k < Out; ++k)
            outputs[k][i] = y[k];
    };
    // std::apply turns the output array into a parameter pack, so that outputs and inputs can be
    // handed to the loop side by side.
    std::apply(
        [&](auto... out) {
            // The block size must equal what vectorStep covers in one call; a different figure
            // would skip elements or process some twice.
            blockedLoop<Registers * lanes>(n, vectorStep, tailStep, static_cast<const T*>(out)..., inputs...);
        },
        outputs);
}

constexpr auto kSum = [](auto& re, auto& im, auto ar, auto ai, auto br, auto bi) {
    re = add(ar, br);
    im = add(ai, bi);
};
constexpr auto kProduct = [](auto& re, auto& im, auto ar, auto ai, auto br, auto bi) {
    // For (1 + 2i) * (3 + 4i) this gives re = 3 - 8 = -5, and the next line im = 4 + 6 = 10.
    re = sub(mul(ar, br), mul(ai, bi));
    im = add(mul(ar, bi), mul(ai, br));
};

// acc += a * b: the vector part and the tail round in different orders, so their last bits
// can differ for the same inputs.
constexpr auto kMulAddVector = [](auto& re, auto& im, auto ar, auto ai, auto br, auto bi, auto accRe, auto accIm) {
    re = add(mul(ar, br), sub(accRe, mul(ai, bi)));
    im = add(mul(ar, bi), add(mul(ai, br), accIm));
};
constexpr auto kMulAddTail = [](auto& re, auto& im, auto ar, auto ai, auto br, auto bi, auto accRe, auto accIm) {
    re = sub(add(mul(ar, br), accRe), mul(ai, bi));
    // Sums the two products before the accumulator joins. In float, with ar * bi = -16777216, ai *
    // br = 16777216 and accIm = 1, this gives 0 + 1 = 1; kMulAddVector first rounds 16777216 + 1
    // back to 16777216 and ends at 0.
    im = add(add(mul(ar, bi), mul(ai, br)), accIm);
};

// Two accumulators updated with a * c and b * c, sharing the operand c.
template <typename Step>
constexpr auto sharedOperand(Step step)
{
    return [step](auto& re1, auto& im1, auto& re2, auto& im2, auto ar, auto ai, auto br, auto bi, auto cr, auto ci,
                  auto acc1Re, auto acc1Im, auto acc2Re, auto acc2Im) {
        // Both steps work on operands loaded before either ran, so the second never sees what the
        // first computed, even if an accumulator is also one of the inputs.
        step(re1, im1, ar, ai, cr, ci, acc1Re, acc1Im);
        step(re2, im2, br, bi, cr, ci, acc2Re, acc2Im);
    };
}

template <typename T>
void sum(const T* ar, const T* ai, const T* br, const T* bi, T* outRe, T* outIm, unsigned int n)
{
    // The same formula serves vector part and tail, so an element's order of operations does not
    // depend on its position.
    mapParts<1>(n, kSum, kSum, std::array{outRe, outIm}, ar, ai, br, bi);
}

template <typename T>
void product(const KRNSplitComplex<T>& a, const KRNSplitComplex<T>& b, const KRNSplitComplex<T>& out, unsigned int n)
{
    mapParts<1>(n, kProduct, kProduct, std::array{out.re, out.im}, static_cast<const T*>(a.re),
                static_cast<const T*>(a.im), static_cast<const T*>(b.re), static_cast<const T*>(b.im));
}

// Four elements per step: one float register, two double registers.
template <typename T>
void mulAdd(const T* ar, const T* ai, const T* br, const T* bi, T* re, T* im, unsigned int n)
{
    mapParts<4 / kLanes<T>>(n, kMulAddVector, kMulAddTail, std::array{re, im}, ar, ai, br, bi,
                            static_cast<const T*>(re), static_cast<const T*>(im));
}

template <typename T>
void mulAdd2(const T* ar, const T* ai, const T* br, const T* bi, const T* cr, const T* ci, T* re1, T* im1, T* re2,
             T* im2, unsigned int n)
{
    // Four outputs and ten inputs, all of one pointer type: a swapped pair would still compile, so
    // the order must follow the parameters of sharedOperand.
    mapParts<1>(n, sharedOperand(kMulAddVector), sharedOperand(kMulAddTail), std::array{re1, im1, re2, im2}, ar, ai, br,
                bi, cr, ci, static_cast<const T*>(re1), static_cast<const T*>(im1), static_cast<const T*>(re2),
                static_cast<const T*>(im2));
}
} // namespace
} // namespace krn_sse41

using namespace krn_sse41;

void KRNSSE41::zvAdd(const float* are, const float* aim, const float* bre, const float* bim, float* outRe, float* outIm,
                     unsigned int n) const
{
    sum(are, aim, bre, bim, outRe, outIm, n);
}

void KRNSSE41::zvAdd(const double* are, const double* aim, const double* bre, const double* bim, double* outRe,
                     double* outIm, unsigned int n) const
{
    sum(are, aim, bre, bim, outRe, outIm, n);
}

void KRNSSE41::zvMul(const KRNSplitComplex<float>* a, const KRNSplitComplex<float>* b,
                     const KRNSplitComplex<float>* out, unsigned int n) const
{
    // The three descriptors are dereferenced before the count is looked at, so they must be valid
    // even when n is 0.
    product(*a, *b, *out, n);
}

void KRNSSE41::zvMul(const KRNSplitComplex<double>* a, const KRNSplitComplex<double>* b,
                     const KRNSplitComplex<double>* out, unsigned int n) const
{
    product(*a, *b, *out, n);
}

void KRNSSE41::zvMul(KRNSplitComplex<float>* a, const KRNSplitComplex<float>* b, unsigned int n) const
{
    // In place: a supplies the left operand and receives the product. The imaginary part still
    // needs the old real part; with 1 + 2i times 3 + 4i, reusing the new real part -5 would give
    // -20 + 6 = -14 instead of 10.
    product(*a, *b, *a, n);
}

void KRNSSE41::zvMul(KRNSplitComplex<double>* a, const KRNSplitComplex<double>* b, unsigned int n) const
{
    product(*a, *b, *a, n);
}

void KRNSSE41::zvMulAdd(const float* are, const float* aim, const float* bre, const float* bim, float* outRe,
                        float* outIm, unsigned int n) const
{
    // outRe and outIm are read as well as written, so they must hold a starting value, zeros for a
    // plain product.
    mulAdd(are, aim, bre, bim, outRe, outIm, n);
}

void KRNSSE41::zvMulAdd(const double* are, const double* aim, const double* bre, const double* bim, double* outRe,
                        double* outIm, unsigned int n) const
{
    mulAdd(are, aim, bre, bim, outRe, outIm, n);
}

void KRNSSE41::zvMulAdd2(const float* are, const float* aim, const float* bre, const float* bim, const float* cre,
                         const float* cim, float* out1Re, float* out1Im, float* out2Re, float* out2Im,
                         unsigned int n) const
{
    // out1 gains a * c and out2 gains b * c; the shared operand is the third pair, not the first.
    mulAdd2(are, aim, bre, bim, cre, cim, out1Re, out1Im, out2Re, out2Im, n);
}

void KRNSSE41::zvMulAdd2(const double* are, const double* aim, const double* bre, const double* bim, const double* cre,
                         const double* cim, double* out1Re, double* out1Im, double* out2Re, double* out2Im,
                         unsigned int n) const
{
    mulAdd2(are, aim, bre, bim, cre, cim, out1Re, out1Im, out2Re, out2Im, n);
}
