// Reductions, maxima, complex arithmetic and filters of the reference kernels over the counts
// around each block size and every misalignment, against scalar models of their exact order
// of steps written here.
#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/KernelArrayHarness.h"
#include "vector/tests/KernelModels.h"
#include "testing/SumOrderModels.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace reduction_filter_property_tests {

namespace
{
using krn_test::ArrayOp;
using krn_test::Arrays;
using krn_test::ElementwiseOp;

// ---- Complex steps ----

enum class Step
{
    product,           // re = ar·br − ai·bi, im = ar·bi + ai·br
    splitVector,       // accumulators of the split vector part
    interleavedVector, // accumulators of the interleaved vector part
    tail               // accumulators of every tail
};

// The three accumulating steps are the same sum in exact arithmetic and differ only in where they
// round, so the brackets must stay as they are. In float, with re = 2^24 and both ar·br and ai·bi
// equal to 1, the tail step gives (1 + 2^24) − 1 = 16777215, because 2^24 + 1 rounds back to 2^24,
// while both vector steps give 16777216.
template <typename T>
std::array<T, 2> complexStep(Step step, T ar, T ai, T br, T bi, T re, T im)
{
    switch (step)
    {
    // The accumulators are ignored here, so a caller may pass whatever the output slots hold.
    case Step::product: return {ar * br - ai * bi, ar * bi + ai * br};
    case Step::splitVector: return {ar * br + (re - ai * bi), ar * bi + (ai * br + im)};
    case Step::interleavedVector: return {re + (ar * br - ai * bi), im + (ar * bi + ai * br)};
    // The tail leaves the switch for the return below, so the function has a value on every path.
    case Step::tail: break;
    }
    // The imaginary part rounds like the interleaved vector step, since swapping the operands of
    // an addition changes nothing. Only the real part tells the two apart.
    return {(ar * br + re) - ai * bi, (ar * bi + ai * br) + im};
}

// Writes the step of the split parts at v[at[0..3]] and the accumulator v[at[4]], v[at[5]]
// into r[at[4]], r[at[5]].
template <typename T>
void splitStep(Step step, const T* v, T* r, std::array<int, 6> at)
{
    // All six inputs are passed by value and both results exist before the first write, so an
    // output slot may also be an input slot.
    const auto [re, im] = complexStep(step, v[at[0]], v[at[1]], v[at[2]], v[at[3]], v[at[4]], v[at[5]]);
    r[at[4]] = re;
    r[at[5]] = im;
}

// ---- Polynomials ----

template <typename T>
ElementwiseOp<T> polynomialOp(unsigned int m, bool inPlace)
{
    // The lambdas below capture the coefficients by copy because the returned operation outlives
    // this function. For m = 0 the vector is empty, and the kernel gets a coefficient count of 0.
    const std::vector<T> c = krn_test::uniformValues<T>(m, m);
    // In place, array 0 is both input and output and the operation has one array. Otherwise the
    // result goes to array 1 and there are two, hence out + 1 below.
    const int out = inPlace ? 0 : 1;
    return {"vPoly m " + std::to_string(m) + (inPlace ? " in place" : ""),
            out + 1,
            krn_test::kReferenceLanes<T>,
            -1,
            [c, m, out](auto& k, T* const* p, unsigned n) { k.vPoly(p[0], c.data(), m, p[out], n); },
            [c, out](const T* v, T* r, bool) { r[out] = krn_test::polynomialModel(false, v[0], c); },
            {}};
}

// Operations whose arrays are all indexed alike.
template <typename T>
std::vector<ElementwiseOp<T>> elementwiseOps()
{
    // Third entry of the operations below. The split zvMulAdd is the exception: it gives 4 for
    // both element types.
    constexpr int r1 = krn_test::kReferenceLanes<T>;
    std::vector<ElementwiseOp<T>> ops = {
        {"vMax",
         3,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vMax(p[0], p[1], p[2], n); },
         [](const T* v, T* r, bool) { r[2] = krn_tables_test::sseMax(v[0], v[1]); },
         {}},
        {"vMaxMag",
         3,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.vMaxMag(p[0], p[1], p[2], n); },
         [](const T* v, T* r, bool) { r[2] = krn_tables_test::sseMax(std::fabs(v[0]), std::fabs(v[1])); },
         {}},
        {"zvAdd",
         6,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.zvAdd(p[0], p[1], p[2], p[3], p[4], p[5], n); },
         [](const T* v, T* r, bool) {
             r[4] = v[0] + v[2];
             r[5] = v[1] + v[3];
         },
         {}},
        {"zvMul split",
         6,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) {
             const KRNSplitComplex<T> a{p[0], p[1]}, b{p[2], p[3]}, out{p[4], p[5]};
             k.zvMul(&a, &b, &out, n);
         },
         [](const T* v, T* r, bool) {
             // The last two indices only name the outputs here, since a product has no
             // accumulator.
             splitStep(Step::product, v, r, {0, 1, 2, 3, 4, 5});
         },
         {}},
        {"zvMul split in place",
         4,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) {
             // This overload has no separate output: the product overwrites a, so a is the one
             // operand that is not const.
             KRNSplitComplex<T> a{p[0], p[1]};
             const KRNSplitComplex<T> b{p[2], p[3]};
             k.zvMul(&a, &b, n);
         },
         [](const T* v, T* r, bool) {
             // Indices 0 and 1 appear twice: as the parts of the first factor and as the place of
             // the result.
             splitStep(Step::product, v, r, {0, 1, 2, 3, 0, 1});
         },
         {}},
        {"zvMulAdd split",
         6,
         4,
         -1,
         [](auto& k, T* const* p, unsigned n) { k.zvMulAdd(p[0], p[1], p[2], p[3], p[4], p[5], n); },
         [](const T* v, T* r, bool vectorPart) {
             // The kernel rounds differently in its vector part and its tail, so the model has to
             // know on which side of the boundary the element lies.
             splitStep(vectorPart ? Step::splitVector : Step::tail, v, r, {0, 1, 2, 3, 4, 5});
         },
         {}},
        {"zvMulAdd2",
         10,
         r1,
         -1,
         [](auto& k, T* const* p, unsigned n) {
             k.zvMulAdd2(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], n);
         },
         [](const T* v, T* r, bool vectorPart) {
             const Step step = vectorPart ? Step::splitVector : Step::tail;
             // Arrays 4 and 5 hold the factor shared by both products. Arrays 0 and 1 accumulate
             // into 6 and 7, and arrays 2 and 3 into 8 and 9, so neither step reads what the other
             // one writes.
             splitStep(step, v, r, {0, 1, 4, 5, 6, 7});
             splitStep(step, v, r, {2, 3, 4, 5, 8, 9});
         },
         {}},
    };
    // Up to the 64 coefficients of the broadcast table, and beyond it.
    for (unsigned int m : {0u, 1u, 2u, 4u, 64u, 65u})
        ops.push_back(polynomialOp<T>(m, false));
    // In place the kernel overwrites its own argument, so an element must be read for the last
    // time before its result is stored.
    ops.push_back(polynomialOp<T>(4, true));
    return ops;
}

