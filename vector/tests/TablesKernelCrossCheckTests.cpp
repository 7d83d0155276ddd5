// Every clipping, threshold, rounding, table, decimation and sign-split kernel of KRNSSE41,
// run over the counts around its block size with its arrays on and off the 16-byte grid:
// results are bit-identical whatever the placement, match a scalar reference written from
// the operation's definition, and nothing outside the arrays is written.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/EveryPosition.h"
#include "vector/tests/KernelModels.h"
#include "vector/tests/PlacedArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace krn_tables_test;

// Builds a list of kernel cases and checks each one against a scalar model and against itself
// under different array placements. A case bundles a way to make inputs, a call and a model; the
// typed test at the end walks the list over several counts and rotations. runPlaced copies the
// inputs into placed arrays, makes the call and returns the outputs. The run with each array at
// offset 0 is compared with the model by value, and later placements and in-place runs are
// compared with that run bit for bit, so they rely on its check.
template <typename T>
using Arrays = std::vector<std::vector<T>>;

// One kernel under test: its block size, its input arrays for a count, the call, and the
// reference for its outputs.
template <typename T>
struct KernelCase
{
    std::string name;
    // Elements per pass of the kernel's vector part. The test derives its counts from it,
    // including block - 1 in unsigned arithmetic, so it must be at least 1; tableCase also uses it
    // to tell vector part from tail.
    unsigned int block;
    std::size_t outputs;
    // Inputs for n elements; `rotation` moves the special values to other positions.
    std::function<Arrays<T>(unsigned int n, unsigned int rotation)> inputs;
    // The pointers follow the order of `inputs`, then of the outputs. n counts output elements;
    // for decimation the input arrays are longer than that.
    std::function<void(const KRNSSE41&, const std::vector<T*>& in, const std::vector<T*>& out, unsigned int n)> call;
    // Works on the unplaced inputs and must return `outputs` arrays of n elements, in the order in
    // which the call receives its output pointers.
    std::function<Arrays<T>(const Arrays<T>& in, unsigned int n)> model;
    // Signed because it doubles as a switch: a negative value skips the in-place runs, any other
    // value indexes the output pointers.
    int inPlaceOutput; // the output that may be the very first input itself, or -1
};

template <typename T>
std::vector<T> specialValues()
{
    using L = std::numeric_limits<T>;
    // The largest value below one half. Adding 0.5 to it rounds up to 1, so a rounding built as
    // floor(x + 0.5) would give 1 here instead of 0.
    const T belowHalf = std::nextafter(T(0.5), T(0));
    // At this size the type has no fraction bits left, so the value is its own floor. Adding a
    // half would be a tie and move it to the next even number.
    const T pastExact = T(1) / L::epsilon() + T(1); // 2^23 + 1 (float), 2^52 + 1 (double)
    return {L::quiet_NaN(), -L::quiet_NaN(), T(0), -T(0), L::infinity(), -L::infinity(), T(0.5), T(-0.5), T(1),
            T(-1), T(2.5), T(-2.5), belowHalf, pastExact, L::denorm_min(), -L::denorm_min(), T(3.75), T(-1.25),
            T(0.25), L::max(), -L::max()};
}

// Special values spread over every third position, random values in [lo, hi] between them.
template <typename T>
std::vector<T> mixedValues(unsigned int n, unsigned int rotation, std::vector<T> specials, T lo, T hi)
{
    // The seed depends on the rotation alone, so a failure can be repeated, and for one rotation a
    // shorter array is the beginning of a longer one.
    std::mt19937 engine(1234 + rotation);
    std::uniform_real_distribution<double> dist(lo, hi);
    std::vector<T> values(n);
    // A stride of 3 shares no factor with 2 or 4 lanes, so specials visit different lanes:
    // positions 0, 3, 6 and 9 fall in lanes 0, 3, 2 and 1 of a float register. With rotation 2,
    // position 6 takes specials[4].
    for (unsigned int i = 0; i < n; ++i)
        values[i] = i % 3 == 0 ? specials[(i / 3 + rotation) % specials.size()] : static_cast<T>(dist(engine));
    return values;
}

template <typename T>
std::vector<T> mixed(unsigned int n, unsigned int rotation)
{
    // The range reaches beyond the clip bounds of -1 and 1 and the thresholds used below, so
    // random values land on both sides of each.
    return mixedValues<T>(n, rotation, specialValues<T>(), -4, 4);
}

