// Reductions, maxima, complex arithmetic and filters of the SSE4.1 kernels against scalar models
// of their exact order of steps, on and off the 16-byte grid, over counts around each block size.

#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/SSE41CrossCheck.h"

#include <array>
#include <bit>
#include <limits>

namespace krn_sse41_test
{
namespace
{
// Elements of T in one 16-byte register: 4 for float, 2 for double. The models derive their block
// sizes from it, so it has to agree with the step the kernels take.
template <typename T>
constexpr int lanesOf = 16 / static_cast<int>(sizeof(T));

// Sizes for a case whose arrays all hold n elements, as in the split complex operations, where
// each real and imaginary part is an array of its own.
std::vector<std::size_t> same(std::size_t arrays, std::size_t size)
{
    return std::vector<std::size_t>(arrays, size);
}

// ---- Reductions ----

// (L0 + L1) + (L2 + L3) for four lanes, L0 + L1 for two.
template <typename T>
T laneTotal(const std::vector<T>& v)
{
    // The parentheses are part of the contract: rounding makes addition non-associative, so ((v0 +
    // v1) + v2) + v3 could differ in the last bit and fail the comparison. A vector here has
    // either 4 or 2 elements.
    return v.size() == 4 ? (v[0] + v[1]) + (v[2] + v[3]) : v[0] + v[1];
}

// The sum of term(i) over blocks of `regs` registers: each lane adds its element of every block,
// the accumulators fold left to right and then across the lanes; the tail is either added
// straight on or summed separately from 0 and added at the end.
template <typename T, typename Term>
T orderedSum(unsigned n, int regs, bool separateTail, Term term)
{
    const unsigned lanes = lanesOf<T>;
    // With four float registers a block is 16 elements, so n = 35 gives nv = 32 and a tail of 3; n
    // = 15 gives nv = 0 and everything falls to the tail.
    const unsigned block = regs * lanes;
    const unsigned nv = n / block * block;
    // The lanes start at +0 instead of at the first block, so an input below one block, or an
    // empty one, leaves a vector total of +0.
    std::vector<std::vector<T>> acc(regs, std::vector<T>(lanes, T(0)));
    for (unsigned i = 0; i < nv; i += block)
        for (int k = 0; k < regs; ++k)
            for (unsigned l = 0; l < lanes; ++l)
                acc[k][l] = acc[k][l] + term(i + k * lanes + l);
    // The registers fold as ((acc0 + acc1) + acc2) + acc3, lane by lane, before anything is added
    // across lanes; a pairwise fold would round differently.
    std::vector<T> v = acc[0];
    for (int k = 1; k < regs; ++k)
        for (unsigned l = 0; l < lanes; ++l)
            v[l] = v[l] + acc[k][l];
    T s = laneTotal(v);
    if (!separateTail)
    {
        for (unsigned i = nv; i < n; ++i)
            s = s + term(i);
        return s;
    }
    if (nv == n)
        return s;
    // For n = 35 and a block of 16, elements 32 to 34 are summed among themselves first and reach
    // the total in one addition. Adding them to s one by one rounds at other places.
    T t = 0;
    for (unsigned i = nv; i < n; ++i)
        t = t + term(i);
    return s + t;
}

// Four registers make blocks of 16 floats or 8 doubles, which matches the 4 * lanes given as block
// size in the cases below. The mean square divides this same sum, so both operations share one
// order of additions.
template <typename T>
T sumSqModel(const std::vector<T>& x, unsigned n)
{
    return orderedSum<T>(n, 4, true, [&](unsigned i) { return x[i] * x[i]; });
}

// Two float registers or four double registers: the block is 8 elements for both types, hence the
// fixed 8 in the dot product cases.
template <typename T>
T dotModel(const std::vector<T>& a, const std::vector<T>& b, unsigned n)
{
    return orderedSum<T>(n, 8 / lanesOf<T>, true, [&](unsigned i) { return a[i] * b[i]; });
}

// Single results are passed as arrays of one element after the inputs, so they get guards and
// shifted positions like any other array. The inputs are compared afterwards too, so a kernel that
// writes to them fails.
template <typename T>
std::vector<KernelCase<T>> reductionCases()
{
    constexpr int lanes = lanesOf<T>;
    return {
        {"mean", lanes, [](unsigned n) { return std::vector<std::size_t>{n, 1}; },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.mean(p[0], p[1], n); },
         [](Arrays<T>& a, unsigned n) {
             // For n = 0 the sum is 0 and 0 / 0 gives a NaN; the kernel must return the same NaN
             // bits, as the comparison does not treat NaNs as alike.
             a[1][0] = orderedSum<T>(n, 1, false, [&](unsigned i) { return a[0][i]; }) / static_cast<T>(n);
         }},
        {"sumSq", 4 * lanes, [](unsigned n) { return std::vector<std::size_t>{n, 1}; },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.sumSq(p[0], p[1], n); },
         [](Arrays<T>& a, unsigned n) { a[1][0] = sumSqModel(a[0], n); }},
        {"meanSq", 4 * lanes, [](unsigned n) { return std::vector<std::size_t>{n, 1}; },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.meanSq(p[0], p[1], n); },
         [](Arrays<T>& a, unsigned n) { a[1][0] = sumSqModel(a[0], n) / static_cast<T>(n); }},
        {"dotProduct", 8, [](unsigned n) { return std::vector<std::size_t>{n, n, 1}; },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.dotProduct(p[0], p[1], p[2], n); },
         [](Arrays<T>& a, unsigned n) { a[2][0] = dotModel(a[0], a[1], n); }},
        {"dotProduct2", 8, [](unsigned n) { return std::vector<std::size_t>{n, n, n, 1, 1}; },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.dotProduct2(p[0], p[1], p[2], p[3], p[4], n); },
         [](Arrays<T>& a, unsigned n) {
             // Arrays 0 and 1 are each multiplied by the shared array 2. Each result must equal
             // that of a separate dot product, whatever the kernel shares between the two.
             a[3][0] = dotModel(a[0], a[2], n);
             a[4][0] = dotModel(a[1], a[2], n);
         }},
    };
}

