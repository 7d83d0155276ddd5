// Processor detection, the choice of the kernel variant and the test hooks.
#include "vector/KRNActiveSIMD.h"
#include "vector/KRNCPUDetect.h"
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/KRNAVX2FMA.h"
#include "vector/kernels/KRNAVX512F.h"
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/KRNSSE41.h"
#include "testing/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <typeindex>

namespace kernel_selection_tests {

namespace
{
using KRNCPUDetect::CpuidResult;

// Checks how a processor's features become an instruction level and an FMA3 flag, and how that
// pair selects a kernel variant. The tables here drive loops that compare the selected object's
// dynamic type and alignment with the expected variant. Detection is tested twice: against
// /proc/cpuinfo on the real machine, and on imagined processors built from CPUID leaves and XCR0.
// The tests share the global vKRN_activeSIMD, so one that installs another variant has to put the
// loaded one back before the load-time check can hold.
struct SelectionCase
{
    int level;
    bool fma;
    const char* expected; // name of the variant, or nullptr for none
};

// The dynamic type of a kernel object, read from a reference: typeid of a dereferenced smart or
// atomic pointer would evaluate that dereference within typeid.
std::type_index typeOf(const KRNSIMD& kernels)
{
    return typeid(kernels);
}

// Maps a variant's name to its dynamic type; an unknown name throws from at(). Rows whose expected
// name is nullptr must be filtered out first, because a std::string cannot be built from a null
// pointer.
std::type_index typeOfVariant(const std::string& name)
{
    static const std::map<std::string, std::type_index> types = {
        {"KRNSSE41", typeid(KRNSSE41)},     {"KRNAVX", typeid(KRNAVX)},         {"KRNAVXFMA", typeid(KRNAVXFMA)},
        {"KRNAVX2FMA", typeid(KRNAVX2FMA)}, {"KRNAVX512F", typeid(KRNAVX512F)},
    };
    return types.at(name);
}

// Finds the variant's entry by name, which gives the tests its alignment. A name that is not
// listed throws, so a misspelt table row fails instead of comparing against a default.
const krn_test::Variant& variantNamed(const std::string& name)
{
    for (const auto& v : krn_test::allVariants())
        if (name == v.name)
            return v;
    throw std::logic_error("no variant " + name);
}

// FMA3 changes the choice only from level 7 up: level 9 without it drops to KRNAVX, while levels 5
// and 6 give KRNSSE41 either way. Below 5, including the negative level, there is no variant.
const SelectionCase kSelection[] = {
    {10, true, "KRNAVX512F"}, {9, true, "KRNAVX512F"}, {9, false, "KRNAVX"},   {8, true, "KRNAVX2FMA"},
    {8, false, "KRNAVX"},     {7, true, "KRNAVXFMA"},  {7, false, "KRNAVX"},   {6, true, "KRNSSE41"},
    {6, false, "KRNSSE41"},   {5, true, "KRNSSE41"},   {5, false, "KRNSSE41"}, {4, true, nullptr},
    {0, false, nullptr},      {-1, true, nullptr},
};

TEST(KernelSelection, GetSIMDForFollowsTheSelectionTable)
{
    for (const SelectionCase& c : kSelection)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " fma " << c.fma);
        const auto simd = GetSIMDFor(c.level, c.fma);
        if (c.expected == nullptr)
        {
            EXPECT_EQ(simd, nullptr);
            continue;
        }
        ASSERT_NE(simd, nullptr);
        EXPECT_EQ(typeOf(*simd), typeOfVariant(c.expected));
        // Alignment and lane counts are those of the variant, not of the reference kernels.
        const unsigned int alignment = variantNamed(c.expected).alignment;
        EXPECT_EQ(simd->getAlignment(), alignment);
        // The typed null pointer only picks the float or double overload. Lanes are the alignment
        // in bytes over the element size: 32 gives 8 floats and 4 doubles.
        EXPECT_EQ(simd->getNumParallel(static_cast<const float*>(nullptr)), alignment / 4);
        EXPECT_EQ(simd->getNumParallel(static_cast<const double*>(nullptr)), alignment / 8);
        // The grid starts on a 64-byte boundary, so grid + 4 lies 16 bytes past it and grid + 8
        // lies 32 bytes past it. A 32-byte variant must therefore reject the first and accept the
        // second, and a 64-byte one must reject both.
        alignas(64) static const float grid[32] = {};
        EXPECT_TRUE(simd->getIsAligned(grid));
        EXPECT_TRUE(simd->getIsAligned(static_cast<const float*>(nullptr)));
        EXPECT_EQ(simd->getIsAligned(grid + 4), alignment <= 16);
        EXPECT_EQ(simd->getIsAligned(grid + 8), alignment <= 32);
        EXPECT_EQ(simd->getIsAligned(reinterpret_cast<const double*>(grid + 8)), alignment <= 32);
    }
}