// Element-wise case: out[i] = model(x[i]).
template <typename T, typename Call, typename Model>
KernelCase<T> elementwise(std::string name, unsigned int block, Call call, Model model)
{
    // The model sees only the value, not its position, so this fits kernels whose vector part and
    // tail agree. The closing 0 lets the single output overwrite x.
    return {name,
            block,
            1,
            [](unsigned int n, unsigned int rotation) { return Arrays<T>{mixed<T>(n, rotation)}; },
            [call](const KRNSSE41& k, const std::vector<T*>& in, const std::vector<T*>& out, unsigned int n) {
                call(k, in[0], out[0], n);
            },
            [model](const Arrays<T>& in, unsigned int n) {
                std::vector<T> out(n);
                for (unsigned int i = 0; i < n; ++i)
                    out[i] = model(in[0][i]);
                return Arrays<T>{out};
            },
            0};
}

template <typename T>
std::vector<T> lookupTable()
{
    // The entries rise and fall and are exact in both types. The end slopes differ, 2.5 at the
    // start and 8 at the end, so extrapolation with the wrong end's slope shows: position 6 gives
    // 7 + 8 = 15.
    return {T(-2), T(0.5), T(3), T(3.25), T(-1), T(7)};
}

// Table case: out[i] = model(table, x[i], whether i lies in the vector part).
template <typename T, typename Call, typename Model>
KernelCase<T> tableCase(std::string name, unsigned int block, std::vector<T> specials, T lo, T hi, Call call,
                        Model model)
{
    // The lambdas copy what they capture because the case outlives this call's arguments.
    return {name,
            block,
            1,
            [specials, lo, hi](unsigned int n, unsigned int rotation) {
                return Arrays<T>{mixedValues<T>(n, rotation, specials, lo, hi)};
            },
            [call](const KRNSSE41& k, const std::vector<T*>& in, const std::vector<T*>& out, unsigned int n) {
                call(k, in[0], out[0], n);
            },
            [model, block](const Arrays<T>& in, unsigned int n) {
                std::vector<T> out(n);
                // The integer division drops the partial block: with block 16 and n = 35 the limit
                // is 32, and elements 32 to 34 count as tail. The model needs this because a NaN
                // position can give different entries in the two parts.
                for (unsigned int i = 0; i < n; ++i)
                    out[i] = model(in[0][i], i < n / block * block);
                return Arrays<T>{out};
            },
            0};
}

template <typename T>
KernelCase<T> signSplitCase(bool magnitude, unsigned int block)
{
    // The closing 1 makes the second output the one that may overwrite x; the first output is not
    // run in place here.
    return {magnitude ? "vSignSplit magnitude" : "vSignSplit",
            block,
            2,
            [](unsigned int n, unsigned int rotation) { return Arrays<T>{mixed<T>(n, rotation)}; },
            [magnitude](const KRNSSE41& k, const std::vector<T*>& in, const std::vector<T*>& out, unsigned int n) {
                k.vSignSplit(in[0], out[0], out[1], n, magnitude);
            },
            [magnitude](const Arrays<T>& in, unsigned int n) {
                Arrays<T> out(2, std::vector<T>(n));
                // The model returns both parts of one element as a pair, and tie stores them under
                // the same index of the two outputs, in the kernel's argument order.
                for (unsigned int i = 0; i < n; ++i)
                    std::tie(out[0][i], out[1][i]) = signSplitModel(in[0][i], magnitude);
                return out;
            },
            1};
}