// ---- Maxima ----

// Random values mixed with NaNs of both signs, zeros of both signs, infinities and repeats.
template <typename T>
std::vector<T> specialValues(std::size_t size, std::uint32_t seed)
{
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const T inf = std::numeric_limits<T>::infinity();
    const std::array<T, 8> specials{nan, -nan, T(0), -T(0), inf, -inf, T(1), T(-1)};
    std::vector<T> values = randomValues<T>(size, seed);
    // About half the elements are replaced, each by a second draw that picks the special value.
    // The engine depends on the seed alone, so a failing case repeats exactly.
    std::mt19937 engine(seed);
    for (T& v : values)
        if (engine() % 2 == 0)
            v = specials[engine() % specials.size()];
    return values;
}

// The second operand wins whenever p > q is false, which covers ties and NaNs: (+0, -0) gives -0,
// (NaN, 1) gives 1 and (1, NaN) gives NaN. This is the rule of the SSE max instructions; std::max
// returns the first operand in these cases, so it cannot stand in here.
template <typename T>
T maxModel(T p, T q)
{
    return p > q ? p : q;
}

// -0 has only the sign bit set, so the mask clears that bit and keeps the rest. Working on the
// bits makes -0 into +0 and strips a NaN's sign without touching its payload.
template <typename T>
T magnitudeModel(T x)
{
    return std::bit_cast<T>(std::bit_cast<BitsOf<T>>(x) & ~std::bit_cast<BitsOf<T>>(-T(0)));
}

