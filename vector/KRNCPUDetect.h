#pragma once

#include <cstdint>

// Detection of the processor's instruction-set level and of its fused multiply-add forms.
//
// Levels: 0 none usable, 1 FPU/CMOV/MMX/FXSR/SSE, 2 SSE2, 3 SSE3, 4 SSSE3, 5 SSE4.1,
// 6 SSE4.2 with POPCNT, 7 AVX with the operating system saving the YMM state, 8 AVX2,
// 9 AVX-512 Foundation with the operating system saving the opmask and ZMM state.
namespace KRNCPUDetect
{
// The processor's level, detected on the first call and cached for the process.
int instrset_detect();
// FMA3, FMA4 and XOP: false below level 7, otherwise what the processor reports.
bool hasFMA3();
bool hasFMA4();
bool hasXOP();

struct CpuidResult
{
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// What detection reads from a processor. The running processor is one; tests describe
// imagined ones to check the rules.
class Processor
{
public:
    virtual CpuidResult cpuid(std::uint32_t leaf, std::uint32_t subleaf) const = 0;
    // XCR0, the register states the operating system saves; read only when CPUID reports OSXSAVE.
    virtual std::uint64_t xcr0() const = 0;
    virtual ~Processor() = default;
};

// The rules themselves, on any processor description (no cache).
int levelOf(const Processor& cpu);
bool fma3Of(const Processor& cpu, int level);
bool fma4Of(const Processor& cpu, int level);
bool xopOf(const Processor& cpu, int level);
} // namespace KRNCPUDetect
