// The clipping, threshold, rounding, triangle-wave, sign-split and table kernels over the
// counts around their block sizes and every misalignment, against scalar models written from
// their definitions (KernelModels.h).

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/KernelModels.h"
#include "vector/tests/KernelPropertyHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace tables_property_tests {

namespace
{
using krn_test::ElementwiseOp;
using namespace krn_tables_test;

// Describes each kernel as an element-wise operation with a scalar model and passes the list to
// krn_test::checkElementwise under sixteen seeds, for float and for double. A call receives array
// pointers p, and its model receives one element of each array in v and writes expected values to
// r under the same indices, so r[1] belongs to p[1]. Where a kernel works in place, input and
// result share index 0. Lookup models also use the flag for the vector part, because a position
// such as NaN can give different results there and in the tail.
template <typename T>
using Call = std::function<void(const KRNSIMD&, T* const*, unsigned int)>;

// out = model(x): arrays x and out, or x alone updated in place.
template <typename T, typename Model>
std::vector<ElementwiseOp<T>> unaryOp(const std::string& name, int block, Call<T> call, Call<T> inPlace, Model model)
{
    // The second field is the number of arrays: 2 with a separate output, 1 when x is overwritten.
    // Both entries share one model, which ignores the flag because these kernels must agree in
    // vector part and tail.
    return {
        {name, 2, block, -1, call, [model](const T* v, T* r, bool) { r[1] = model(v[0]); }, {}},
        {name + " in place", 1, block, -1, inPlace, [model](const T* v, T* r, bool) { r[0] = model(v[0]); }, {}},
    };
}

// A table lookup: out = model(x, whether the element lies in the vector part).
template <typename T, typename Model>
ElementwiseOp<T> lookupOp(const std::string& name, Call<T> call, Model model, std::function<T(T)> domain = {})
{
    // The block is four registers, 16 floats or 8 doubles. An empty domain leaves the inputs
    // unmapped, which suits the two vTabi lookups since they accept positions beyond the table;
    // vInterpQuad supplies one.
    return {name, 2,     64 / static_cast<int>(sizeof(T)),
            -1,   call,  [model](const T* v, T* r, bool vectorPart) { r[1] = model(v[0], vectorPart); },
            {},   domain};
}

template <typename T>
std::vector<ElementwiseOp<T>> tableOps()
{
    constexpr int r1 = 16 / sizeof(T), r4 = 4 * r1; // one and four registers
    const T lo = -1, hi = 1, t = 1, c = T(2.5);
    const T nan = std::numeric_limits<T>::quiet_NaN();
    std::vector<ElementwiseOp<T>> ops;
    // Takes the list by value and appends it; each unaryOp adds two entries, the separate and the
    // in-place form.
    const auto add = [&ops](std::vector<ElementwiseOp<T>> more) { ops.insert(ops.end(), more.begin(), more.end()); };

    add(unaryOp<T>(
        "vClip", r4, [=](auto& k, T* const* p, unsigned n) { k.vClip(p[0], lo, hi, p[1], n); },
        [=](auto& k, T* const* p, unsigned n) { k.vClip(p[0], lo, hi, p[0], n); },
        [=](T x) { return clipModel(x, lo, hi); }));
    // The model gets the bounds in the same reversed order, so the result for lo > hi is pinned
    // rather than left open.
    add(unaryOp<T>(
        "vClip with lo > hi", r4, [=](auto& k, T* const* p, unsigned n) { k.vClip(p[0], hi, lo, p[1], n); },
        [=](auto& k, T* const* p, unsigned n) { k.vClip(p[0], hi, lo, p[0], n); },
        [=](T x) { return clipModel(x, hi, lo); }));
    // The lambdas copy the loop's limit; a reference would dangle once the operations are stored
    // and run later.
    for (T limit : {t, T(0)})
        add(unaryOp<T>(
            "vThreshold t = " + std::to_string(limit), r1,
            [=](auto& k, T* const* p, unsigned n) { k.vThreshold(p[0], limit, p[1], n); },
            [=](auto& k, T* const* p, unsigned n) { k.vThreshold(p[0], limit, p[0], n); },
            [=](T x) { return thresholdModel(x, limit); }));
    // Both zeros are listed because they compare equal but differ in sign bit, and NaN because
    // every ordered comparison with it is false.
    for (T limit : {t, T(0), -T(0), -t, nan})
        add(unaryOp<T>(
            "vSignedThreshold t = " + std::to_string(limit), r1,
            [=](auto& k, T* const* p, unsigned n) { k.vSignedThreshold(p[0], limit, p[1], n); },
            [=](auto& k, T* const* p, unsigned n) { k.vSignedThreshold(p[0], limit, p[0], n); },
            [=](T x) { return signedThresholdModel(x, limit); }));
    // The threshold stays at 1 while the constant varies. Negative zero and -2.5 bring the
    // constant's own sign into the result.
    for (T constant : {c, -T(0), -c})
        add(unaryOp<T>(
            "vThreshSignedConst c = " + std::to_string(constant), r4,
            [=](auto& k, T* const* p, unsigned n) { k.vThreshSignedConst(p[0], t, constant, p[1], n); },
            [=](auto& k, T* const* p, unsigned n) { k.vThreshSignedConst(p[0], t, constant, p[0], n); },
            [=](T x) { return threshSignedConstModel(x, t, constant); }));
    add(unaryOp<T>(
        "vFloor", r1, [](auto& k, T* const* p, unsigned n) { k.vFloor(p[0], p[1], n); },
        [](auto& k, T* const* p, unsigned n) { k.vFloor(p[0], p[0], n); }, [](T x) { return std::floor(x); }));
    add(unaryOp<T>(
        "vFrac", r1, [](auto& k, T* const* p, unsigned n) { k.vFrac(p[0], p[1], n); },
        [](auto& k, T* const* p, unsigned n) { k.vFrac(p[0], p[0], n); }, [](T x) { return fracModel(x); }));
    // The arguments 0.75 and 3 appear in both calls and in the model and must be changed together.
    add(unaryOp<T>(
        "vTri", r1, [](auto& k, T* const* p, unsigned n) { k.vTri(p[0], T(0.75), T(3), p[1], n); },
        [](auto& k, T* const* p, unsigned n) { k.vTri(p[0], T(0.75), T(3), p[0], n); },
        [](T x) { return triangleModel(x, T(0.75), T(3)); }));
    add(unaryOp<T>(
        "vTriNorm", r1, [](auto& k, T* const* p, unsigned n) { k.vTriNorm(p[0], p[1], n); },
        [](auto& k, T* const* p, unsigned n) { k.vTriNorm(p[0], p[0], n); }, [](T x) { return unitTriangleModel(x); }));

    for (bool magnitude : {false, true})
    {
        const std::string name = magnitude ? "vSignSplit magnitude" : "vSignSplit";
        // Three arrays: x, then the two outputs in the order in which the model's pair holds them.
        ops.push_back({name,
                       3,
                       r4,
                       -1,
                       [=](auto& k, T* const* p, unsigned n) { k.vSignSplit(p[0], p[1], p[2], n, magnitude); },
                       [=](const T* v, T* r, bool) { std::tie(r[1], r[2]) = signSplitModel(v[0], magnitude); },
                       {}});
        // The second output goes to p[0], so the pair is stored in r[1] and r[0]. The model reads
        // v and writes r, so x is not lost before it is used.
        ops.push_back({name + ", neg over x",
                       2,
                       r4,
                       -1,
                       [=](auto& k, T* const* p, unsigned n) { k.vSignSplit(p[0], p[1], p[0], n, magnitude); },
                       [=](const T* v, T* r, bool) { std::tie(r[1], r[0]) = signSplitModel(v[0], magnitude); },
                       {}});
    }

    // Static, so the lambdas can use it without capturing it and it still exists when the returned
    // operations run.
    static const std::vector<T> table = {T(-2), T(0.5), T(3), T(3.25), T(-1), T(7)};
    // With m = 6 the domain for vInterpQuad takes the remainder by 7 and subtracts 2: -9.5 becomes
    // 2.5 and then 0.5, and 12 becomes 5 and then 3. NaN is not finite and stays NaN.
    const auto m = static_cast<unsigned int>(table.size());
    // Positions are x·0.5 + 2, so the table's ends, 0 and 5, lie at x = -4 and x = 6. At x = 1 the
    // position is 2.5, halfway between 3 and 3.25, which gives 3.125.
    ops.push_back(lookupOp<T>(
        "vTabi", [=](auto& k, T* const* p, unsigned n) { k.vTabi(p[0], T(0.5), T(2), table.data(), m, p[1], n); },
        [](T x, bool vectorPart) { return tabiModel(table, x * T(0.5) + T(2), vectorPart); }));
    // At x = 8 the position is 6, one past the last entry, and the end slope of 8 gives 7 + 8 =
    // 15.
    ops.push_back(lookupOp<T>(
        "vTabiExtrp",
        [=](auto& k, T* const* p, unsigned n) { k.vTabiExtrp(p[0], T(0.5), T(2), table.data(), m, p[1], n); },
        [](T x, bool vectorPart) { return tabiExtrpModel(table, x * T(0.5) + T(2), vectorPart); }));
    // Positions must stay below m - 1: finite values are folded into [-2, m - 1), +infinity
    // becomes -infinity.
    ops.push_back(lookupOp<T>(
        "vInterpQuad", [](auto& k, T* const* p, unsigned n) { k.vInterpQuad(table.data(), p[0], p[1], n); },
        [](T p, bool vectorPart) { return interpQuadModel(table, p, vectorPart); },
        [m](T v) { return std::isfinite(v) ? std::fmod(std::fabs(v), T(m + 1)) - T(2) : -std::fabs(v); }));
    return ops;
}

// Several seeds, so that the sparse special values reach every operation in both parts; the
// edge-value tests pin each special value at every position.
template <typename T>
void checkAll()
{
    const KRNSSE41 kernel;
    const auto ops = tableOps<T>();
    // The seeds passed on are distinct while the list has at most 100 operations, since 10·i then
    // stays below the step of 1000. Operation 3 under seed 2 gets 2030.
    for (std::uint32_t seed = 0; seed < 16; ++seed)
        for (std::size_t i = 0; i < ops.size(); ++i)
            krn_test::checkElementwise(kernel, ops[i], static_cast<std::uint32_t>(1000 * seed + 10 * i));
}

TEST(TableKernelProperties, Float)
{
    checkAll<float>();
}
TEST(TableKernelProperties, Double)
{
    checkAll<double>();
}
} // namespace

}  // namespace tables_property_tests