template <typename T>
std::vector<KernelCase<T>> maximaCases()
{
    constexpr int lanes = lanesOf<T>;
    return {
        {"vMax", lanes, [](unsigned n) { return same(3, n); },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.vMax(p[0], p[1], p[2], n); },
         [](Arrays<T>& a, unsigned n) {
             for (unsigned i = 0; i < n; ++i)
                 a[2][i] = maxModel(a[0][i], a[1][i]);
         },
         specialValues<T>},
        {"vMaxMag", lanes, [](unsigned n) { return same(3, n); },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.vMaxMag(p[0], p[1], p[2], n); },
         [](Arrays<T>& a, unsigned n) {
             // Magnitudes are taken before the comparison, so the stored result is the magnitude
             // and not the signed input: -3 and 2 give 3. A NaN in the second operand still wins,
             // now with its sign cleared.
             for (unsigned i = 0; i < n; ++i)
                 a[2][i] = maxModel(magnitudeModel(a[0][i]), magnitudeModel(a[1][i]));
         },
         specialValues<T>},
    };
}

// ---- Complex arithmetic ----

template <typename T>
KRNComplex<T>* complexes(T* p)
{
    // Views 2n scalars as n complex records, real part first. The models index the same memory as
    // plain scalars, with real parts at even and imaginary parts at odd positions.
    return reinterpret_cast<KRNComplex<T>*>(p);
}

enum class Step
{
    product,          // re = ar·br − ai·bi, im = ar·bi + ai·br
    splitBlock,       // accumulators of the split vector part
    interleavedBlock, // accumulators of the interleaved vector part
    tail              // accumulators of every tail
};

// The accumulating steps are equal in exact arithmetic and differ only in rounding order. In
// float, with ar·br = ai·bi = 16777216 and re = 1, the tail loses the 1 in its first addition and
// gives 0, while both block steps give 1. The product step ignores re and im.
template <typename T>
std::array<T, 2> complexStep(Step step, T ar, T ai, T br, T bi, T re, T im)
{
    switch (step)
    {
    case Step::product:
        return {ar * br - ai * bi, ar * bi + ai * br};
    case Step::splitBlock:
        return {ar * br + (re - ai * bi), ar * bi + (ai * br + im)};
    case Step::interleavedBlock:
        return {re + (ar * br - ai * bi), im + (ar * bi + ai * br)};
    case Step::tail:
        break;
    }
    return {(ar * br + re) - ai * bi, (ar * bi + ai * br) + im};
}

// Split arrays at indices ar, ai, br, bi, re, im of `a`: element i takes the block step below nv.
template <typename T>
void splitModel(Arrays<T>& a, std::array<int, 6> at, unsigned n, unsigned nv, Step block, Step tail)
{
    for (unsigned i = 0; i < n; ++i)
    {
        // Both parts are computed before either is stored. That matters when the outputs are also
        // the inputs, as with indices {0, 1, 2, 3, 0, 1}: storing the real part first would
        // corrupt the imaginary one.
        const auto r = complexStep(i < nv ? block : tail, a[at[0]][i], a[at[1]][i], a[at[2]][i], a[at[3]][i],
                                   a[at[4]][i], a[at[5]][i]);
        a[at[4]][i] = r[0];
        a[at[5]][i] = r[1];
    }
}

// Interleaved arrays 0 (a), 1 (b) and 2 (out).
template <typename T>
void interleavedModel(Arrays<T>& a, unsigned n, unsigned nv, Step block, Step tail)
{
    // n counts complex numbers, so element i occupies scalars 2i and 2i + 1, and nv is likewise a
    // count of complex numbers.
    for (unsigned i = 0; i < n; ++i)
    {
        const auto r = complexStep(i < nv ? block : tail, a[0][2 * i], a[0][2 * i + 1], a[1][2 * i], a[1][2 * i + 1],
                                   a[2][2 * i], a[2][2 * i + 1]);
        a[2][2 * i] = r[0];
        a[2][2 * i + 1] = r[1];
    }
}

template <typename T>
void toPartsModel(Arrays<T>& a, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        a[1][i] = a[0][2 * i];
        a[2][i] = a[0][2 * i + 1];
    }
}