// ---- Reductions ----

// The reference kernels' order of the sum of factors(i).first · factors(i).second.
template <typename T, typename Factors>
T orderedSum(unsigned int n, krn_test::Summed op, bool separateTail, Factors factors)
{
    // The shape depends on the kind of reduction, because the kernels do not all use the same
    // number of accumulators. separateTail chooses between a tail summed from 0 on its own and one
    // added element by element to the block total.
    return krn_test::orderedSum<T>(n, krn_test::referenceShape<T>(op), separateTail, factors);
}

// Model for both sumSq and meanSq, which differ only by the final division.
template <typename T>
T sumOfSquares(const std::vector<T>& x, unsigned int n)
{
    return orderedSum<T>(n, krn_test::Summed::sumSq, true, [&](unsigned int i) { return std::pair{x[i], x[i]}; });
}

// Also models each half of dotProduct2, whose two sums must round exactly like two separate dot
// products.
template <typename T>
T dot(const std::vector<T>& a, const std::vector<T>& b, unsigned int n)
{
    return orderedSum<T>(n, krn_test::Summed::dot, true, [&](unsigned int i) { return std::pair{a[i], b[i]}; });
}

template <typename T>
std::vector<ArrayOp<T>> reductionOps()
{
    // The number after each name is the block size of that reduction: one register for the mean,
    // four for the squares, and 8 elements for the dot products whatever the type, which makes 8 /
    // lanes registers.
    constexpr int lanes = krn_test::kReferenceLanes<T>;
    return {
        {"mean", lanes,
         [](unsigned n) {
             return std::vector<unsigned>{n, 1};
         },
         [](auto& k, T* const* p, unsigned n) { k.mean(p[0], p[1], n); },
         [](Arrays<T>& a, unsigned n) {
             // A second factor of 1 makes every product exact, so the sum-of-products model serves
             // for a plain sum. The tail is not separate here: for 1, 2, 3, 4, 5 with 4 lanes the
             // block gives 10, the 5 is added to it, and 15 / 5 = 3. For n = 0 the division 0 / 0
             // gives NaN.
             a[1][0] = orderedSum<T>(n, krn_test::Summed::mean, false,
                                     [&](unsigned i) {
                                         return std::pair{a[0][i], T(1)};
                                     }) /
                       static_cast<T>(n);
         }},
        {"sumSq", 4 * lanes,
         [](unsigned n) {
             return std::vector<unsigned>{n, 1};
         },
         [](auto& k, T* const* p, unsigned n) { k.sumSq(p[0], p[1], n); },
         [](Arrays<T>& a, unsigned n) { a[1][0] = sumOfSquares(a[0], n); }},
        {"meanSq", 4 * lanes,
         [](unsigned n) {
             return std::vector<unsigned>{n, 1};
         },
         [](auto& k, T* const* p, unsigned n) { k.meanSq(p[0], p[1], n); },
         [](Arrays<T>& a, unsigned n) { a[1][0] = sumOfSquares(a[0], n) / static_cast<T>(n); }},
        {"dotProduct", 8,
         [](unsigned n) {
             return std::vector<unsigned>{n, n, 1};
         },
         [](auto& k, T* const* p, unsigned n) { k.dotProduct(p[0], p[1], p[2], n); },
         [](Arrays<T>& a, unsigned n) { a[2][0] = dot(a[0], a[1], n); }},
        {"dotProduct2", 8,
         [](unsigned n) {
             // Three inputs and two single results. Array 2 is the operand that both products
             // share.
             return std::vector<unsigned>{n, n, n, 1, 1};
         },
         [](auto& k, T* const* p, unsigned n) { k.dotProduct2(p[0], p[1], p[2], p[3], p[4], n); },
         [](Arrays<T>& a, unsigned n) {
             a[3][0] = dot(a[0], a[2], n);
             a[4][0] = dot(a[1], a[2], n);
         }},
    };
}

