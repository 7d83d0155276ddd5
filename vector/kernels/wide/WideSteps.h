#pragma once

// The main-loop steps of the wide kernel variants, as data: for each operation and element
// type, the width of its registers and how many registers one step handles. Constants only:
// nothing here becomes code, so the variants may share it.
namespace krn_wide
{
struct Step
{
    int bits;      // register width
    int registers; // registers per step
};

// The register layout of a variant's main loops: 256-bit throughout (AVX, AVX+FMA, AVX2+FMA),
// or AVX-512's mix of 512- and 256-bit operations.
enum class Layout
{
    avx256,
    avx512
};

enum class Elementwise
{
    add,
    sub,
    mul,
    square,
    div,
    reciprocal,
    scalarByArray, // svDiv
    arrayByScalar, // vsDiv
    abs,
    neg,
    fill,
    scalarAdd,
    scalarMul
};

// The steps of one operation: float and double, in each register layout.
struct StepRow
{
    Step avx256[2]; // float, double
    Step avx512[2];
};

constexpr Step y1{256, 1}, y2{256, 2}, y4{256, 4}, z1{512, 1}, z2{512, 2}, z4{512, 4};

// The row of `op` in a table written in the order of its enumeration.
template <typename Op, int N>
constexpr Step pick(const StepRow (&rows)[N], Op op, Layout layout, bool isDouble)
{
    const StepRow& row = rows[static_cast<int>(op)];
    return (layout == Layout::avx256 ? row.avx256 : row.avx512)[isDouble ? 1 : 0];
}

// The stepOf overloads are found by argument-dependent lookup from a variant's StepOf.
constexpr Step stepOf(Layout layout, Elementwise op, bool isDouble)
{
    // In the order of Elementwise. AVX-512 Foundation has no floating-point bit operations,
    // so abs and neg keep 256-bit registers; the rest as chosen per operation.
    constexpr StepRow rows[] = {
        {{y1, y1}, {z1, z1}}, // add
        {{y1, y1}, {z1, z1}}, // sub
        {{y1, y1}, {z1, z1}}, // mul
        {{y1, y1}, {z1, z1}}, // square
        {{y1, y1}, {y1, y1}}, // div
        {{y1, y1}, {z1, y1}}, // reciprocal
        {{y1, y1}, {z1, y1}}, // scalarByArray
        {{y1, y1}, {z1, z1}}, // arrayByScalar
        {{y1, y1}, {y1, y1}}, // abs
        {{y1, y1}, {y1, y1}}, // neg
        {{y1, y1}, {z1, z1}}, // fill
        {{y2, y4}, {z2, y4}}, // scalarAdd
        {{y4, y4}, {z2, z4}}, // scalarMul
    };
    return pick(rows, op, layout, isDouble);
}

// Products combined with sums, the crossfade and the mid/side pair. In AVX-512 only the sum
// times a third array and the mid/side pair take 512-bit registers; the crossfade's step
// decides which elements round as its tail, so it is the same in every wide variant.
enum class MultiplyAdd
{
    addMul,
    mulAdd,
    mulMul,
    mulMulAdd,
    scalarMulAdd,     // vsMulAdd
    scalarsMulAdd,    // vsMulsAdd
    scalarsMulMulAdd, // vsMulsMulAdd
    subMul,
    subScalarMul, // vSubsMul
    crossfade,
    midSide
};

constexpr Step stepOf(Layout layout, MultiplyAdd op, bool isDouble)
{
    constexpr StepRow rows[] = {
        {{y1, y1}, {z1, z1}}, // addMul
        {{y1, y1}, {y1, y1}}, // mulAdd
        {{y2, y2}, {y2, y2}}, // mulMul
        {{y1, y1}, {y1, y1}}, // mulMulAdd
        {{y2, y1}, {y2, y1}}, // scalarMulAdd
        {{y1, y1}, {y1, y1}}, // scalarsMulAdd
        {{y1, y1}, {y1, y1}}, // scalarsMulMulAdd
        {{y2, y2}, {y2, y2}}, // subMul
        {{y1, y1}, {y1, y1}}, // subScalarMul
        {{y2, y2}, {y2, y2}}, // crossfade
        {{y2, y2}, {z2, z2}}, // midSide
    };
    return pick(rows, op, layout, isDouble);
}

// Bounds, thresholds, maxima, signs and the sign split: 256-bit registers in every variant.
enum class Comparison
{
    copySign,
    clip,
    max,
    maxMag,
    signSplit,
    threshold,
    threshSignedConst,
    signedThreshold
};

constexpr Step stepOf(Layout layout, Comparison op, bool isDouble)
{
    constexpr StepRow rows[] = {
        {{y1, y1}, {y1, y1}}, // copySign
        {{y4, y4}, {y4, y4}}, // clip
        {{y1, y1}, {y1, y1}}, // max
        {{y1, y1}, {y1, y1}}, // maxMag
        {{y4, y4}, {y4, y4}}, // signSplit
        {{y1, y1}, {y1, y1}}, // threshold
        {{y4, y4}, {y4, y4}}, // threshSignedConst
        {{y1, y1}, {y1, y1}}, // signedThreshold
    };
    return pick(rows, op, layout, isDouble);
}

// Integer parts and triangle waves: one 256-bit register per step in every variant.
enum class Rounding
{
    floor,
    frac,
    tri,
    triNorm
};

constexpr Step stepOf(Layout, Rounding, bool) { return y1; }

// Complex sums and products. AVX-512 takes 512-bit registers for the split sum, the in-place
// split product and the split multiply-accumulates; interleaved values and the split product
// into a third pair stay in 256-bit registers. The multiply-accumulates' steps decide which
// elements round as their tails.
enum class Complex
{
    add,         // zvAdd
    interleaved, // zvMul and zvMulAdd on KRNComplex values: registers of interleaved parts
    mulSplit,    // zvMul into a third pair of arrays
    mulInPlace,  // zvMul into the first pair
    mulAddSplit, // zvMulAdd on split arrays
    mulAdd2      // zvMulAdd2
};

constexpr Step stepOf(Layout layout, Complex op, bool isDouble)
{
    constexpr StepRow rows[] = {
        {{y1, y1}, {z1, z1}}, // add
        {{y2, y2}, {y2, y2}}, // interleaved
        {{y1, y1}, {y1, y1}}, // mulSplit
        {{y1, y1}, {z1, z1}}, // mulInPlace
        {{y1, y2}, {z1, z2}}, // mulAddSplit
        {{y1, y1}, {z1, z1}}, // mulAdd2
    };
    return pick(rows, op, layout, isDouble);
}

// Sums over whole arrays. AVX-512 keeps 256-bit registers for the mean and the sum of squares
// (so their results are those of the 256-bit variants) and takes 512-bit registers for the dot
// products; each register of a step adds into an accumulator of its own.
enum class Reduction
{
    mean,
    sumSq,
    dot // dotProduct and dotProduct2
};

constexpr Step stepOf(Layout layout, Reduction op, bool isDouble)
{
    constexpr StepRow rows[] = {
        {{y1, y1}, {y1, y1}}, // mean
        {{y4, y4}, {y4, y4}}, // sumSq
        {{y2, y4}, {z2, z4}}, // dot
    };
    return pick(rows, op, layout, isDouble);
}

// Table lookups: four registers per step, so that the fetches of independent lanes overlap;
// AVX-512 looks up in 512-bit registers (two of them for float, which it gathers) and keeps
// 256-bit registers for the quadratic interpolation. The steps decide which elements take the
// tail's formulas.
enum class Table
{
    lookup,       // vTabi, vTabiExtrp
    interpolation // vInterpQuad
};

constexpr Step stepOf(Layout layout, Table op, bool isDouble)
{
    constexpr StepRow rows[] = {
        {{y4, y4}, {z2, z4}}, // lookup
        {{y4, y4}, {y4, y4}}, // interpolation
    };
    return pick(rows, op, layout, isDouble);
}

// Filters over arrays: the FIR kernels form one register's lanes of outputs per block, with the
// taps in registers of the same width; the polynomial takes one register of elements per step.
// The convolution keeps 256-bit registers in AVX-512.
enum class Filter
{
    conv,
    downsample, // vDownsample and vDownsample2
    poly
};

constexpr Step stepOf(Layout layout, Filter op, bool isDouble)
{
    constexpr StepRow rows[] = {
        {{y1, y1}, {y1, y1}}, // conv
        {{y1, y1}, {z1, z1}}, // downsample
        {{y1, y1}, {z1, z1}}, // poly
    };
    return pick(rows, op, layout, isDouble);
}
} // namespace krn_wide