template <typename T>
std::vector<KernelCase<T>> complexCases()
{
    // Block sizes here count complex elements. The split zvMulAdd alone uses 4 for both types, so
    // for double its counts lie around two registers and not one.
    constexpr int lanes = lanesOf<T>;
    const auto interleavedSizes = [](unsigned n) { return std::vector<std::size_t>{2 * n, 2 * n, 2 * n}; };
    return {
        {"vComplexToReal interleaved", lanes, [](unsigned n) { return std::vector<std::size_t>{2 * n, n, n}; },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.vComplexToReal(static_cast<const T*>(p[0]), p[1], p[2], n); },
         toPartsModel<T>},
        {"vComplexToReal records", lanes, [](unsigned n) { return std::vector<std::size_t>{2 * n, n, n}; },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.vComplexToReal(complexes(p[0]), p[1], p[2], n); },
         toPartsModel<T>},
        {"zvAdd", lanes, [](unsigned n) { return same(6, n); },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.zvAdd(p[0], p[1], p[2], p[3], p[4], p[5], n); },
         [](Arrays<T>& a, unsigned n) {
             for (unsigned i = 0; i < n; ++i)
             {
                 a[4][i] = a[0][i] + a[2][i];
                 a[5][i] = a[1][i] + a[3][i];
             }
         }},
        {"zvMul interleaved", lanes, interleavedSizes,
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.zvMul(complexes(p[0]), complexes(p[1]), complexes(p[2]), n); },
         [](Arrays<T>& a, unsigned n) { interleavedModel(a, n, n, Step::product, Step::product); }},
        {"zvMul split", lanes, [](unsigned n) { return same(6, n); },
         [](const KRNSIMD& k, T* const* p, unsigned n) {
             const KRNSplitComplex<T> a{p[0], p[1]}, b{p[2], p[3]}, out{p[4], p[5]};
             k.zvMul(&a, &b, &out, n);
         },
         [](Arrays<T>& a, unsigned n) { splitModel(a, {0, 1, 2, 3, 4, 5}, n, n, Step::product, Step::product); }},
        {"zvMul split in place", lanes, [](unsigned n) { return same(4, n); },
         [](const KRNSIMD& k, T* const* p, unsigned n) {
             // The first operand doubles as the output, so the case has four arrays and the model
             // writes its results to indices 0 and 1.
             KRNSplitComplex<T> a{p[0], p[1]};
             const KRNSplitComplex<T> b{p[2], p[3]};
             k.zvMul(&a, &b, n);
         },
         [](Arrays<T>& a, unsigned n) { splitModel(a, {0, 1, 2, 3, 0, 1}, n, n, Step::product, Step::product); }},
        {"zvMulAdd interleaved", lanes, interleavedSizes,
         [](const KRNSIMD& k, T* const* p, unsigned n) {
             k.zvMulAdd(complexes(p[0]), complexes(p[1]), complexes(p[2]), n);
         },
         [](Arrays<T>& a, unsigned n) {
             // For float and n = 11 the first 8 elements round as the block does and the last 3 as
             // the tail does; for double and n = 7 the split is 6 and 1.
             interleavedModel(a, n, n / lanes * lanes, Step::interleavedBlock, Step::tail);
         }},
        {"zvMulAdd split", 4, [](unsigned n) { return same(6, n); },
         [](const KRNSIMD& k, T* const* p, unsigned n) { k.zvMulAdd(p[0], p[1], p[2], p[3], p[4], p[5], n); },
         [](Arrays<T>& a, unsigned n) { splitModel(a, {0, 1, 2, 3, 4, 5}, n, n / 4 * 4, Step::splitBlock, Step::tail); }},
        {"zvMulAdd2", lanes, [](unsigned n) { return same(10, n); },
         [](const KRNSIMD& k, T* const* p, unsigned n) {
             k.zvMulAdd2(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], n);
         },
         [](Arrays<T>& a, unsigned n) {
             const unsigned nv = n / lanes * lanes;
             // Two products share the factor in arrays 4 and 5 and accumulate into separate pairs.
             // Neither pair is an input of the other product, so the model can run them one after
             // the other.
             splitModel(a, {0, 1, 4, 5, 6, 7}, n, nv, Step::splitBlock, Step::tail);
             splitModel(a, {2, 3, 4, 5, 8, 9}, n, nv, Step::splitBlock, Step::tail);
         }},
    };
}

