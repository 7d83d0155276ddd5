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

// Found by argument-dependent lookup from a variant's StepOf.
constexpr Step stepOf(Layout layout, Elementwise op, bool isDouble)
{
    struct Row
    {
        Step avx256[2]; // float, double
        Step avx512[2];
    };
    constexpr Step y1{256, 1}, y2{256, 2}, y4{256, 4}, z1{512, 1}, z2{512, 2}, z4{512, 4};
    // In the order of Elementwise. AVX-512 Foundation has no floating-point bit operations,
    // so abs and neg keep 256-bit registers; the rest as chosen per operation.
    constexpr Row rows[] = {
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
    const Row& row = rows[static_cast<int>(op)];
    return (layout == Layout::avx256 ? row.avx256 : row.avx512)[isDouble ? 1 : 0];
}
} // namespace krn_wide
