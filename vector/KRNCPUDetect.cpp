/*
 * Turns CPUID and XCR0 bits into one ordered instruction-set level, plus separate answers for the
 * fused multiply-add extensions. The rules read the hardware through the Processor interface, so
 * they give the same answer for a described processor as for the real one. Each level requires all
 * lower ones, and detection stops at the first missing requirement. The public queries apply the
 * rules to the running processor and share one cached level, while the extension bits are read
 * again on each call.
 */
#include "vector/KRNCPUDetect.h"

#include <cpuid.h>

#include <atomic>

namespace KRNCPUDetect
{
namespace
{
bool allBits(std::uint64_t value, std::uint64_t mask)
{
    // Every bit of the mask must be present. A plain non-zero test would accept a processor with
    // just one of several required features.
    return (value & mask) == mask;
}

// The mask combines bits 0, 15, 23, 24 and 25, and level 1 needs all five.
constexpr std::uint32_t kBaseEdx = 0x3808001; // FPU, CMOV, MMX, FXSR, SSE
constexpr std::uint32_t kSSE2Edx = 1u << 26;
constexpr std::uint32_t kSSE3Ecx = 1u << 0;
constexpr std::uint32_t kSSSE3Ecx = 1u << 9;
constexpr std::uint32_t kSSE41Ecx = 1u << 19;
// Bits 20 and 23 are tested together, so a processor with just one of them stays at level 5.
constexpr std::uint32_t kSSE42PopcntEcx = 0x900000;
constexpr std::uint32_t kFMA3Ecx = 1u << 12;
constexpr std::uint32_t kOSXSaveEcx = 1u << 27;
constexpr std::uint32_t kAVXEcx = 1u << 28;
constexpr std::uint32_t kAVX2Ebx = 1u << 5;
constexpr std::uint32_t kAVX512FEbx = 1u << 16;
constexpr std::uint64_t kXmmYmmState = 0x6;  // XCR0: SSE and AVX state
constexpr std::uint64_t kZmmState = 0xE0;    // XCR0: opmask, upper halves of ZMM0-15, ZMM16-31
constexpr std::uint32_t kFMA4Ecx = 1u << 16; // extended leaf 0x80000001
constexpr std::uint32_t kXOPEcx = 1u << 11;
constexpr std::uint32_t kExtendedFeatures = 0x80000001;

// Levels 1 to 6, each one more set of CPUID leaf 1 bits.
struct Leaf1Step
{
    // Selects the leaf 1 register the mask applies to: EDX when true, ECX when false.
    bool inEdx;
    std::uint32_t mask;
};
// The position in the table is the level: passing entry 0 gives level 1, passing entry 5 gives
// level 6. Reordering the entries would change what the levels mean.
constexpr Leaf1Step kLeaf1Steps[] = {
    {true, kBaseEdx},   {true, kSSE2Edx},   {false, kSSE3Ecx},
    {false, kSSSE3Ecx}, {false, kSSE41Ecx}, {false, kSSE42PopcntEcx},
};

class RunningProcessor final : public Processor
{
public:
    CpuidResult cpuid(std::uint32_t leaf, std::uint32_t subleaf) const override
    {
        CpuidResult r;
        // The subleaf goes into ECX before the instruction runs. Leaf 7 needs this, because its
        // answer depends on the subleaf.
        __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
        return r;
    }

    std::uint64_t xcr0() const override
    {
        std::uint32_t lo = 0, hi = 0;
        // ECX = 0 selects XCR0, and the value comes back split over EDX:EAX. The instruction
        // faults unless the operating system has enabled XSAVE, so the OSXSAVE bit must be checked
        // first, as levelOf does.
        __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        return (std::uint64_t{hi} << 32) | lo;
    }
};

const Processor& runningProcessor()
{
    static const RunningProcessor cpu;
    return cpu;
}

bool extendedFeature(const Processor& cpu, int level, std::uint32_t ecxBit)
{
    // Leaf 0x80000000 returns the highest extended leaf in EAX, so the feature leaf is read only
    // if it exists. Below level 7 the YMM state or AVX itself is not usable, and these extensions
    // depend on it.
    if (level < 7 || cpu.cpuid(0x80000000, 0).eax < kExtendedFeatures)
        return false;
    return (cpu.cpuid(kExtendedFeatures, 0).ecx & ecxBit) != 0;
}
} // namespace

int levelOf(const Processor& cpu)
{
    // Leaf 0 returns the highest basic leaf, which decides whether leaf 1 and later leaf 7 may be
    // read.
    const std::uint32_t maxLeaf = cpu.cpuid(0, 0).eax;
    if (maxLeaf == 0)
        return 0;
    const CpuidResult leaf1 = cpu.cpuid(1, 0);
    int level = 0;
    for (const Leaf1Step& step : kLeaf1Steps)
    {
        // The first gap ends the climb: with SSE3 present but SSSE3 missing the result is 3, even
        // if SSE4.1 is reported.
        if (!allBits(step.inEdx ? leaf1.edx : leaf1.ecx, step.mask))
            return level;
        ++level;
    }
    // This test must come before the XCR0 read, which is valid only with OSXSAVE set.
    if (!allBits(leaf1.ecx, kOSXSaveEcx))
        return 6;
    const std::uint64_t xcr0 = cpu.xcr0();
    // A processor with AVX still stays at 6 if the operating system does not save both the SSE and
    // the AVX register state, since a context switch could then lose the upper halves.
    if (!allBits(xcr0, kXmmYmmState) || !allBits(leaf1.ecx, kAVXEcx))
        return 6;
    // Leaf 7 exists only when the processor says so; reading past the highest leaf
    // returns another leaf's bits.
    if (maxLeaf < 7)
        return 7;
    const CpuidResult leaf7 = cpu.cpuid(7, 0);
    if (!allBits(leaf7.ebx, kAVX2Ebx))
        return 7;
    // Both conditions are needed for 9: the processor feature and all three saved state parts in
    // XCR0. With either one missing, AVX2 remains usable and the level is 8.
    if (!allBits(leaf7.ebx, kAVX512FEbx) || !allBits(xcr0, kZmmState))
        return 8;
    return 9;
}

bool fma3Of(const Processor& cpu, int level)
{
    // Level 7 or above means that leaf 1 exists and the YMM state is saved, so the bit can be read
    // directly.
    return level >= 7 && (cpu.cpuid(1, 0).ecx & kFMA3Ecx) != 0;
}

bool fma4Of(const Processor& cpu, int level)
{
    return extendedFeature(cpu, level, kFMA4Ecx);
}

bool xopOf(const Processor& cpu, int level)
{
    return extendedFeature(cpu, level, kXOPEcx);
}

int instrset_detect()
{
    // Filled during load, on one thread; atomic so that a late first call is still safe.
    static std::atomic<int> cachedLevel{-1};
    // Relaxed order is enough because the integer stands alone and publishes no other data.
    // Threads that both find -1 each run the detection and store their result. Level 0 is a valid
    // cached answer, hence the negative start value.
    int level = cachedLevel.load(std::memory_order_relaxed);
    if (level < 0)
    {
        level = levelOf(runningProcessor());
        cachedLevel.store(level, std::memory_order_relaxed);
    }
    return level;
}

bool hasFMA3()
{
    return fma3Of(runningProcessor(), instrset_detect());
}

bool hasFMA4()
{
    return fma4Of(runningProcessor(), instrset_detect());
}

bool hasXOP()
{
    return xopOf(runningProcessor(), instrset_detect());
}
} // namespace KRNCPUDetect
