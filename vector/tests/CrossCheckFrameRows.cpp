// Cross-check rows of the frame operations: alignment and lane queries, which differ by variant,
// and the control register, which every variant reads and writes alike. Each row writes what it
// observed into int arrays of a fixed size, whatever the count.
#include "vector/tests/KernelCrossCheck.h"

#include <xmmintrin.h>

#include <cstddef>
#include <utility>

namespace cross_check_frame_rows {

namespace
{
using krn_test::CrossCheckRow;
using krn_test::Kind;
using krn_test::Values;

int* ints(void* const* p)
{
    return static_cast<int*>(p[0]);
}

// Variants of one alignment answer the queries alike; the control register is the same for all.
int byAlignment(const krn_test::Variant& v)
{
    return static_cast<int>(v.alignment);
}
int allAlike(const krn_test::Variant&)
{
    return 0;
}

CrossCheckRow frameRow(std::string name, unsigned int count, std::function<void(const KRNSIMD&, int*)> observe,
                       std::function<void(const krn_test::Variant&, int*)> expected,
                       int (*equivalenceClass)(const krn_test::Variant&))
{
    CrossCheckRow row{
        std::move(name),
        {Kind::i32},
        [count](unsigned int) { return std::vector<unsigned int>{count}; },
        [observe = std::move(observe)](const KRNSIMD& k, void* const* p, unsigned int) { observe(k, ints(p)); },
        [expected = std::move(expected)](const krn_test::Variant& v, Values& values, unsigned int) {
            expected(v, values[0].as<int>());
        }};
    row.equivalenceClass = equivalenceClass;
    return row;
}

// The register without its sticky exception flags, which any arithmetic between two reads may set.
constexpr unsigned int kFlags = 0x3F;
int controlBits(long csr)
{
    return static_cast<int>(static_cast<unsigned int>(csr) & ~kFlags);
}

const bool registered = krn_test::addCrossCheckRows({
    frameRow(
        "getAlignment and getNumParallel", 3,
        [](const KRNSIMD& k, int* out) {
            out[0] = static_cast<int>(k.getAlignment());
            out[1] = static_cast<int>(k.getNumParallel(static_cast<const float*>(nullptr)));
            out[2] = static_cast<int>(k.getNumParallel(static_cast<const double*>(nullptr)));
        },
        [](const krn_test::Variant& v, int* out) {
            out[0] = static_cast<int>(v.alignment);
            out[1] = static_cast<int>(v.alignment / sizeof(float));
            out[2] = static_cast<int>(v.alignment / sizeof(double));
        },
        byAlignment),
    // Addresses 0, 16, 32, 48 and 64 bytes past a boundary of the widest alignment, only compared.
    frameRow(
        "getIsAligned", 10,
        [](const KRNSIMD& k, int* out) {
            alignas(krn_test::kWidestAlignment) static const unsigned char boundary[80] = {};
            for (std::size_t i = 0; i < 5; ++i)
            {
                out[i] = k.getIsAligned(reinterpret_cast<const float*>(boundary + 16 * i));
                out[5 + i] = k.getIsAligned(reinterpret_cast<const double*>(boundary + 16 * i));
            }
        },
        [](const krn_test::Variant& v, int* out) {
            for (unsigned int i = 0; i < 5; ++i)
                out[i] = out[5 + i] = (16 * i) % v.alignment == 0;
        },
        byAlignment),
    frameRow(
        "control register", 5,
        [](const KRNSIMD& k, int* out) {
            const long saved = k.getCSR();
            out[0] = controlBits(saved);
            out[1] = static_cast<int>(k.getDAZFTZMask());
            k.setDAZFTZ(true);
            out[2] = controlBits(_mm_getcsr());
            k.setDAZFTZ(false);
            out[3] = controlBits(_mm_getcsr());
            // Only the low 32 bits reach the register.
            k.setCSR(saved | (0x5A5Al << 32));
            out[4] = controlBits(_mm_getcsr());
            k.setCSR(saved);
        },
        [](const krn_test::Variant&, int* out) {
            const long csr = _mm_getcsr();
            out[0] = controlBits(csr);
            out[1] = 0x8040;
            out[2] = controlBits(csr | 0x8040);
            out[3] = controlBits(csr & ~0x8040l);
            out[4] = controlBits(csr);
        },
        allAlike),
});
} // namespace

}  // namespace cross_check_frame_rows