TEST(KernelSelection, TestHooksInstallOnlyWhatTheProcessorRuns)
{
    // Kept as a type, not a pointer, because the loop below replaces the active object and the
    // reset is only required to bring back the same kind.
    const std::type_index loaded = typeOf(*vKRN_activeSIMD);
    for (const SelectionCase& c : kSelection)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " fma " << c.fma);
        // The address is compared here, since a refused request has to leave the very same object
        // active, not merely one of the same type.
        const KRNSIMD* const before = vKRN_activeSIMD.get();
        // A request counts as runnable only if the processor reaches the level asked for, even
        // when a lower level would select the same variant. Likewise {6, true} is refused without
        // FMA3, although KRNSSE41 is the choice with or without it.
        const bool runnable = c.expected != nullptr && KRNCPUDetect::instrset_detect() >= c.level &&
                              (!c.fma || KRNCPUDetect::hasFMA3());
        ASSERT_EQ(vKRN_vSSETestInit(c.level, c.fma), runnable);
        ASSERT_NE(vKRN_activeSIMD, nullptr);
        if (!runnable)
        {
            EXPECT_EQ(vKRN_activeSIMD.get(), before) << "a refused request must change nothing";
            continue;
        }
        EXPECT_EQ(typeOf(*vKRN_activeSIMD), typeOfVariant(c.expected));
        EXPECT_EQ(vKRN_alignment(), variantNamed(c.expected).alignment);
    }
    EXPECT_TRUE(vKRN_wrapperReset());
    EXPECT_EQ(typeOf(*vKRN_activeSIMD), loaded);
}

TEST(KernelSelection, ScopedVariantRestoresTheProcessorsOwnVariant)
{
    const std::type_index loaded = typeOf(*vKRN_activeSIMD);
    {
        // The inner block ends this object's lifetime, so the type check after the brace sees what
        // its destructor restored.
        krn_test::ScopedVariant sse(variantNamed("KRNSSE41"));
        ASSERT_TRUE(sse.installed());
        EXPECT_EQ(vKRN_alignment(), 16u);
    }
    EXPECT_EQ(typeOf(*vKRN_activeSIMD), loaded);
    EXPECT_NO_THROW(vKRN_requireSupportedCPU());
}

// The level and FMA3 that /proc/cpuinfo reports (Linux lists a feature there only when the
// kernel also saves its register state).
struct CpuinfoView
{
    int level = 0;
    bool fma = false;
};

// Reads only the first flags line, so the first listed processor stands for all. If the file or
// the line is absent, the set stays empty and the level is 0, which the caller takes as a reason
// to skip.
CpuinfoView readCpuinfo()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    std::set<std::string> flags;
    while (std::getline(in, line))
        if (line.rfind("flags", 0) == 0)
        {
            // Keeps what follows the colon; without a colon, npos + 1 wraps to 0 and the whole
            // line is split.
            std::istringstream words(line.substr(line.find(':') + 1));
            for (std::string w; words >> w;)
                flags.insert(w);
            break;
        }
    const auto has = [&](const char* f) { return flags.count(f) != 0; };
    // Entry i is what level i + 1 demands on top of the earlier ones, so the order matters. Linux
    // lists SSE3 as pni.
    const bool steps[] = {has("fpu") && has("cmov") && has("mmx") && has("fxsr") && has("sse"),
                          has("sse2"),
                          has("pni"),
                          has("ssse3"),
                          has("sse4_1"),
                          has("sse4_2") && has("popcnt"),
                          has("avx"),
                          has("avx2"),
                          has("avx512f")};
    CpuinfoView view;
    // Counting stops at the first missing step, so avx512f without avx2 still gives level 7.
    for (bool step : steps)
    {
        if (!step)
            break;
        ++view.level;
    }
    view.fma = view.level >= 7 && has("fma");
    return view;
}

