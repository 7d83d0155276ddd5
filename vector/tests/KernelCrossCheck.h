#pragma once

// The cross-check of the kernel variants: one table with a row per interface operation, run
// for every variant this processor supports, each created directly and called side by side
// through the interface. A row gives the operation's adapter, the element kind of each array,
// the arrays' sizes for a count, a scalar model of the variant's own order of steps, the
// aliasing modes, how values are drawn, and how the variants relate: variants of one
// equivalence class must agree bit for bit, and every result must lie within the error bound
// of the exact value that the row derives from the magnitudes of its terms.
//
// Every row runs over the counts of kCrossCheckCounts with all arrays on the 64-byte grid, and
// over every misalignment of kCrossCheckMisalignments at a few counts (all arrays together, and
// each array alone), each with denormals-are-zero and flush-to-zero off and on, between canary
// zones that must stay untouched.

#include "testing/KernelTestSupport.h"
#include "vector/KRNActiveSIMD.h"
#include "vector/KRNDazFtzSentry.h"
#include "vector/KRNSIMD.h"
#include "vector/tests/KernelPropertyHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace krn_test
{
inline constexpr unsigned int kCrossCheckCounts[] = {0,  1,  2,  3,  4,  5,  7,  8,   9,   15,  16,
                                                     17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 1000};
inline constexpr unsigned int kCrossCheckMisalignments[] = {0, 4, 8, 16, 32}; // bytes
inline constexpr unsigned int kMisalignedCounts[] = {17, 65, 1000};

enum class Kind
{
    f32,
    f64,
    i32
};

inline std::size_t sizeOf(Kind kind)
{
    return kind == Kind::f64 ? 8 : 4;
}

template <typename T>
constexpr Kind kindOf()
{
    if constexpr (std::is_same_v<T, float>)
        return Kind::f32;
    else if constexpr (std::is_same_v<T, double>)
        return Kind::f64;
    else
        return Kind::i32;
}

// The contents of one array argument, its element kind kept.
struct ArrayValues
{
    Kind kind;
    std::vector<unsigned char> bytes;

    std::size_t size() const { return bytes.size() / sizeOf(kind); }
    template <typename T>
    T* as()
    {
        return reinterpret_cast<T*>(bytes.data());
    }
    template <typename T>
    const T* as() const
    {
        return reinterpret_cast<const T*>(bytes.data());
    }
};
using Values = std::vector<ArrayValues>;

// Array `output` is passed as the very array `input`, holding input's values.
struct Alias
{
    int output;
    int input;
};

struct CrossCheckRow
{
    std::string name;
    std::vector<Kind> kinds; // element kind of every array argument, in argument order
    // Elements of every array for count n; empty: n each.
    std::function<std::vector<unsigned int>(unsigned int n)> sizes;
    std::function<void(const KRNSIMD&, void* const* arrays, unsigned int n)> call;
    // Every array after the call, from its values before, in the variant's own order of steps.
    std::function<void(const Variant&, Values& arrays, unsigned int n)> model;
    std::vector<Alias> aliases = {};
    // Fills the arrays with test values; empty: every array from ValueSource(Spread::full).
    std::function<void(Values& arrays, std::uint32_t seed)> values = {};
    // NaN payloads compared too (operations that only move bits); otherwise any NaN matches any.
    bool exactBits = false;
    // The exact value of element i of array `array` from the values before the call, with the
    // bound of the roundings that lead to it; false where the element has no such value (or the
    // array is not a result). `tiny`: the absolute error one rounding may add near zero.
    std::function<bool(const Values& before, int array, std::size_t i, long double tiny, long double& exact,
                       long double& bound)>
        exact = {};
    // Variants with the same class must give identical results; empty: all variants alike.
    std::function<int(const Variant&)> equivalenceClass = {};
};

// The table: every row file adds its rows here during static initialisation.
inline std::vector<CrossCheckRow>& crossCheckTable()
{
    static std::vector<CrossCheckRow> table;
    return table;
}

inline bool addCrossCheckRows(std::vector<CrossCheckRow> rows)
{
    for (CrossCheckRow& row : rows)
        crossCheckTable().push_back(std::move(row));
    return true;
}

// ---- Running one row ----

struct Layout
{
    std::vector<unsigned int> misalignment; // bytes from the 64-byte grid, per array
    std::optional<Alias> alias;
};

template <typename T>
bool sameElement(const T* a, const T* b, std::size_t i, bool exactBits)
{
    return exactBits ? sameBits(a[i], b[i]) : sameResult(a[i], b[i]);
}

inline bool sameElement(const ArrayValues& a, const ArrayValues& b, std::size_t i, bool exactBits)
{
    switch (a.kind)
    {
    case Kind::f32: return sameElement(a.as<float>(), b.as<float>(), i, exactBits);
    case Kind::f64: return sameElement(a.as<double>(), b.as<double>(), i, exactBits);
    case Kind::i32: break;
    }
    return a.as<int>()[i] == b.as<int>()[i];
}

inline std::string describeElement(const ArrayValues& a, std::size_t i)
{
    switch (a.kind)
    {
    case Kind::f32: return describe(a.as<float>()[i]);
    case Kind::f64: return describe(a.as<double>()[i]);
    case Kind::i32: break;
    }
    return describe(a.as<int>()[i]);
}

inline long double elementAsLongDouble(const ArrayValues& a, std::size_t i)
{
    switch (a.kind)
    {
    case Kind::f32: return a.as<float>()[i];
    case Kind::f64: return a.as<double>()[i];
    case Kind::i32: break;
    }
    return a.as<int>()[i];
}

// Denormals as signed zeros, as the processor reads them with denormals-are-zero set.
inline Values flushedDenormals(Values values)
{
    for (ArrayValues& a : values)
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            if (a.kind == Kind::f32 && std::fpclassify(a.as<float>()[i]) == FP_SUBNORMAL)
                a.as<float>()[i] = std::copysign(0.0f, a.as<float>()[i]);
            if (a.kind == Kind::f64 && std::fpclassify(a.as<double>()[i]) == FP_SUBNORMAL)
                a.as<double>()[i] = std::copysign(0.0, a.as<double>()[i]);
        }
    return values;
}