// Decimation with a given step and tap count; inputs hold n·step + m elements.
template <typename T>
KernelCase<T> downsampleCase(bool twoInputs, int step, unsigned int taps)
{
    // Called anew for the kernel and for the model, so both get the same coefficients. With zero
    // taps the vector is empty.
    const auto filter = [taps] {
        std::vector<T> f(taps);
        // The coefficients fall from 5/24 through 1/8 to exactly 0 at j = 5 and are negative after
        // that. Having no symmetry, they expose a filter applied in reverse.
        for (unsigned int j = 0; j < taps; ++j)
            f[j] = T(1) / T(j + 3) - T(0.125);
        return f;
    };
    return {std::string(twoInputs ? "vDownsample2" : "vDownsample") + " step " + std::to_string(step) + " taps " +
                std::to_string(taps),
            16 / sizeof(T),
            twoInputs ? 2u : 1u,
            [twoInputs, step, taps](unsigned int n, unsigned int rotation) {
                Arrays<T> in;
                // Adding 7 gives the second input a seed that no rotation of the first uses and
                // shifts its three specials by one place, so swapped channels show. The 1e6 among
                // values within 1 makes sums sensitive to the order of additions, which the
                // bitwise comparison can reveal if it varies with placement.
                for (unsigned int c = 0; c < (twoInputs ? 2u : 1u); ++c)
                    in.push_back(mixedValues<T>(n * step + taps, rotation + 7 * c, {T(0), -T(0), T(1e6)}, -1, 1));
                return in;
            },
            [twoInputs, step, filter, taps](const KRNSSE41& k, const std::vector<T*>& in, const std::vector<T*>& out,
                                            unsigned int n) {
                // Held in a local so that f.data() stays valid during the call.
                const std::vector<T> f = filter();
                if (twoInputs)
                    k.vDownsample2(in[0], in[1], step, f.data(), taps, out[0], out[1], n);
                else
                    k.vDownsample(in[0], step, f.data(), taps, out[0], n);
            },
            [step, filter](const Arrays<T>& in, unsigned int n) {
                Arrays<T> out;
                // Each input is filtered on its own, so the two-input kernel must give what two
                // single runs would.
                for (const auto& input : in)
                    out.push_back(downsampleModel(input, step, filter(), n));
                return out;
            },
            -1};
}

