// The element-wise, division, sign, fill, clear, swap, integer, multiply-add, crossfade and
// mid/side kernels of every variant this processor runs, beside the compiler's own loop built
// with each wide variant's flags, at 64, 1024 and 65536 elements. Names:
// <operation>/<type>/<count>/<variant or "plain <variant>">.
#include "bench/PlainLoops.h"
#include "bench/VariantBench.h"

#include <iterator>
#include <string>

namespace
{
// Registers one timing case per kernel operation and element type, all of them as a side effect of
// initialising one constant. That initialiser runs the real-valued set for float and for double,
// each ending with the multiply-add set, and then adds the integer cases. Every case goes through
// the add helper, which hands a name, the counts and a generic lambda to
// krn_bench::addForEveryVariant together with PlainLoops and the buffer type. The lambdas take the
// kernel object as a template parameter, so a single body serves whatever object it is called with
// and the cases differ only in the call they make.
constexpr unsigned int kCounts[] = {64, 1024, 65536};

// Aligned arrays of the element type and of int, with finite values away from zero and from
// the denormal range (repeated in-place calls may overflow to infinity, never into denormals).
template <typename T>
class Buffers
{
public:
    explicit Buffers(unsigned int n)
        : x(krn_bench::alignedArray<T>(n)), y(krn_bench::alignedArray<T>(n)), z(krn_bench::alignedArray<T>(n)),
          out(krn_bench::alignedArray<T>(n)), out2(krn_bench::alignedArray<T>(n)),
          ints(krn_bench::alignedArray<int>(n)), intOut(krn_bench::alignedArray<int>(n))
    {
        // Only the inputs get values here; out, out2 and intOut stay as alignedArray returned
        // them.
        for (unsigned int i = 0; i < n; ++i)
        {
            // x runs from 1 to 1 + 96/97 and y from 2 down to 2 - 88/89, about 1.01. Repeated
            // in-place products therefore grow; a factor below 1 would shrink them towards the
            // denormals. The periods 97, 89 and 83 are different primes, so a combination of x, y
            // and z first recurs after 716,539 elements, beyond the longest array.
            x.get()[i] = T(1) + T(i % 97) / T(97);
            y.get()[i] = T(2) - T(i % 89) / T(89);
            z.get()[i] = T(i % 83) / T(83); // a fade position in [0, 1)
            // Ranges from -500 to 499.
            ints.get()[i] = static_cast<int>(i % 1000) - 500;
        }
    }