// ---- Filters ----

// Tap k of an m-tap filter h read with stride +1 from h[0] or -1 from h[m-1].
template <typename T>
T tapOf(const std::vector<T>& h, int stride, unsigned k)
{
    // With five taps and stride -1, k = 0 reads h[4] and k = 4 reads h[0].
    return stride == 1 ? h[k] : h[h.size() - 1 - k];
}

// Outputs in blocks of `lanes`, each lane of an output summing the taps k = lane (mod lanes)
// below the last whole group of taps; the remaining taps and the outputs after the blocks
// are running sums.
template <typename T>
void convModel(Arrays<T>& a, unsigned n, int stride)
{
    const std::vector<T>& x = a[0];
    const std::vector<T>& h = a[1];
    const unsigned m = static_cast<unsigned>(h.size());
    const unsigned lanes = lanesOf<T>;
    // For float with n = 11 and m = 5, nb is 8 and mt is 4: outputs 0 to 7 sum taps 0 to 3 by lane
    // and then add tap 4, while outputs 8 to 10 add all five taps in turn.
    const unsigned nb = n / lanes * lanes;
    const unsigned mt = m / lanes * lanes;
    for (unsigned i = 0; i < n; ++i)
    {
        T s = 0;
        unsigned from = 0;
        if (i < nb)
        {
            // With fewer taps than lanes mt is 0, so these lanes stay zero and the running sum
            // below does all the work. With no taps at all the output is 0.
            std::vector<T> acc(lanes, T(0));
            for (unsigned k = 0; k < mt; ++k)
                acc[k % lanes] = acc[k % lanes] + x[i + k] * tapOf(h, stride, k);
            s = laneTotal(acc);
            from = mt;
        }
        for (unsigned k = from; k < m; ++k)
            s = s + x[i + k] * tapOf(h, stride, k);
        a[2][i] = s;
    }
}

// The last output reads x up to index n + m - 2, so the input needs n + m - 1 elements; n = m = 0
// is caught separately because the unsigned subtraction would wrap. The lambdas capture by value,
// since they run after this function has returned.
template <typename T>
KernelCase<T> convCase(int stride, unsigned m)
{
    return {"vConv stride " + std::to_string(stride) + " m = " + std::to_string(m), lanesOf<T>,
            [m](unsigned n) { return std::vector<std::size_t>{n + m > 0 ? n + m - 1 : 0, m, n}; },
            [stride, m](const KRNSIMD& k, T* const* p, unsigned n) {
                // A negative stride starts at the last tap and walks down. For m = 0 this points
                // to the guard element just before the empty filter.
                const T* filter = stride == 1 ? p[1] : p[1] + m - 1;
                k.vConv(p[0], 1, filter, stride, p[2], 1, n, m);
            },
            [stride](Arrays<T>& a, unsigned n) { convModel(a, n, stride); }};
}

// Running powers: c[m-1] + c[m-2]·x + … with each power the previous one times x.
template <typename T>
T polyModel(T x, const std::vector<T>& c)
{
    const unsigned m = static_cast<unsigned>(c.size());
    if (m == 0)
        return 0;
    T g = c[m - 1];
    T p = x;
    // k is signed so that the countdown can end below 0; a single coefficient skips the loop. With
    // c = {2, 3, 4} and x = 0.5, g goes 4, 5.5, 6. Horner's scheme would reach the same value with
    // different rounding.
    for (int k = static_cast<int>(m) - 2; k >= 0; --k)
    {
        g = g + p * c[k];
        p = p * x;
    }
    return g;
}