template <typename T>
std::vector<KernelCase<T>> kernelCases()
{
    // Four floats or two doubles. The block sizes below are stated as one or four registers and
    // must match the kernels, or the split between vector part and tail shifts in the table
    // models.
    constexpr unsigned int one = 16 / sizeof(T); // lanes of one register
    const T lo = T(-1), hi = T(1), t = T(0.5), c = T(2);
    const auto table = lookupTable<T>();
    const T hiIndex = static_cast<T>(table.size() - 1);
    using L = std::numeric_limits<T>;
    // With scale 1 and offset 0 these are positions: before the table, exactly on the last entry,
    // far past it, and between entries. Position 2.25 gives 0.75·3 + 0.25·3.25 = 3.0625.
    const std::vector<T> lookupSpecials = {L::quiet_NaN(), L::infinity(), -L::infinity(), T(0), -T(0), T(-2),
                                           hiIndex, T(2.25), T(100), T(-0.5), T(0.75)};
    // No position reaches the last index, 5, and +infinity is left out: vInterpQuad is not told
    // the table's size, so it cannot hold a position at the end. Negative positions are allowed
    // and extrapolate the first parabola.
    const std::vector<T> positions = {L::quiet_NaN(), -L::infinity(), T(0), T(1), T(2), T(0.5), T(-1), T(3.5),
                                      T(-2.5), T(1.5), T(4.75)};

    // The lambdas capture by copy, the table included, because the cases are returned and called
    // after these locals are gone.
    std::vector<KernelCase<T>> cases = {
        elementwise<T>(
            "vClip", 4 * one, [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vClip(x, lo, hi, out, n); },
            [=](T x) { return clipModel(x, lo, hi); }),
        elementwise<T>(
            "vClip reversed bounds", 4 * one,
            [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vClip(x, hi, lo, out, n); },
            [=](T x) { return clipModel(x, hi, lo); }),
        elementwise<T>(
            "vThreshold", one, [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vThreshold(x, t, out, n); },
            [=](T x) { return thresholdModel(x, t); }),
        elementwise<T>(
            "vThreshold at zero", one,
            [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vThreshold(x, T(0), out, n); },
            [=](T x) { return thresholdModel(x, T(0)); }),
        elementwise<T>(
            "vSignedThreshold", one,
            [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vSignedThreshold(x, t, out, n); },
            [=](T x) { return signedThresholdModel(x, t); }),
        elementwise<T>(
            "vSignedThreshold negative", one,
            [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vSignedThreshold(x, -t, out, n); },
            [=](T x) { return signedThresholdModel(x, -t); }),
        elementwise<T>(
            "vSignedThreshold NaN", one,
            [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vSignedThreshold(x, L::quiet_NaN(), out, n); },
            [=](T x) { return signedThresholdModel(x, L::quiet_NaN()); }),
        elementwise<T>(
            "vThreshSignedConst", 4 * one,
            [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vThreshSignedConst(x, t, c, out, n); },
            [=](T x) { return threshSignedConstModel(x, t, c); }),
        elementwise<T>(
            "vThreshSignedConst negative zero constant", 4 * one,
            [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vThreshSignedConst(x, T(1), -T(0), out, n); },
            [=](T x) { return threshSignedConstModel(x, T(1), -T(0)); }),
        elementwise<T>(
            "vFloor", one, [](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vFloor(x, out, n); },
            [](T x) { return std::floor(x); }),
        elementwise<T>(
            "vFrac", one, [](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vFrac(x, out, n); },
            [](T x) { return fracModel(x); }),
        elementwise<T>(
            "vTri", one, [](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vTri(x, T(0.75), T(3), out, n); },
            [](T x) { return triangleModel(x, T(0.75), T(3)); }),
        elementwise<T>(
            "vTriNorm", one, [](const KRNSSE41& k, const T* x, T* out, unsigned int n) { k.vTriNorm(x, out, n); },
            [](T x) { return unitTriangleModel(x); }),
        signSplitCase<T>(false, 4 * one),
        signSplitCase<T>(true, 4 * one),
        tableCase<T>(
            "vTabi", 4 * one, lookupSpecials, -1, 6,
            [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) {
                k.vTabi(x, T(1), T(0), table.data(), static_cast<unsigned int>(table.size()), out, n);
            },
            [=](T x, bool vectorPart) { return tabiModel(table, x, vectorPart); }),
        tableCase<T>(
            "vTabi scaled", 4 * one, lookupSpecials, -1, 6,
            [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) {
                // The model takes a position, so its lambda applies the same scale and offset
                // first. These must change together; x = 5 becomes 4.25, inside the table.
                k.vTabi(x, T(0.75), T(0.5), table.data(), static_cast<unsigned int>(table.size()), out, n);
            },
            [=](T x, bool vectorPart) { return tabiModel(table, x * T(0.75) + T(0.5), vectorPart); }),
        tableCase<T>(
            "vTabiExtrp", 4 * one, lookupSpecials, -3, 8,
            [=](const KRNSSE41& k, const T* x, T* out, unsigned int n) {
                // Inputs from -3 to 8 become positions from -1.75 to 6.5, which pass both ends of
                // the table, so both end slopes are used.
                k.vTabiExtrp(x, T(0.75), T(0.5), table.data(), static_cast<unsigned int>(table.size()), out, n);
            },
            [=](T x, bool vectorPart) { return tabiExtrpModel(table, x * T(0.75) + T(0.5), vectorPart); }),
        tableCase<T>(
            "vInterpQuad", 4 * one, positions, -3, T(4.99),
            [=](const KRNSSE41& k, const T* p, T* out, unsigned int n) { k.vInterpQuad(table.data(), p, out, n); },
            [=](T p, bool vectorPart) { return interpQuadModel(table, p, vectorPart); }),
    };
    // The tap counts lie around the register width: none, one, just under a register, exactly one,
    // and two registers plus one. For doubles one - 1 is 1 again, so that case runs twice.
    for (bool two : {false, true})
        for (int step : {1, 2, 3})
            for (unsigned int taps : {0u, 1u, one - 1, one, 2 * one + 1, 7u})
                cases.push_back(downsampleCase<T>(two, step, taps));
    return cases;
}