class CrossCheck
{
public:
    explicit CrossCheck(const CrossCheckRow& row, std::uint32_t seed) : mRow(row), mSeed(seed)
    {
        for (const Variant& v : runnableVariants())
            mVariants.push_back({v, GetSIMDFor(v.level, v.fma)});
    }

    // Every count, layout, aliasing mode and denormal mode.
    void run()
    {
        for (bool flushing : {false, true})
        {
            for (unsigned int n : kCrossCheckCounts)
            {
                runCase(n, Layout{grid(0), std::nullopt}, flushing);
                for (const Alias& alias : mRow.aliases)
                    runCase(n, Layout{grid(0), alias}, flushing);
            }
            for (unsigned int n : kMisalignedCounts)
                for (unsigned int bytes : kCrossCheckMisalignments)
                {
                    runCase(n, Layout{grid(bytes), std::nullopt}, flushing);
                    for (std::size_t a = 0; a < mRow.kinds.size(); ++a)
                    {
                        std::vector<unsigned int> alone = grid(0);
                        alone[a] = bytes;
                        runCase(n, Layout{naturally(alone), std::nullopt}, flushing);
                    }
                }
        }
    }

private:
    struct Instance
    {
        Variant variant;
        std::unique_ptr<KRNSIMD> kernels;
    };

    std::vector<unsigned int> grid(unsigned int bytes) const
    {
        return naturally(std::vector<unsigned int>(mRow.kinds.size(), bytes));
    }

    // Misalignments that an element of the array's kind can take (a double never sits 4 bytes
    // off: element accesses stay naturally aligned).
    std::vector<unsigned int> naturally(std::vector<unsigned int> bytes) const
    {
        for (std::size_t a = 0; a < bytes.size(); ++a)
            bytes[a] -= bytes[a] % static_cast<unsigned int>(sizeOf(mRow.kinds[a]));
        return bytes;
    }

    Values draw(unsigned int n) const
    {
        const std::vector<unsigned int> sizes = mRow.sizes ? mRow.sizes(n)
                                                           : std::vector<unsigned int>(mRow.kinds.size(), n);
        Values values;
        for (std::size_t a = 0; a < mRow.kinds.size(); ++a)
            values.push_back({mRow.kinds[a], std::vector<unsigned char>(sizes[a] * sizeOf(mRow.kinds[a]))});
        const std::uint32_t seed = mSeed * 7919 + n;
        if (mRow.values)
        {
            mRow.values(values, seed);
            return values;
        }
        for (std::size_t a = 0; a < values.size(); ++a)
            fill(values[a], seed + static_cast<std::uint32_t>(a) * 104729);
        return values;
    }