// ---- Interleaved complex arrays ----

template <typename T>
KRNComplex<T>* complexes(T* p)
{
    // Views 2n scalars as n records, which needs each record to be a real part directly followed
    // by its imaginary part.
    return reinterpret_cast<KRNComplex<T>*>(p);
}

// Interleaved arrays 0 (a), 1 (b) and 2 (out): elements below nv take the vector step.
template <typename T>
void interleavedModel(Arrays<T>& a, unsigned int n, unsigned int nv, Step vectorStep, Step tailStep)
{
    for (unsigned int i = 0; i < n; ++i)
    {
        // Array 2 supplies the accumulators and receives the result, so both of its values are
        // read before either is overwritten.
        const auto [re, im] = complexStep(i < nv ? vectorStep : tailStep, a[0][2 * i], a[0][2 * i + 1], a[1][2 * i],
                                          a[1][2 * i + 1], a[2][2 * i], a[2][2 * i + 1]);
        a[2][2 * i] = re;
        a[2][2 * i + 1] = im;
    }
}

// Model for both vComplexToReal overloads: even positions of array 0 are real parts and go to
// array 1, odd positions go to array 2.
template <typename T>
void toParts(Arrays<T>& a, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
    {
        a[1][i] = a[0][2 * i];
        a[2][i] = a[0][2 * i + 1];
    }
}

template <typename T>
std::vector<ArrayOp<T>> interleavedOps()
{
    constexpr int lanes = krn_test::kReferenceLanes<T>;
    // Sizes count scalars while n counts complex elements, so an interleaved array needs 2n
    // entries and a split part needs n.
    const auto toPartsSizes = [](unsigned n) { return std::vector<unsigned>{2 * n, n, n}; };
    const auto productSizes = [](unsigned n) { return std::vector<unsigned>{2 * n, 2 * n, 2 * n}; };
    return {
        {"vComplexToReal interleaved", lanes, toPartsSizes,
         [](auto& k, T* const* p, unsigned n) { k.vComplexToReal(static_cast<const T*>(p[0]), p[1], p[2], n); },
         toParts<T>},
        {"vComplexToReal records", lanes, toPartsSizes,
         [](auto& k, T* const* p, unsigned n) { k.vComplexToReal(complexes(p[0]), p[1], p[2], n); }, toParts<T>},
        {"zvMul interleaved", lanes, productSizes,
         [](auto& k, T* const* p, unsigned n) { k.zvMul(complexes(p[0]), complexes(p[1]), complexes(p[2]), n); },
         [](Arrays<T>& a, unsigned n) { interleavedModel(a, n, n, Step::product, Step::product); }},
        {"zvMulAdd interleaved", lanes, productSizes,
         [](auto& k, T* const* p, unsigned n) { k.zvMulAdd(complexes(p[0]), complexes(p[1]), complexes(p[2]), n); },
         [](Arrays<T>& a, unsigned n) {
             // Integer division rounds n down to whole blocks: with 4 lanes and n = 7, elements 0
             // to 3 take the vector step and 4 to 6 the tail step.
             interleavedModel(a, n, n / lanes * lanes, Step::interleavedVector, Step::tail);
         }},
    };
}