// Runs one case with each array `offsets[k]` elements off the grid (offsets cycle over the
// arrays, inputs first); with inPlace the case's in-place output is the first input itself.
// Returns the outputs.
template <typename T>
Arrays<T> runPlaced(const KRNSSE41& kernels, const KernelCase<T>& kc, const Arrays<T>& inputs, unsigned int n,
                    const std::vector<std::size_t>& offsets, bool inPlace)
{
    std::vector<PlacedArray<T>> in;
    std::vector<PlacedArray<T>> out;
    // Runs on from the inputs to the outputs. With offsets {0, 0, 1}, one input and two outputs,
    // only the second output is off the grid.
    std::size_t k = 0;
    for (const auto& values : inputs)
        in.emplace_back(values, offsets[k++ % offsets.size()]);
    // The filler stands out from expected results, so an element the kernel fails to write shows
    // up in the comparison.
    for (std::size_t o = 0; o < kc.outputs; ++o)
        out.emplace_back(std::vector<T>(n, T(-123)), offsets[k++ % offsets.size()]);

    // Pointers are taken only after both vectors are complete, since growing a vector moves its
    // elements.
    std::vector<T*> inPtr;
    std::vector<T*> outPtr;
    for (auto& a : in)
        inPtr.push_back(a.data());
    for (auto& a : out)
        outPtr.push_back(a.data());
    // Needs inPlaceOutput to be 0 or more. The output array it replaces stays allocated, and its
    // guards are still checked.
    if (inPlace)
        outPtr[kc.inPlaceOutput] = inPtr[0];
    kc.call(kernels, inPtr, outPtr, n);

    Arrays<T> result;
    // The in-place result is read back from the first input, which has n elements in the cases
    // that allow this.
    for (std::size_t o = 0; o < kc.outputs; ++o)
        result.push_back(inPlace && static_cast<int>(o) == kc.inPlaceOutput ? in[0].values() : out[o].values());
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    for (const auto& a : in)
        EXPECT_TRUE(a.guardsIntact()) << "an input array or its guards were changed";
    for (const auto& a : out)
        EXPECT_TRUE(a.guardsIntact()) << "a write landed outside an output array";
    // Skipped in place, where the first input is meant to change. Comparing bits lets an unchanged
    // NaN count as equal.
    if (!inPlace)
        for (std::size_t i = 0; i < in.size(); ++i)
            EXPECT_EQ(bitsOf(in[i].values()), bitsOf(inputs[i])) << "input " << i << " was written";
    return result;
}

template <typename T>
class TablesKernelCrossCheck : public ::testing::Test
{
};
TYPED_TEST_SUITE(TablesKernelCrossCheck, ElementTypes);

TYPED_TEST(TablesKernelCrossCheck, PlacementNeverChangesAResultAndEveryElementMatchesTheReference)
{
    using T = TypeParam;
    const KRNSSE41 kernels;
    const std::vector<std::vector<std::size_t>> placements = {{0}, {1}, {1, 0}, {0, 0, 1}, {0, 1}};
    for (const KernelCase<T>& kc : kernelCases<T>())
    {
        const unsigned int b = kc.block;
        // Covers an empty call, tails alone, one exact block, a block with one element left, and
        // two blocks with a tail of three. A block of 16 gives 0, 1, 15, 16, 17 and 35.
        for (unsigned int n : {0u, 1u, b - 1, b, b + 1, 2 * b + 3})
            for (unsigned int rotation = 0; rotation < 7; ++rotation)
            {
                SCOPED_TRACE(kc.name + ", n = " + std::to_string(n) + ", rotation " + std::to_string(rotation));
                const Arrays<T> inputs = kc.inputs(n, rotation);
                const Arrays<T> expected = kc.model(inputs, n);
                const Arrays<T> aligned = runPlaced(kernels, kc, inputs, n, placements[0], false);
                for (std::size_t o = 0; o < expected.size(); ++o)
                    for (unsigned int i = 0; i < n; ++i)
                        ASSERT_TRUE(sameValue(aligned[o][i], expected[o][i]))
                            << "output " << o << ", element " << i << " of " << n << ", input " << inputs[0][i];
                for (std::size_t p = 1; p < placements.size(); ++p)
                {
                    const Arrays<T> placed = runPlaced(kernels, kc, inputs, n, placements[p], false);
                    // Stricter than comparing values: the sign of a zero and the payload of a NaN
                    // must also agree.
                    for (std::size_t o = 0; o < aligned.size(); ++o)
                        EXPECT_EQ(bitsOf(placed[o]), bitsOf(aligned[o])) << "placement " << p << ", output " << o;
                }
                // Only the first two placements are used, since each gives one offset to every
                // array and the shared array can have only one.
                if (kc.inPlaceOutput >= 0)
                    for (const auto& placement : {placements[0], placements[1]})
                    {
                        const Arrays<T> inPlace = runPlaced(kernels, kc, inputs, n, placement, true);
                        for (std::size_t o = 0; o < aligned.size(); ++o)
                            EXPECT_EQ(bitsOf(inPlace[o]), bitsOf(aligned[o])) << "in place, output " << o;
                    }
            }
    }
}
} // namespace