TEST(KernelSelection, LoadTimeChoiceMatchesProcCpuinfo)
{
    const CpuinfoView cpu = readCpuinfo();
    if (cpu.level == 0)
        GTEST_SKIP() << "/proc/cpuinfo has no flags line";
    EXPECT_EQ(KRNCPUDetect::instrset_detect(), cpu.level);
    EXPECT_EQ(KRNCPUDetect::hasFMA3(), cpu.fma);
    const auto expected = GetSIMDFor(cpu.level, cpu.fma);
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(vKRN_activeSIMD, nullptr);
    EXPECT_EQ(typeOf(*vKRN_activeSIMD), typeOf(*expected));
    EXPECT_EQ(vKRN_alignment(), expected->getAlignment());
}

// An imagined processor: the given CPUID leaves and XCR0. Any other leaf answers with every
// bit set, as a processor may answer a leaf beyond its highest with another leaf's bits.
class FakeProcessor final : public KRNCPUDetect::Processor
{
public:
    FakeProcessor(std::map<std::uint32_t, CpuidResult> leaves, std::uint64_t xcr0)
        : mLeaves(std::move(leaves)), mXcr0(xcr0)
    {
    }
    // The subleaf is ignored. Answering unknown leaves with all ones makes every feature look
    // present there, so detection that skips the highest-leaf check yields too high a level.
    CpuidResult cpuid(std::uint32_t leaf, std::uint32_t) const override
    {
        const auto it = mLeaves.find(leaf);
        return it != mLeaves.end() ? it->second : CpuidResult{~0u, ~0u, ~0u, ~0u};
    }
    std::uint64_t xcr0() const override { return mXcr0; }

private:
    std::map<std::uint32_t, CpuidResult> mLeaves;
    std::uint64_t mXcr0;
};

// Bits 0, 15, 23, 24 and 25 are FPU, CMOV, MMX, FXSR and SSE; bit 26 adds SSE2.
constexpr std::uint32_t kBase = 0x3808001 | (1u << 26);                   // leaf 1 EDX up to SSE2
// Bits 0, 9 and 19 are SSE3, SSSE3 and SSE4.1; 0x900000 is bits 20 and 23, SSE4.2 and POPCNT.
constexpr std::uint32_t kSSE42 = 0x1 | (1u << 9) | (1u << 19) | 0x900000; // leaf 1 ECX up to level 6
constexpr std::uint32_t kAVX = kSSE42 | (1u << 27) | (1u << 28);          // OSXSAVE and AVX
constexpr std::uint32_t kFMA = 1u << 12;
constexpr std::uint32_t kAVX2 = 1u << 5, kAVX512F = 1u << 16; // leaf 7 EBX
// 0x7 enables x87, XMM and YMM state; 0xE7 adds bits 5 to 7, the AVX-512 state. A value of 0x3
// lacks the YMM bit.
constexpr std::uint64_t kYmm = 0x7, kZmm = 0xE7;              // XCR0

struct DetectionCase
{
    const char* what;
    std::uint32_t maxLeaf, leaf1Ecx, leaf1Edx, leaf7Ebx;
    std::uint64_t xcr0;
    int level;
    bool fma3;
};