template <typename T>
KernelCase<T> polyCase(unsigned m, bool inPlace)
{
    return {"vPoly m = " + std::to_string(m) + (inPlace ? " in place" : ""), lanesOf<T>,
            [m, inPlace](unsigned n) {
                return inPlace ? std::vector<std::size_t>{n, m} : std::vector<std::size_t>{n, m, n};
            },
            [m, inPlace](const KRNSIMD& k, T* const* p, unsigned n) { k.vPoly(p[0], p[1], m, p[inPlace ? 0 : 2], n); },
            [inPlace](Arrays<T>& a, unsigned n) {
                // In place, element i is read before it is overwritten and no other element
                // depends on it, so one loop serves both forms.
                for (unsigned i = 0; i < n; ++i)
                    a[inPlace ? 0 : 2][i] = polyModel(a[0][i], a[1]);
            }};
}

// Transposed direct form II, sample by sample through every section.
template <typename T>
KernelCase<T> biquadCase(unsigned sections)
{
    // Each section takes six coefficients and two state values. The state array is compared like
    // the samples, so the kernel must also leave the right state behind for a following call. With
    // no sections the samples stay unchanged.
    return {"vBiquadProcess sections = " + std::to_string(sections), lanesOf<T>,
            [sections](unsigned n) { return std::vector<std::size_t>{n, 6 * sections, 2 * sections}; },
            [sections](const KRNSIMD& k, T* const* p, unsigned n) { k.vBiquadProcess(p[0], n, p[1], p[2], sections); },
            [sections](Arrays<T>& a, unsigned n) {
                for (unsigned t = 0; t < n; ++t)
                    for (unsigned j = 0; j < sections; ++j)
                    {
                        const T* c = &a[1][6 * j];
                        // The states are references, so an update carries over to the next sample.
                        // The order counts: y needs the old s1, and s1 needs the old s2. The
                        // coefficient c[3] does not enter the result.
                        T& s1 = a[2][2 * j];
                        T& s2 = a[2][2 * j + 1];
                        const T x = a[0][t];
                        const T y = c[0] * x + s1;
                        s1 = (c[1] * x + s2) - c[4] * y;
                        s2 = c[2] * x - c[5] * y;
                        // The output goes back into the sample, where the next section reads it as
                        // its input.
                        a[0][t] = y;
                    }
            }};
}

template <typename T>
std::vector<KernelCase<T>> filterCases()
{
    constexpr unsigned lanes = lanesOf<T>;
    std::vector<KernelCase<T>> cases;
    // The tap counts straddle the register width just as the output counts do: 0, 1, 3, 4, 5 and
    // 11 for float. Each is run with the filter read forwards and backwards.
    for (int stride : {1, -1})
        for (unsigned m : countsAround(lanes))
            cases.push_back(convCase<T>(stride, m));
    for (unsigned m : {0u, 1u, 2u, 4u, 64u, 65u})
        cases.push_back(polyCase<T>(m, false));
    cases.push_back(polyCase<T>(4, true));
    for (unsigned sections : {0u, 1u, 3u})
        cases.push_back(biquadCase<T>(sections));
    return cases;
}

template <typename T>
std::vector<KernelCase<T>> allCases()
{
    std::vector<KernelCase<T>> cases;
    // The four functions have the same signature, so the list deduces to one function pointer
    // type. Each returned vector lives until its inner loop ends, which lets the cases be moved
    // out.
    for (auto family : {reductionCases<T>, maximaCases<T>, complexCases<T>, filterCases<T>})
        for (KernelCase<T>& c : family())
            cases.push_back(std::move(c));
    return cases;
}

template <typename T>
class SSE41ReductionsFiltersCrossCheck : public ::testing::Test
{
};

using ElementTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(SSE41ReductionsFiltersCrossCheck, ElementTypes);

TYPED_TEST(SSE41ReductionsFiltersCrossCheck, EveryLayoutAndCountMatchesTheModelBitForBit)
{
    const KRNSSE41 kernels;
    // The checks are non-fatal expectations, so a mismatch in one case does not stop the later
    // ones; the message names the case, count, array and offsets.
    for (const KernelCase<TypeParam>& c : allCases<TypeParam>())
        crossCheck(kernels, c);
}
} // namespace
} // namespace krn_sse41_test
