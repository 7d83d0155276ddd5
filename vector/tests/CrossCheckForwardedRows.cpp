// Cross-check rows of the operations that the wide variants still run on the reference kernels:
// their model is the reference object itself, so every variant must give its bits. Whoever
// widens an operation replaces its row here by one with a model of the variant's own order of
// steps, in the row file of the operation's topic.
#include "vector/kernels/KRNSSE41.h"
#include "vector/tests/KernelArrayHarness.h"
#include "vector/tests/KernelCrossCheck.h"

#include <random>

namespace
{
using krn_test::CrossCheckRow;
using krn_test::Kind;
using krn_test::Values;

using Call = std::function<void(const KRNSIMD&, void* const*, unsigned int)>;
using Sizes = std::function<std::vector<unsigned int>(unsigned int n)>;

// The cast is unchecked: T has to agree with the Kind that the row lists for array i, which is why
// the index output of vSortIndex is read as int.
template <typename T>
T* at(void* const* p, int i)
{
    return static_cast<T*>(p[i]);
}

// Uniform values in [lo, hi] for every array: filters and coefficients.
template <typename T>
std::function<void(Values&, std::uint32_t)> uniform(std::vector<std::pair<T, T>> ranges)
{
    // The ranges are captured by value, since the returned function outlives the call. It needs
    // one range for each array of the row, because ranges[a] is indexed without a check.
    return [ranges](Values& values, std::uint32_t seed) {
        // One engine serves all arrays in turn, so a seed fixes the whole set and equal ranges
        // still give different arrays.
        std::mt19937 engine(seed);
        for (std::size_t a = 0; a < values.size(); ++a)
        {
            // Drawing in double and narrowing afterwards gives float and double rows the same
            // underlying draws. Rounding to float can reach the upper end itself, and a range of
            // {0, 0} fills the array with zeros.
            std::uniform_real_distribution<double> dist(ranges[a].first, ranges[a].second);
            for (std::size_t i = 0; i < values[a].size(); ++i)
                values[a].template as<T>()[i] = static_cast<T>(dist(engine));
        }
    };
}

// The one call serves twice, on the variant under test and on the reference object within the
// model. It is therefore copied into both places, while the other arguments are moved.
CrossCheckRow forwarded(std::string name, std::vector<Kind> kinds, Sizes sizes, Call call,
                        std::function<void(Values&, std::uint32_t)> values = {})
{
    CrossCheckRow row{std::move(name), std::move(kinds), std::move(sizes), call,
                      [call](const krn_test::Variant&, Values& v, unsigned int n) {
                          // The model works in place on the bytes of its own values. The pointers
                          // follow the order of the arrays, so the indices in call mean the same
                          // on both sides.
                          std::vector<void*> p;
                          for (auto& a : v)
                              p.push_back(a.bytes.data());
                          call(krnReferenceKernels(), p.data(), n);
                      }};
    row.values = std::move(values);
    return row;
}

// Builds the size function from one pair per array. With m = 19, the pairs {1, m - 1}, {0, m}, {1,
// 0} give 26, 19 and 8 elements for n = 8.
Sizes each(std::vector<std::pair<unsigned int, unsigned int>> linear)
{
    // Array a holds linear[a].first · n + linear[a].second elements.
    return [linear](unsigned int n) {
        std::vector<unsigned int> sizes;
        for (const auto& [perElement, fixed] : linear)
            sizes.push_back(perElement * n + fixed);
        return sizes;
    };
}

template <typename T>
std::vector<CrossCheckRow> forwardedRows(const std::string& type)
{
    // The Kind of the real arrays. It has to follow T, because the calls below cast the same
    // arrays to T.
    constexpr Kind R = krn_test::kindOf<T>();
    const Sizes n2 = each({{1, 0}, {1, 0}});
    // 19 leaves a rest of 3 after blocks of 4, 8 or 16 and of 1 after blocks of 2.
    constexpr unsigned int m = 19; // taps and coefficients: whole blocks of every variant and a rest
    // Like m, this is a constant with a constant initialiser, so the lambdas below use it without
    // a capture. A value known only at run time would have to be captured.
    const unsigned int step = 2;
    // The last output's window starts at (n - 1) * step and spans m elements: 7 * 2 + 19 = 33 for
    // n = 8. Without the test for zero, n - 1 would wrap and ask for 17 elements where none are
    // needed.
    const auto decimated = [](unsigned int n) { return n == 0 ? 0u : (n - 1) * step + m; };
    // The 18 and 6 of the first row are six coefficients and two states for each of its 3
    // sections, so they change together with the last argument of the call. A pair {0, 1} is a
    // result of one element, whatever the count.
    std::vector<CrossCheckRow> rows = {
        forwarded("vBiquadProcess", {R, R, R}, each({{1, 0}, {0, 18}, {0, 6}}),
                  [](auto& k, void* const* p, unsigned n) { k.vBiquadProcess(at<T>(p, 0), n, at<T>(p, 1), at<T>(p, 2), 3); },
                  uniform<T>({{-1, 1}, {-0.5, 0.5}, {-0.5, 0.5}})),
        forwarded("mean", {R, R}, each({{1, 0}, {0, 1}}), [](auto& k, void* const* p, unsigned n) { k.mean(at<T>(p, 0), at<T>(p, 1), n); }),
        forwarded("meanSq", {R, R}, each({{1, 0}, {0, 1}}),
                  [](auto& k, void* const* p, unsigned n) { k.meanSq(at<T>(p, 0), at<T>(p, 1), n); }),
        forwarded("sumSq", {R, R}, each({{1, 0}, {0, 1}}), [](auto& k, void* const* p, unsigned n) { k.sumSq(at<T>(p, 0), at<T>(p, 1), n); }),
        forwarded("dotProduct", {R, R, R}, each({{1, 0}, {1, 0}, {0, 1}}),
                  [](auto& k, void* const* p, unsigned n) { k.dotProduct(at<T>(p, 0), at<T>(p, 1), at<T>(p, 2), n); }),
        forwarded("dotProduct2", {R, R, R, R, R}, each({{1, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 1}}),
                  [](auto& k, void* const* p, unsigned n) {
                      // Three inputs of n elements come first, then the two single results, in the
                      // order of the size pairs above.
                      k.dotProduct2(at<T>(p, 0), at<T>(p, 1), at<T>(p, 2), at<T>(p, 3), at<T>(p, 4), n);
                  }),
        forwarded("vConv forwards", {R, R, R}, each({{1, m - 1}, {0, m}, {1, 0}}),
                  [](auto& k, void* const* p, unsigned n) { k.vConv(at<T>(p, 0), 1, at<T>(p, 1), 1, at<T>(p, 2), 1, n, m); }),
        forwarded("vConv backwards", {R, R, R}, each({{1, m - 1}, {0, m}, {1, 0}}),
                  [](auto& k, void* const* p, unsigned n) { k.vConv(at<T>(p, 0), 1, at<T>(p, 1) + m - 1, -1, at<T>(p, 2), 1, n, m); }),
        forwarded("vDownsample", {R, R, R}, [decimated](unsigned n) { return std::vector<unsigned>{decimated(n), m, n}; },
                  [](auto& k, void* const* p, unsigned n) { k.vDownsample(at<T>(p, 0), step, at<T>(p, 1), m, at<T>(p, 2), n); }),
        forwarded("vDownsample2", {R, R, R, R, R},
                  [decimated](unsigned n) { return std::vector<unsigned>{decimated(n), decimated(n), m, n, n}; },
                  [](auto& k, void* const* p, unsigned n) {
                      // Both inputs have the decimated length and share one filter, and each has
                      // its own output of n elements.
                      k.vDownsample2(at<T>(p, 0), at<T>(p, 1), step, at<T>(p, 2), m, at<T>(p, 3), at<T>(p, 4), n);
                  }),
        forwarded("vPoly", {R, R, R}, each({{1, 0}, {0, 5}, {1, 0}}),
                  [](auto& k, void* const* p, unsigned n) { k.vPoly(at<T>(p, 0), at<T>(p, 1), 5, at<T>(p, 2), n); },
                  uniform<T>({{-2, 2}, {-1, 1}, {0, 0}})),
    };
    for (bool flag : {false, true})
    {
        const std::string with = flag ? " flagged" : "";
        // The flag is captured by value because the row outlives the loop variable. Keys and
        // indices both hold n elements, as n2 says.
        rows.push_back(forwarded("vSortIndex" + with, {R, Kind::i32}, n2, [flag](auto& k, void* const* p, unsigned n) {
            k.vSortIndex(at<T>(p, 0), at<int>(p, 1), n, flag);
        }));
    }
    // The suffix keeps the float and double rows apart, whose names are otherwise the same.
    for (CrossCheckRow& row : rows)
        row.name += " " + type;
    return rows;
}

const bool registered =
    krn_test::addCrossCheckRows(forwardedRows<float>("float")) && krn_test::addCrossCheckRows(forwardedRows<double>("double"));
} // namespace