    static void fill(ArrayValues& a, std::uint32_t seed)
    {
        const auto fillAs = [&](auto* p) {
            ValueSource<std::remove_pointer_t<decltype(p)>> source(seed, Spread::full);
            for (std::size_t i = 0; i < a.size(); ++i)
                p[i] = source.next();
        };
        if (a.kind == Kind::f32)
            fillAs(a.as<float>());
        else if (a.kind == Kind::f64)
            fillAs(a.as<double>());
        else
            fillAs(a.as<int>());
    }

    void runCase(unsigned int n, const Layout& layout, bool flushing)
    {
        Values before = draw(n);
        if (layout.alias)
            before[layout.alias->output] = before[layout.alias->input];
        const std::string where = "n " + std::to_string(n) + " misalignment " +
                                  ::testing::PrintToString(layout.misalignment) +
                                  (layout.alias ? " array " + std::to_string(layout.alias->output) + " is array " +
                                                      std::to_string(layout.alias->input)
                                                : std::string()) +
                                  (flushing ? " with DAZ and FTZ" : "");

        std::vector<Values> results;
        for (const Instance& instance : mVariants)
        {
            SCOPED_TRACE(std::string(instance.variant.name) + ", " + where);
            Values expected = before;
            Values actual = before;
            {
                std::optional<vKRN_dazftzSentry> denormals;
                if (flushing)
                    denormals.emplace();
                mRow.model(instance.variant, expected, n);
                callOn(*instance.kernels, actual, n, layout);
            }
            if (!compare(actual, expected, layout, "the model"))
                return;
            checkExact(before, actual, layout, flushing);
            results.push_back(std::move(actual));
        }
        checkEquivalence(results, layout, where);
    }

    // Runs the operation on guarded copies of the arrays, placed as the layout says, and copies
    // the results back.
    void callOn(const KRNSIMD& kernels, Values& arrays, unsigned int n, const Layout& layout) const
    {
        std::vector<GuardedArray<unsigned char>> buffers;
        buffers.reserve(arrays.size());
        std::vector<void*> pointers;
        for (std::size_t a = 0; a < arrays.size(); ++a)
        {
            buffers.emplace_back(static_cast<unsigned int>(arrays[a].bytes.size()), layout.misalignment[a]);
            if (!arrays[a].bytes.empty())
                std::memcpy(buffers[a].data(), arrays[a].bytes.data(), arrays[a].bytes.size());
            pointers.push_back(buffers[a].data());
        }
        if (layout.alias)
            pointers[layout.alias->output] = pointers[layout.alias->input];
        mRow.call(kernels, pointers.data(), n);
        for (std::size_t a = 0; a < arrays.size(); ++a)
        {
            EXPECT_TRUE(buffers[a].guardsIntact()) << "array " << a << " written outside its elements";
            const std::size_t from = layout.alias && static_cast<int>(a) == layout.alias->output ? layout.alias->input
                                                                                                 : a;
            if (!arrays[a].bytes.empty())
                std::memcpy(arrays[a].bytes.data(), buffers[from].data(), arrays[a].bytes.size());
        }
    }

    // With an alias, the shared array ends as the output; the input's own expectation is moot.
    static bool compared(const Layout& layout, std::size_t a)
    {
        return !layout.alias || static_cast<int>(a) != layout.alias->input;
    }

    bool compare(const Values& actual, const Values& expected, const Layout& layout, const char* against) const
    {
        for (std::size_t a = 0; a < actual.size(); ++a)
        {
            if (!compared(layout, a))
                continue;
            for (std::size_t i = 0; i < actual[a].size(); ++i)
                if (!sameElement(actual[a], expected[a], i, mRow.exactBits))
                {
                    ADD_FAILURE() << "array " << a << "[" << i << "] is " << describeElement(actual[a], i) << ", "
                                  << against << " gives " << describeElement(expected[a], i);
                    return false;
                }
        }
        return true;
    }

