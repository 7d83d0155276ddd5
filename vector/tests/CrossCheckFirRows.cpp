// Cross-check rows of the FIR kernels (correlation, convolution, decimation of one and two
// inputs): each variant sums every output in its own order (blocks of one register's lanes,
// lane sums of the taps, the fold of 512-bit registers, the remaining taps, the chains of the
// outputs after the last block), and every output lies within the bound of any order of
// summation around its exact sum. Tap counts below, between and above the variants' lane counts.
#include "vector/tests/CrossCheckSums.h"

#include <string>

namespace cross_check_fir_rows {

namespace
{
using krn_test::arrayAt;
using krn_test::ArrayValues;
using krn_test::CrossCheckRow;
using krn_test::Kind;
using krn_test::Summed;
using krn_test::Values;
using krn_test::Variant;

struct FirCase
{
    unsigned int taps;
    int step; // of the decimation; 1 for the convolution
};

// Decimation steps with them; the convolution moves by one.
constexpr FirCase kCases[] = {{5, 3}, {19, 2}, {37, 1}};

enum class Fir
{
    correlation,
    convolution, // the filter pointer at its last tap, read backwards
    downsample,
    downsample2
};

// Every array: the inputs, the filter, the outputs.
struct FirLayout
{
    int inputs;
    int filter;
    int outputs;
};

FirLayout layoutOf(Fir fir)
{
    return fir == Fir::downsample2 ? FirLayout{2, 2, 2} : FirLayout{1, 1, 1};
}

template <typename T>
void callFir(const KRNSIMD& k, Fir fir, FirCase c, void* const* p, unsigned int n)
{
    switch (fir)
    {
    case Fir::correlation: k.vConv(arrayAt<T>(p, 0), 1, arrayAt<T>(p, 1), 1, arrayAt<T>(p, 2), 1, n, c.taps); break;
    case Fir::convolution:
        // The input and output strides are not used.
        k.vConv(arrayAt<T>(p, 0), 7, arrayAt<T>(p, 1) + c.taps - 1, -1, arrayAt<T>(p, 2), -3, n, c.taps);
        break;
    case Fir::downsample: k.vDownsample(arrayAt<T>(p, 0), c.step, arrayAt<T>(p, 1), c.taps, arrayAt<T>(p, 2), n); break;
    case Fir::downsample2:
        k.vDownsample2(arrayAt<T>(p, 0), arrayAt<T>(p, 1), c.step, arrayAt<T>(p, 2), c.taps, arrayAt<T>(p, 3),
                       arrayAt<T>(p, 4), n);
        break;
    }
}

// The taps in the order the sum takes them.
template <typename T>
std::vector<T> tapsOf(Fir fir, const Values& values)
{
    const ArrayValues& f = values[layoutOf(fir).filter];
    const std::vector<T> stored(f.as<T>(), f.as<T>() + f.size());
    return fir == Fir::convolution ? std::vector<T>(stored.rbegin(), stored.rend()) : stored;
}

template <typename T>
CrossCheckRow firRow(Fir fir, FirCase c)
{
    static const char* const names[] = {"vConv forwards", "vConv backwards", "vDownsample", "vDownsample2"};
    const FirLayout layout = layoutOf(fir);
    const Summed op = fir == Fir::correlation || fir == Fir::convolution ? Summed::conv : Summed::downsample;
    const std::string steps = op == Summed::downsample ? " step " + std::to_string(c.step) : "";
    CrossCheckRow row{std::string(names[static_cast<int>(fir)]) + " taps " + std::to_string(c.taps) + steps,
                      std::vector<Kind>(layout.filter + 1 + layout.outputs, krn_test::kindOf<T>()),
                      [layout, c](unsigned int n) {
                          // Exactly the input that the last output's window reaches.
                          std::vector<unsigned int> sizes(layout.inputs, n == 0 ? 0 : (n - 1) * c.step + c.taps);
                          sizes.push_back(c.taps);
                          sizes.resize(layout.filter + 1 + layout.outputs, n);
                          return sizes;
                      },
                      [fir, c](const KRNSIMD& k, void* const* p, unsigned int n) { callFir<T>(k, fir, c, p, n); },
                      [fir, c, layout, op](const Variant& v, Values& values, unsigned int n) {
                          const std::vector<T> taps = tapsOf<T>(fir, values);
                          for (int input = 0; input < layout.inputs; ++input)
                          {
                              const ArrayValues& a = values[input];
                              const std::vector<T> out = krn_test::firModel(
                                  krn_test::shapeOf<T>(v, op), std::vector<T>(a.as<T>(), a.as<T>() + a.size()), 0,
                                  c.step, taps, n);
                              std::copy(out.begin(), out.end(), arrayAt<T>(values, layout.filter + 1 + input));
                          }
                      }};
    row.values = krn_test::sumValues<T>;
    row.exact = [fir, c, layout](const Values& before, int array, std::size_t o, long double tiny, long double& exact,
                                 long double& bound) {
        const int input = array - (layout.filter + 1);
        if (input < 0)
            return false;
        const std::vector<T> taps = tapsOf<T>(fir, before);
        const T* x = before[input].as<T>() + o * c.step;
        return krn_test::sumWithBound<T>(
            c.taps,
            [&](unsigned int k) {
                return std::pair{x[k], taps[k]};
            },
            0, tiny, exact, bound);
    };
    row.equivalenceClass = krn_test::sameShape<T>(op);
    return row;
}

template <typename T>
std::vector<CrossCheckRow> firRows(const std::string& type)
{
    std::vector<CrossCheckRow> rows;
    for (const FirCase& c : kCases)
    {
        for (Fir fir : {Fir::correlation, Fir::convolution})
            rows.push_back(firRow<T>(fir, {c.taps, 1}));
        for (Fir fir : {Fir::downsample, Fir::downsample2})
            rows.push_back(firRow<T>(fir, c));
    }
    for (CrossCheckRow& row : rows)
        row.name += " " + type;
    return rows;
}

const bool registered = krn_test::addCrossCheckRows(firRows<float>("float")) &&
                        krn_test::addCrossCheckRows(firRows<double>("double"));
} // namespace

}  // namespace cross_check_fir_rows