// Many rows withhold one requirement while granting later ones, to show that a gap caps the level.
// Clearing bit 15 alone, for instance, removes CMOV and gives level 0 despite AVX2 and ZMM state.
const DetectionCase kDetection[] = {
    {"no leaf beyond 0", 0, kAVX | kFMA, kBase, kAVX2 | kAVX512F, kZmm, 0, false},
    {"no FPU/CMOV/MMX/FXSR/SSE", 7, kAVX, kBase & ~(1u << 15), kAVX2, kZmm, 0, false},
    {"SSE only", 1, 0, 0x3808001, 0, 0, 1, false},
    {"SSE2", 1, 0, kBase, 0, 0, 2, false},
    {"SSE3", 1, 0x1, kBase, 0, 0, 3, false},
    {"SSE4.1 without SSE4.2", 1, 0x1 | (1u << 9) | (1u << 19), kBase, 0, 0, 5, false},
    {"SSE4.2 without POPCNT", 1, 0x1 | (1u << 9) | (1u << 19) | (1u << 20), kBase, 0, 0, 5, false},
    {"SSE4.2 and POPCNT, FMA bit ignored below AVX", 1, kSSE42 | kFMA, kBase, 0, 0, 6, false},
    {"AVX without OSXSAVE", 7, (kAVX & ~(1u << 27)) | kFMA, kBase, kAVX2, kZmm, 6, false},
    {"AVX, YMM state not enabled", 7, kAVX | kFMA, kBase, kAVX2, 0x3, 6, false},
    {"AVX on a processor whose highest leaf is 6", 6, kAVX | kFMA, kBase, 0, kZmm, 7, true},
    {"AVX without FMA3", 7, kAVX, kBase, 0, kYmm, 7, false},
    {"AVX2 with FMA3", 7, kAVX | kFMA, kBase, kAVX2, kYmm, 8, true},
    {"AVX-512F, ZMM state not enabled", 13, kAVX | kFMA, kBase, kAVX2 | kAVX512F, kYmm, 8, true},
    {"ZMM state without AVX-512F", 13, kAVX | kFMA, kBase, kAVX2, kZmm, 8, true},
    {"AVX-512F without AVX2", 13, kAVX | kFMA, kBase, kAVX512F, kZmm, 7, true},
    {"AVX-512F with ZMM state", 13, kAVX | kFMA, kBase, kAVX2 | kAVX512F, kZmm, 9, true},
    {"AVX-512F without FMA3", 13, kAVX, kBase, kAVX2 | kAVX512F, kZmm, 9, false},
};

TEST(KernelSelection, DetectionRulesOnImaginedProcessors)
{
    for (const DetectionCase& c : kDetection)
    {
        SCOPED_TRACE(c.what);
        // The extended leaves end at 0x80000000: no FMA4/XOP leaf to read.
        std::map<std::uint32_t, CpuidResult> leaves = {{0, {c.maxLeaf, 0, 0, 0}}, {0x80000000, {0x80000000, 0, 0, 0}}};
        // Leaves above maxLeaf are left out of the map and so answer all ones. With a highest leaf
        // of 6, reading leaf 7 anyway would report AVX2 and AVX-512F instead of the expected level
        // 7.
        if (c.maxLeaf >= 1)
            leaves[1] = {0, 0, c.leaf1Ecx, c.leaf1Edx};
        if (c.maxLeaf >= 7)
            leaves[7] = {0, c.leaf7Ebx, 0, 0};
        const FakeProcessor cpu(leaves, c.xcr0);
        const int level = KRNCPUDetect::levelOf(cpu);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(KRNCPUDetect::fma3Of(cpu, level), c.fma3);
        // FMA4 and XOP must not be read from a leaf that does not exist.
        EXPECT_FALSE(KRNCPUDetect::fma4Of(cpu, level));
        EXPECT_FALSE(KRNCPUDetect::xopOf(cpu, level));
    }
}

TEST(KernelSelection, FMA4AndXOPNeedLevel7AndTheExtendedLeaf)
{
    // The zeroed leaf 7 holds the level at 7; if it were left out, its all-ones answer would show
    // AVX2. Leaf 0x80000000 announces 0x80000001, whose ECX bits 16 and 11 are FMA4 and XOP.
    const std::map<std::uint32_t, CpuidResult> leaves = {{0, {7, 0, 0, 0}},
                                                         {1, {0, 0, kAVX, kBase}},
                                                         {7, {0, 0, 0, 0}},
                                                         {0x80000000, {0x80000001, 0, 0, 0}},
                                                         {0x80000001, {0, 0, (1u << 16) | (1u << 11), 0}}};
    const FakeProcessor cpu(leaves, kYmm);
    ASSERT_EQ(KRNCPUDetect::levelOf(cpu), 7);
    EXPECT_TRUE(KRNCPUDetect::fma4Of(cpu, 7));
    EXPECT_TRUE(KRNCPUDetect::xopOf(cpu, 7));
    // The same processor with level 6 passed in must report neither, which tests the level
    // condition apart from the leaf's bits.
    EXPECT_FALSE(KRNCPUDetect::fma4Of(cpu, 6));
    EXPECT_FALSE(KRNCPUDetect::xopOf(cpu, 6));
}
} // namespace

}  // namespace kernel_selection_tests
