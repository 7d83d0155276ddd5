// Cross-check rows of the complex kernels. Splitting interleaved values into parts only moves
// bits and the split sum rounds once, so every variant agrees; the products round x's imaginary
// products first and fuse the real ones where the variant has FMA3 (two classes); the
// multiply-accumulates round in one order in the main part and in another in the tail, so their
// classes also follow the variant's main step. Every product and accumulation lies within the
// bound of its roundings around the exact value.
#include "vector/tests/KernelCrossCheck.h"
#include "vector/tests/VariantSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cross_check_complex_rows {

namespace
{
using krn_test::arrayAt;
using krn_test::CrossCheckRow;
using krn_test::Kind;
using krn_test::Stepped;
using krn_test::Values;
using krn_test::Variant;

using Call = std::function<void(const KRNSIMD&, void* const*, unsigned int)>;

// Gives a kernel its interleaved operand from the type-erased array i. The cast relies on a
// KRNComplex value being its real part followed directly by its imaginary part, because the model
// in read and write addresses the same memory as scalars 2i and 2i + 1.
template <typename T>
KRNComplex<T>* valuesAt(void* const* p, int i)
{
    return static_cast<KRNComplex<T>*>(p[i]);
}

// A bare pair with no operators, so that each function below has to spell out its order of
// roundings instead of inheriting one from a library multiplication.
template <typename T>
struct Cx
{
    T re, im;
};

// x·y: the products with x's imaginary part rounded on their own, those with its real part fused
// into the sum where the variant has FMA3.
template <typename T>
Cx<T> product(bool fused, Cx<T> x, Cx<T> y)
{
    // Two roundings for each part: the product with x.im, then the fused sum. In float, with x = y
    // = (1 + 2^-22, 1), the fused real part is 2^-21 + 2^-44. The unfused form loses the last term
    // when it rounds the square and gives 2^-21, which is why the two need separate classes.
    if (fused)
        return {std::fma(x.re, y.re, -(x.im * y.im)), std::fma(x.re, y.im, x.im * y.re)};
    // Three roundings for each part. This holds only while the compiler keeps the products
    // separate; contracting them into a fused operation would make this branch return values of
    // the other class.
    return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

// z + x·y in the main part of the split forms: x's imaginary products enter the accumulator first.
template <typename T>
Cx<T> accumulatedInMainPart(bool fused, Cx<T> x, Cx<T> y, Cx<T> z)
{
    // Negating x.im is exact, so the inner step rounds z.re - x.im·y.im just once. Each part takes
    // two roundings in total.
    if (fused)
        return {std::fma(x.re, y.re, std::fma(-x.im, y.im, z.re)), std::fma(x.re, y.im, std::fma(x.im, y.re, z.im))};
    // The parentheses are the model: regrouping the terms changes the last bits and so breaks a
    // bitwise match with the main part.
    return {x.re * y.re + (z.re - x.im * y.im), x.re * y.im + (x.im * y.re + z.im)};
}

// z + x·y in every tail: the real part takes x's real product into the accumulator first, the
// imaginary part adds the accumulator last.
template <typename T>
Cx<T> accumulatedInTail(bool fused, Cx<T> x, Cx<T> y, Cx<T> z)
{
    // The order matters even when all products are exact. In float, with x = y = (1, 1) and z.re =
    // 2^24, the tail first forms 2^24 + 1, which rounds back to 2^24, and ends at 16777215. The
    // main part first forms 16777215 exactly and ends at 16777216. An element must therefore be
    // modelled by the part that handles it.
    if (fused)
        return {std::fma(-x.im, y.im, std::fma(x.re, y.re, z.re)), std::fma(x.re, y.im, x.im * y.re) + z.im};
    return {(x.re * y.re + z.re) - x.im * y.im, (x.re * y.im + x.im * y.re) + z.im};
}

// Where a complex operand lives: a pair of split arrays, or one array of interleaved values.
struct Operand
{
    // Indices into the row's list of arrays, the same numbering that the call, the aliases and the
    // model use. For interleaved values both hold the same index.
    int re, im;
    bool interleaved;
};

constexpr Operand split(int re, int im)
{
    return {re, im, false};
}
// Repeating the index lets complexRow count arrays and find the output that owns an array without
// treating this layout separately.
constexpr Operand interleaved(int array)
{
    return {array, array, true};
}

// Here i counts complex values, not scalars: interleaved value 3 comes from scalars 6 and 7, so
// such an array must hold 2n scalars.
template <typename T>
Cx<T> read(const Values& values, Operand o, std::size_t i)
{
    if (o.interleaved)
        return {values[o.re].as<T>()[2 * i], values[o.re].as<T>()[2 * i + 1]};
    return {values[o.re].as<T>()[i], values[o.im].as<T>()[i]};
}

template <typename T>
void write(Values& values, Operand o, std::size_t i, Cx<T> z)
{
    if (o.interleaved)
    {
        values[o.re].as<T>()[2 * i] = z.re;
        values[o.re].as<T>()[2 * i + 1] = z.im;
        return;
    }
    values[o.re].as<T>()[i] = z.re;
    values[o.im].as<T>()[i] = z.im;
}

// One result as z + x·y (a product has z = 0; a sum a + b is b + a·1).
template <typename T>
struct Terms
{
    Cx<T> x, y, z;
};

// A complex operation: its operands, and per result the variant's value at one index (fused or
// not, in the main part or the tail) and the terms of its exact value.
template <typename T>
struct ComplexOp
{
    // complexRow appends the element type, so the name must tell apart only the operations
    // themselves.
    std::string name;
    // The position in this list is the index into the vector that value and terms receive, so
    // reordering the operands means changing those functions as well.
    std::vector<Operand> inputs; // factors, then accumulators
    std::vector<Operand> outputs;
    Call call;
    std::function<Cx<T>(bool fused, bool mainPart, const std::vector<Cx<T>>& in, int output)> value;
    // Takes neither the rounding nor the part, since the exact value is the same for every
    // variant; only value depends on them.
    std::function<Terms<T>(const std::vector<Cx<T>>& in, int output)> terms;
    std::vector<krn_test::Alias> aliases = {};
};

// The exact part of z + x·y in long double, within four roundings of the magnitudes of its
// terms (the most any variant's order takes); false where the terms overflow or are not finite.
template <typename T>
bool exactPart(const Terms<T>& t, bool realPart, long double tiny, long double& exact, long double& bound)
{
    // Widened before multiplying, so the products are formed in long double and not in T. A
    // product of two floats needs at most 48 significant bits.
    const long double xr = t.x.re, xi = t.x.im, yr = t.y.re, yi = t.y.im;
    const long double p = realPart ? xr * yr : xr * yi;
    const long double q = realPart ? -(xi * yi) : xi * yr;
    const long double z = realPart ? t.z.re : t.z.im;
    // The bound scales with the sum of magnitudes and not with the result, because terms may
    // cancel: 1 - 1 is exactly 0, yet the roundings of its terms can leave an error.
    const long double magnitude = std::fabs(p) + std::fabs(q) + std::fabs(z);
    // The limit is that of T although the sum is in long double, so a variant's intermediate
    // overflow is not judged by a finite exact value. For float, terms of 3e38 and -3e38 sum to 0,
    // but their magnitudes reach 6e38, above about 3.4e38, and the element is left out. NaN terms
    // fail the first test.
    if (!std::isfinite(p + q + z) || magnitude > std::numeric_limits<T>::max())
        return false;
    exact = z + p + q;
    // The relative part shrinks with the magnitude, so tiny adds an absolute allowance for each
    // rounding. For float terms 1 and 1 the bound is 4·(2·2^-23 + tiny) = 2^-20 + 4·tiny.
    bound = 4 * (magnitude * std::numeric_limits<T>::epsilon() + tiny);
    return true;
}

// Turns an operation into a row with a bitwise model and an exact check. The two functions must
// fit together: variants given the same class must also get the same model values, so the class
// has to separate variants whose main parts end at different elements wherever the two orders
// differ.
template <typename T>
CrossCheckRow complexRow(const ComplexOp<T>& op, std::function<int(const Variant&)> equivalenceClass,
                         std::function<unsigned int(const Variant&, unsigned int n)> mainPart)
{
    // The count is the highest index plus one, so shared arrays count once: the in-place product
    // uses indices 0 to 3 and gets four arrays. One interleaved operand makes all arrays 2n long.
    int arrays = 0;
    bool interleavedValues = false;
    for (const auto& list : {op.inputs, op.outputs})
        for (const Operand& o : list)
        {
            arrays = std::max({arrays, o.re + 1, o.im + 1});
            interleavedValues = interleavedValues || o.interleaved;
        }
    // The operation is captured by copy because the row keeps these functions after the argument,
    // a temporary in the calls below, is gone.
    const auto inputsAt = [op](const Values& values, std::size_t i) {
        std::vector<Cx<T>> in;
        for (const Operand& o : op.inputs)
            in.push_back(read<T>(values, o, i));
        return in;
    };
    CrossCheckRow row{op.name + (sizeof(T) == sizeof(float) ? " float" : " double"),
                      std::vector<Kind>(arrays, krn_test::kindOf<T>()),
                      [arrays, interleavedValues](unsigned int n) {
                          return std::vector<unsigned int>(arrays, interleavedValues ? 2 * n : n);
                      },
                      op.call,
                      [op, inputsAt, mainPart = std::move(mainPart)](const Variant& v, Values& values, unsigned int n) {
                          const unsigned int main = mainPart(v, n);
                          for (unsigned int i = 0; i < n; ++i)
                          {
                              // All inputs of element i are read before any output is written. An
                              // output may be an input array too, as with the accumulators, and a
                              // later result must not see an earlier one's value.
                              const std::vector<Cx<T>> in = inputsAt(values, i);
                              for (std::size_t k = 0; k < op.outputs.size(); ++k)
                                  write(values, op.outputs[k], i, op.value(v.fma, i < main, in, static_cast<int>(k)));
                          }
                      }};
    row.aliases = op.aliases;
    row.equivalenceClass = std::move(equivalenceClass);
    // Works from the values before the call, since the outputs may overwrite accumulators or
    // factors. An array that is no output has no exact value and gives false.
    row.exact = [op, inputsAt](const Values& before, int array, std::size_t i, long double tiny, long double& exact,
                               long double& bound) {
        for (std::size_t k = 0; k < op.outputs.size(); ++k)
        {
            const Operand& o = op.outputs[k];
            if (array != o.re && array != o.im)
                continue;
            // Here i counts scalars. In an interleaved output, scalar 7 is the imaginary part of
            // value 3; in a split output, i is already the value's index and the array tells the
            // part.
            const std::size_t value = o.interleaved ? i / 2 : i;
            const bool realPart = o.interleaved ? i % 2 == 0 : array == o.re;
            return exactPart(op.terms(inputsAt(before, value), static_cast<int>(k)), realPart, tiny, exact, bound);
        }
        return false;
    };
    return row;
}

// Every output array may be any input array.
std::vector<krn_test::Alias> anyOutputOverAnyInput(const std::vector<int>& outputs, const std::vector<int>& inputs)
{
    std::vector<krn_test::Alias> aliases;
    for (int output : outputs)
        for (int input : inputs)
            aliases.push_back({output, input});
    return aliases;
}

template <typename T>
std::vector<CrossCheckRow> complexRows()
{
    const Cx<T> one{1, 0};
    // One rounding for each part, whatever the instructions or the position, so both flags are
    // ignored and one class is enough.
    const auto sumValue = [](bool, bool, const std::vector<Cx<T>>& in, int) {
        return Cx<T>{in[0].re + in[1].re, in[0].im + in[1].im};
    };
    // The zero in the factor one still takes part: an infinite imaginary part in the first operand
    // makes inf·0 a NaN, so the real part gets no exact check either.
    const auto sumTerms = [one](const std::vector<Cx<T>>& in, int) { return Terms<T>{in[0], one, in[1]}; };
    const auto productValue = [](bool fused, bool, const std::vector<Cx<T>>& in, int) {
        return product(fused, in[0], in[1]);
    };
    const auto productTerms = [](const std::vector<Cx<T>>& in, int) { return Terms<T>{in[0], in[1], {0, 0}}; };
    // Split multiply-accumulates: inputs x, y, z for one output; zvMulAdd2 has a, b, c, z1, z2.
    const auto accumulated = [](bool fused, bool mainPart, Cx<T> x, Cx<T> y, Cx<T> z) {
        return mainPart ? accumulatedInMainPart(fused, x, y, z) : accumulatedInTail(fused, x, y, z);
    };
    const auto everyVariantAlike = [](const Variant&) { return 0; };
    const auto byRounding = [](const Variant& v) { return v.fma ? 1 : 0; };
    // Counts every element as main part. This suits the sums and products, whose value functions
    // ignore that flag.
    const auto wholeCount = [](const Variant&, unsigned int n) { return n; };
    // Derives the class and the length of the main part from the same Stepped value, so a row
    // cannot group variants by one step and model them by another.
    const auto stepped = [](Stepped op) {
        return std::pair{std::function<int(const Variant&)>(
                             [op](const Variant& v) { return krn_test::sameStepAndRounding<T>(v, op); }),
                         std::function<unsigned int(const Variant&, unsigned int)>(
                             [op](const Variant& v, unsigned int n) { return krn_test::mainPartOf<T>(v, op, n); })};
    };

    std::vector<CrossCheckRow> rows;
    rows.push_back(complexRow<T>({"zvAdd",
                                  {split(0, 1), split(2, 3)},
                                  {split(4, 5)},
                                  [](auto& k, void* const* p, unsigned n) {
                                      k.zvAdd(arrayAt<T>(p, 0), arrayAt<T>(p, 1), arrayAt<T>(p, 2), arrayAt<T>(p, 3),
                                              arrayAt<T>(p, 4), arrayAt<T>(p, 5), n);
                                  },
                                  sumValue,
                                  sumTerms,
                                  anyOutputOverAnyInput({4, 5}, {0, 1, 2, 3})},
                                 everyVariantAlike, wholeCount));
    rows.push_back(complexRow<T>({"zvMul split",
                                  {split(0, 1), split(2, 3)},
                                  {split(4, 5)},
                                  [](auto& k, void* const* p, unsigned n) {
                                      const KRNSplitComplex<T> a{arrayAt<T>(p, 0), arrayAt<T>(p, 1)},
                                          b{arrayAt<T>(p, 2), arrayAt<T>(p, 3)},
                                          out{arrayAt<T>(p, 4), arrayAt<T>(p, 5)};
                                      k.zvMul(&a, &b, &out, n);
                                  },
                                  productValue,
                                  productTerms,
                                  anyOutputOverAnyInput({4, 5}, {0, 1, 2, 3})},
                                 byRounding, wholeCount));
    // The output is the first operand itself, so the model overwrites arrays 0 and 1 and no alias
    // list is needed.
    rows.push_back(complexRow<T>({"zvMul split in place",
                                  {split(0, 1), split(2, 3)},
                                  {split(0, 1)},
                                  [](auto& k, void* const* p, unsigned n) {
                                      KRNSplitComplex<T> a{arrayAt<T>(p, 0), arrayAt<T>(p, 1)};
                                      const KRNSplitComplex<T> b{arrayAt<T>(p, 2), arrayAt<T>(p, 3)};
                                      k.zvMul(&a, &b, n);
                                  },
                                  productValue,
                                  productTerms},
                                 byRounding, wholeCount));
    rows.push_back(complexRow<T>({"zvMul interleaved",
                                  {interleaved(0), interleaved(1)},
                                  {interleaved(2)},
                                  [](auto& k, void* const* p, unsigned n) {
                                      k.zvMul(valuesAt<T>(p, 0), valuesAt<T>(p, 1), valuesAt<T>(p, 2), n);
                                  },
                                  productValue,
                                  productTerms,
                                  anyOutputOverAnyInput({2}, {0, 1})},
                                 byRounding, wholeCount));

    // The interleaved main part adds the accumulator to the finished product.
    const auto [interleavedClass, interleavedMain] = stepped(Stepped::interleaved);
    // Array 2 is both accumulator and output. Main part and tail differ in the real part alone:
    // both form the whole imaginary product and then add the accumulator, while the tail's real
    // part takes the accumulator in between.
    rows.push_back(complexRow<T>({"zvMulAdd interleaved",
                                  {interleaved(0), interleaved(1), interleaved(2)},
                                  {interleaved(2)},
                                  [](auto& k, void* const* p, unsigned n) {
                                      k.zvMulAdd(valuesAt<T>(p, 0), valuesAt<T>(p, 1), valuesAt<T>(p, 2), n);
                                  },
                                  [](bool fused, bool mainPart, const std::vector<Cx<T>>& in, int) {
                                      if (!mainPart)
                                          return accumulatedInTail(fused, in[0], in[1], in[2]);
                                      const Cx<T> p = product(fused, in[0], in[1]);
                                      return Cx<T>{p.re + in[2].re, p.im + in[2].im};
                                  },
                                  [](const std::vector<Cx<T>>& in, int) {
                                      return Terms<T>{in[0], in[1], in[2]};
                                  },
                                  anyOutputOverAnyInput({2}, {0, 1})},
                                 interleavedClass, interleavedMain));

    const auto [splitClass, splitMain] = stepped(Stepped::mulAddSplit);
    rows.push_back(complexRow<T>({"zvMulAdd split",
                                  {split(0, 1), split(2, 3), split(4, 5)},
                                  {split(4, 5)},
                                  [](auto& k, void* const* p, unsigned n) {
                                      k.zvMulAdd(arrayAt<T>(p, 0), arrayAt<T>(p, 1), arrayAt<T>(p, 2), arrayAt<T>(p, 3),
                                                 arrayAt<T>(p, 4), arrayAt<T>(p, 5), n);
                                  },
                                  [accumulated](bool fused, bool mainPart, const std::vector<Cx<T>>& in, int) {
                                      return accumulated(fused, mainPart, in[0], in[1], in[2]);
                                  },
                                  [](const std::vector<Cx<T>>& in, int) {
                                      return Terms<T>{in[0], in[1], in[2]};
                                  },
                                  anyOutputOverAnyInput({4, 5}, {0, 1, 2, 3})},
                                 splitClass, splitMain));

    // out1 may be a's arrays; out2 any input.
    std::vector<krn_test::Alias> twoAccumulators = anyOutputOverAnyInput({6, 7}, {0, 1});
    // Adds 12 pairs to the 4 above. The first output is not paired with arrays 2 to 5, which hold
    // b and c, because the second result still needs both.
    for (const krn_test::Alias& alias : anyOutputOverAnyInput({8, 9}, {0, 1, 2, 3, 4, 5}))
        twoAccumulators.push_back(alias);
    const auto [twoClass, twoMain] = stepped(Stepped::mulAdd2);
    rows.push_back(complexRow<T>({"zvMulAdd2",
                                  {split(0, 1), split(2, 3), split(4, 5), split(6, 7), split(8, 9)},
                                  {split(6, 7), split(8, 9)},
                                  [](auto& k, void* const* p, unsigned n) {
                                      k.zvMulAdd2(arrayAt<T>(p, 0), arrayAt<T>(p, 1), arrayAt<T>(p, 2),
                                                  arrayAt<T>(p, 3), arrayAt<T>(p, 4), arrayAt<T>(p, 5),
                                                  arrayAt<T>(p, 6), arrayAt<T>(p, 7), arrayAt<T>(p, 8),
                                                  arrayAt<T>(p, 9), n);
                                  },
                                  [accumulated](bool fused, bool mainPart, const std::vector<Cx<T>>& in, int output) {
                                      // Output 0 is a·c + z1 and output 1 is b·c + z2: c at index
                                      // 2 is shared, and the accumulators start at index 3. The
                                      // terms below must pick the same operands.
                                      return accumulated(fused, mainPart, in[output], in[2], in[3 + output]);
                                  },
                                  [](const std::vector<Cx<T>>& in, int output) {
                                      return Terms<T>{in[output], in[2], in[3 + output]};
                                  },
                                  twoAccumulators},
                                 twoClass, twoMain));

    // Parts moved bit for bit, from a plain array of interleaved parts or from KRNComplex values.
    const Call plain = [](auto& k, void* const* p, unsigned n) {
        k.vComplexToReal(static_cast<const T*>(arrayAt<T>(p, 0)), arrayAt<T>(p, 1), arrayAt<T>(p, 2), n);
    };
    const Call records = [](auto& k, void* const* p, unsigned n) {
        k.vComplexToReal(valuesAt<T>(p, 0), arrayAt<T>(p, 1), arrayAt<T>(p, 2), n);
    };
    for (const auto& [name, call] : {std::pair{"vComplexToReal", plain}, std::pair{"vComplexToReal records", records}})
    {
        // Built by hand because the layouts are mixed: the input holds 2n scalars and each output
        // n, whereas complexRow would give all three arrays 2n.
        CrossCheckRow row{std::string(name) + (sizeof(T) == sizeof(float) ? " float" : " double"),
                          std::vector<Kind>(3, krn_test::kindOf<T>()),
                          [](unsigned int n) {
                              return std::vector<unsigned int>{2 * n, n, n};
                          },
                          call,
                          [](const Variant&, Values& values, unsigned int n) {
                              for (unsigned int i = 0; i < n; ++i)
                              {
                                  values[1].as<T>()[i] = values[0].as<T>()[2 * i];
                                  values[2].as<T>()[i] = values[0].as<T>()[2 * i + 1];
                              }
                          }};
        // No arithmetic touches the values, so even NaN payloads must arrive unchanged.
        row.exactBits = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The rows are registered as a side effect of initialising this constant. The double rows are
// added only if adding the float rows returned true.
const bool registered = krn_test::addCrossCheckRows(complexRows<float>()) &&
                        krn_test::addCrossCheckRows(complexRows<double>());
} // namespace

}  // namespace cross_check_complex_rows