// ---- Filters ----

template <typename T>
ArrayOp<T> convolutionOp(int stride, unsigned int m)
{
    return {"vConv stride " + std::to_string(stride) + " m " + std::to_string(m), krn_test::kReferenceLanes<T>,
            [m](unsigned n) {
                // n outputs of an m-tap filter reach n + m − 1 inputs, for example 7 for n = 5 and
                // m = 3. The test for zero is needed because the unsigned 0 + 0 − 1 would wrap to
                // a huge size.
                return std::vector<unsigned>{n + m > 0 ? n + m - 1 : 0, m, n};
            },
            [stride, m](auto& k, T* const* p, unsigned n) {
                // With stride −1 the kernel is given the last tap and walks down from there: for m
                // = 3 the order is tap 2, 1, 0, which the model below reproduces by reversing the
                // taps.
                k.vConv(p[0], 1, stride == 1 ? p[1] : p[1] + m - 1, stride, p[2], 1, n, m);
            },
            [stride](Arrays<T>& a, unsigned n) {
                // The decimating FIR at step 1 sums in the same order; convolution reverses the filter.
                const std::vector<T> taps = stride == 1 ? a[1] : std::vector<T>(a[1].rbegin(), a[1].rend());
                a[2] = krn_test::firModel(krn_test::referenceShape<T>(krn_test::Summed::conv), a[0], 0, 1, taps, n);
            }};
}

// Transposed direct form II, sample by sample through every section.
template <typename T>
ArrayOp<T> biquadOp(unsigned int sections)
{
    return {"vBiquadProcess sections " + std::to_string(sections), krn_test::kReferenceLanes<T>,
            [sections](unsigned n) {
                // Each section takes 6 entries of array 1 and 2 state values in array 2, so 3
                // sections need 18 and 6. There is no output array because the samples are
                // filtered in place.
                return std::vector<unsigned>{n, 6 * sections, 2 * sections};
            },
            [sections](auto& k, T* const* p, unsigned n) { k.vBiquadProcess(p[0], n, p[1], p[2], sections); },
            [sections](Arrays<T>& a, unsigned n) {
                // The model changes the samples and the state where they lie, as the kernel does.
                krn_test::biquadModel(false, a[0].data(), n, a[1].data(), a[2].data(), sections);
            }};
}

template <typename T>
std::vector<ArrayOp<T>> arrayOps()
{
    std::vector<ArrayOp<T>> ops = reductionOps<T>();
    for (const ArrayOp<T>& op : interleavedOps<T>())
        ops.push_back(op);
    // Unsigned, so that the list of filter lengths below has a single element type, without which
    // the loop would not compile.
    const unsigned int lanes = krn_test::kReferenceLanes<T>;
    // The lengths lie around one register, and 2 · lanes + 3 adds whole registers with a
    // remainder: 11 taps for 4 lanes.
    for (int stride : {1, -1})
        for (unsigned int m : {0u, 1u, lanes - 1, lanes, lanes + 1, 2 * lanes + 3})
            ops.push_back(convolutionOp<T>(stride, m));
    for (unsigned int sections : {0u, 1u, 3u})
        ops.push_back(biquadOp<T>(sections));
    return ops;
}

// One seed counter runs through both loops, so each operation gets its own repeatable data. The 14
// elementwise operations take seeds 1 to 14 and the array operations start at 15; inserting an
// operation shifts the seeds of all that follow it.
template <typename T>
void checkAll()
{
    const KRNSSE41 kernel;
    std::uint32_t seed = 1;
    for (const ElementwiseOp<T>& op : elementwiseOps<T>())
        krn_test::checkElementwise(kernel, op, seed++);
    for (const ArrayOp<T>& op : arrayOps<T>())
        krn_test::checkArrays(kernel, op, seed++);
}

TEST(ReductionFilterProperties, Float)
{
    checkAll<float>();
}
TEST(ReductionFilterProperties, Double)
{
    checkAll<double>();
}
} // namespace

}  // namespace reduction_filter_property_tests