    void checkExact(const Values& before, const Values& actual, const Layout& layout, bool flushing) const
    {
        if (!mRow.exact)
            return;
        const Values inputs = flushing ? flushedDenormals(before) : before;
        for (std::size_t a = 0; a < actual.size(); ++a)
        {
            if (!compared(layout, a) || actual[a].kind == Kind::i32)
                continue;
            const bool single = actual[a].kind == Kind::f32;
            const long double tiny = single ? (flushing ? std::numeric_limits<float>::min()
                                                        : std::numeric_limits<float>::denorm_min())
                                            : (flushing ? std::numeric_limits<double>::min()
                                                        : std::numeric_limits<double>::denorm_min());
            const long double largest = single ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
            for (std::size_t i = 0; i < actual[a].size(); ++i)
            {
                long double exact = 0, bound = 0;
                // Beyond the largest finite value the result overflows (the model checked it).
                if (!mRow.exact(inputs, static_cast<int>(a), i, tiny, exact, bound) || std::fabs(exact) > largest)
                    continue;
                const long double error = std::fabs(elementAsLongDouble(actual[a], i) - exact);
                ASSERT_LE(error, bound) << "array " << a << "[" << i << "] is " << describeElement(actual[a], i)
                                        << ", exactly " << static_cast<double>(exact);
            }
        }
    }

    void checkEquivalence(const std::vector<Values>& results, const Layout& layout, const std::string& where) const
    {
        for (std::size_t v = 1; v < results.size(); ++v)
            for (std::size_t w = 0; w < v; ++w)
            {
                const auto classOf = [&](std::size_t k) {
                    return mRow.equivalenceClass ? mRow.equivalenceClass(mVariants[k].variant) : 0;
                };
                if (classOf(v) != classOf(w))
                    continue;
                SCOPED_TRACE(std::string(mVariants[v].variant.name) + " against " + mVariants[w].variant.name + ", " +
                             where);
                if (!compare(results[v], results[w], layout, "its equivalent"))
                    return;
            }
    }

    const CrossCheckRow& mRow;
    std::uint32_t mSeed;
    std::vector<Instance> mVariants;
};

// ---- Building rows ----

// Array i of a call, or of a row's values, as elements of T.
template <typename T>
T* arrayAt(void* const* p, int i)
{
    return static_cast<T*>(p[i]);
}

template <typename T>
T* arrayAt(Values& values, int i)
{
    return values[i].template as<T>();
}

// A scalar argument as a row name shows it.
template <typename T>
std::string text(T v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

// The main-loop step for operations whose main part and tail compute the same formula: where
// an element falls does not matter.
inline int anyStep(const Variant&)
{
    return 1;
}

// A row from an element-wise table entry over arrays of T (all indexed alike): the variant's
// main-loop step decides which elements the entry's model treats as the vector part.
template <typename T>
CrossCheckRow rowOf(const ElementwiseOp<T>& op, std::function<int(const Variant&)> step)
{
    const char* type = std::is_same_v<T, float> ? " float" : std::is_same_v<T, double> ? " double" : " int";
    CrossCheckRow row{op.name + type,
                      std::vector<Kind>(op.arrays, kindOf<T>()),
                      {},
                      [call = op.call](const KRNSIMD& k, void* const* p, unsigned int n) {
                          call(k, reinterpret_cast<T* const*>(p), n);
                      },
                      [model = op.model, arrays = op.arrays, step = std::move(step)](const Variant& v, Values& values,
                                                                                     unsigned int n) {
                          const unsigned int vectorPart = static_cast<unsigned int>(static_cast<int>(n) / step(v) *
                                                                                    step(v));
                          std::vector<T> before(arrays), after(arrays);
                          for (unsigned int i = 0; i < n; ++i)
                          {
                              for (int a = 0; a < arrays; ++a)
                                  before[a] = after[a] = values[a].as<T>()[i];
                              model(before.data(), after.data(), i < vectorPart);
                              for (int a = 0; a < arrays; ++a)
                                  values[a].as<T>()[i] = after[a];
                          }
                      }};
    if (op.output >= 0)
        for (int input = 0; input < op.arrays; ++input)
            if (input != op.output)
                row.aliases.push_back({op.output, input});
    if (op.domain)
        row.values = [domain = op.domain](Values& values, std::uint32_t seed) {
            for (std::size_t a = 0; a < values.size(); ++a)
            {
                ValueSource<T> source(seed + static_cast<std::uint32_t>(a) * 104729, Spread::full);
                for (std::size_t i = 0; i < values[a].size(); ++i)
                    values[a].as<T>()[i] = domain(source.next());
            }
        };
    if (op.reference)
        row.exact = [reference = op.reference, output = op.output,
                     arrays = op.arrays](const Values& before, int array, std::size_t i, long double tiny,
                                         long double& exact, long double& bound) {
            if (array != output)
                return false;
            std::vector<T> element(arrays);
            for (int a = 0; a < arrays; ++a)
                element[a] = before[a].as<T>()[i];
            return reference(element.data(), tiny, exact, bound);
        };
    return row;
}
} // namespace krn_test