    krn_bench::AlignedArray<T> x, y, z, out, out2;
    krn_bench::AlignedArray<int> ints, intOut;
};

// T appears in no parameter, so callers must name it; it selects the buffer type, while Run is
// deduced from the lambda.
template <typename T, typename Run>
void add(const std::string& name, Run run)
{
    krn_bench::addForEveryVariant<PlainLoops, Buffers<T>>(name, {std::begin(kCounts), std::end(kCounts)}, run);
}

template <typename T>
void addMultiplyAdd(const std::string& type)
{
    // The lambdas copy these scalars, so they remain valid after this function has returned.
    const T s1 = T(0.75), s2 = T(-1.25);
    add<T>("vAddMul/" + type, [](const auto& k, Buffers<T>& b, unsigned n) {
        k.vAddMul(b.x.get(), b.y.get(), b.z.get(), b.out.get(), n);
    });
    add<T>("vSubMul/" + type, [](const auto& k, Buffers<T>& b, unsigned n) {
        k.vSubMul(b.x.get(), b.y.get(), b.z.get(), b.out.get(), n);
    });
    add<T>("vMulAdd/" + type, [](const auto& k, Buffers<T>& b, unsigned n) {
        k.vMulAdd(b.x.get(), b.y.get(), b.z.get(), b.out.get(), n);
    });
    add<T>("vMulSub/" + type, [](const auto& k, Buffers<T>& b, unsigned n) {
        k.vMulSub(b.x.get(), b.y.get(), b.z.get(), b.out.get(), n);
    });
    add<T>("vMulMul/" + type, [](const auto& k, Buffers<T>& b, unsigned n) {
        k.vMulMul(b.x.get(), b.y.get(), b.z.get(), b.out.get(), n);
    });
    add<T>("vMulMulAdd/" + type, [](const auto& k, Buffers<T>& b, unsigned n) {
        // y serves as both second and fourth input because Buffers has three input arrays of T;
        // the call thus reads three distinct arrays, not four.
        k.vMulMulAdd(b.x.get(), b.y.get(), b.z.get(), b.y.get(), b.out.get(), n);
    });
    add<T>("vMulMulSub/" + type, [](const auto& k, Buffers<T>& b, unsigned n) {
        k.vMulMulSub(b.x.get(), b.y.get(), b.z.get(), b.y.get(), b.out.get(), n);
    });
    add<T>("vsMulAdd/" + type,
           [s1](const auto& k, Buffers<T>& b, unsigned n) { k.vsMulAdd(b.x.get(), s1, b.y.get(), b.out.get(), n); });
    add<T>("vsMulsAdd/" + type,
           [=](const auto& k, Buffers<T>& b, unsigned n) { k.vsMulsAdd(b.x.get(), s1, s2, b.out.get(), n); });
    add<T>("vsMulsMulAdd/" + type, [=](const auto& k, Buffers<T>& b, unsigned n) {
        k.vsMulsMulAdd(b.x.get(), s1, b.y.get(), s2, b.out.get(), n);
    });
    add<T>("vSubsMul/" + type,
           [s2](const auto& k, Buffers<T>& b, unsigned n) { k.vSubsMul(b.x.get(), b.y.get(), s2, b.out.get(), n); });
    add<T>("vCrossfade/" + type, [](const auto& k, Buffers<T>& b, unsigned n) {
        k.vCrossfade(b.x.get(), b.y.get(), b.z.get(), b.out.get(), n);
    });
    // In place over the first input, as the signal path calls it.
    add<T>("vCrossfade in place/" + type, [](const auto& k, Buffers<T>& b, unsigned n) {
        // out is first input and destination, so a repeated call starts from the result of the one
        // before, not from x.
        k.vCrossfade(b.out.get(), b.y.get(), b.z.get(), b.out.get(), n);
    });
    for (bool halve : {false, true})
        add<T>(std::string(halve ? "vMidSide halved/" : "vMidSide/") + type,
               [halve](const auto& k, Buffers<T>& b, unsigned n) {
                   // The one kernel here with two results, hence out2.
                   k.vMidSide(b.x.get(), b.y.get(), b.out.get(), b.out2.get(), n, halve);
               });
}

template <typename T>
void addReal(const std::string& type)
{
    const T s = T(0.75);
    add<T>("vAdd/" + type,
           [](const auto& k, Buffers<T>& b, unsigned n) { k.vAdd(b.x.get(), b.y.get(), b.out.get(), n); });
    add<T>("vAdd in place/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vAdd(b.x.get(), b.y.get(), n); });
    add<T>("vSub/" + type,
           [](const auto& k, Buffers<T>& b, unsigned n) { k.vSub(b.x.get(), b.y.get(), b.out.get(), n); });
    add<T>("vMul/" + type,
           [](const auto& k, Buffers<T>& b, unsigned n) { k.vMul(b.x.get(), b.y.get(), b.out.get(), n); });
    add<T>("vMul in place/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vMul(b.x.get(), b.y.get(), n); });
    // The divisors in this group are x, y or 0.75, never z, which is 0 at every 83rd element.
    add<T>("vDiv/" + type,
           [](const auto& k, Buffers<T>& b, unsigned n) { k.vDiv(b.x.get(), b.y.get(), b.out.get(), n); });
    add<T>("vSq/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vSq(b.x.get(), b.out.get(), n); });
    // Squares y, whose first element is 2: in float it reaches infinity at the seventh call (2 to
    // the power 128).
    add<T>("vSq in place/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vSq(b.y.get(), n); });
    add<T>("vRec/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vRec(b.x.get(), b.out.get(), n); });
    add<T>("svDiv/" + type, [s](const auto& k, Buffers<T>& b, unsigned n) { k.svDiv(s, b.x.get(), b.out.get(), n); });
    add<T>("vsDiv/" + type, [s](const auto& k, Buffers<T>& b, unsigned n) { k.vsDiv(b.x.get(), s, b.out.get(), n); });
    add<T>("vsAdd/" + type, [s](const auto& k, Buffers<T>& b, unsigned n) { k.vsAdd(b.x.get(), s, b.out.get(), n); });
    add<T>("vsMul/" + type, [s](const auto& k, Buffers<T>& b, unsigned n) { k.vsMul(b.x.get(), s, b.out.get(), n); });
    add<T>("vAbs/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vAbs(b.x.get(), b.out.get(), n); });
    add<T>("vNeg/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vNeg(b.x.get(), b.out.get(), n); });
    add<T>("vFill/" + type, [s](const auto& k, Buffers<T>& b, unsigned n) { k.vFill(b.out.get(), s, n); });
    add<T>("vClr/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vClr(b.out.get(), n); });
    add<T>("vSwap/" + type, [](const auto& k, Buffers<T>& b, unsigned n) { k.vSwap(b.x.get(), b.y.get(), n); });
    // The products stay below 1000 in magnitude, since x is below 2, and so fit an int.
    add<T>("vMul int by/" + type,
           [](const auto& k, Buffers<T>& b, unsigned n) { k.vMul(b.ints.get(), b.x.get(), b.intOut.get(), n); });
    addMultiplyAdd<T>(type);
}

const bool registered = [] {
    addReal<float>("float");
    addReal<double>("double");
    // float only picks a buffer type here, as the int arrays are the same in both. Registering
    // these outside addReal keeps them from being added twice.
    add<float>("vsAdd/int",
               [](const auto& k, Buffers<float>& b, unsigned n) { k.vsAdd(b.ints.get(), 7, b.intOut.get(), n); });
    add<float>("vsMul/int",
               [](const auto& k, Buffers<float>& b, unsigned n) { k.vsMul(b.ints.get(), -3, b.intOut.get(), n); });
    return true;
}();
} // namespace
