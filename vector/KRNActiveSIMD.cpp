/*
 * Picks the vector kernels from an instruction-set level and an FMA3 flag, and holds the chosen
 * object for the whole process. Loading and the test hooks both choose through GetSIMDFor. Callers
 * check the result with vKRN_requireSupportedCPU before using the pointer.
 */
#include "vector/KRNActiveSIMD.h"

#include "vector/KRNCPUDetect.h"
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/KRNAVX2FMA.h"
#include "vector/kernels/KRNAVX512F.h"
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/KRNSSE41.h"

#include <new>
#include <stdexcept>

namespace
{
constexpr int kMinimumLevel = 5;

bool fmaOfRunningProcessor()
{
    // CPUID is read only where FMA3 can exist.
    return KRNCPUDetect::instrset_detect() >= 7 && KRNCPUDetect::hasFMA3();
}

// Never throws: a failure during load leaves the pointer null for vKRN_requireSupportedCPU.
std::unique_ptr<KRNSIMD> vKRN_initActiveSIMD() noexcept
{
    try
    {
        return GetSIMDFor(KRNCPUDetect::instrset_detect(), fmaOfRunningProcessor());
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
} // namespace

// Created before every ordinary static initialiser of the program, so none of them finds it null.
std::unique_ptr<KRNSIMD> vKRN_activeSIMD __attribute__((init_priority(101))) = vKRN_initActiveSIMD();

std::unique_ptr<KRNSIMD> GetSIMDFor(int level, bool fma)
{
    // Level 9 without FMA3 falls through to the next test and gets KRNAVX.
    if (level >= 9 && fma)
        return std::make_unique<KRNAVX512F>();
    // The explicit base pointer type gives both branches of the conditional a common type.
    if (level >= 8)
        return fma ? std::unique_ptr<KRNSIMD>(std::make_unique<KRNAVX2FMA>()) : std::make_unique<KRNAVX>();
    if (level == 7)
        return fma ? std::unique_ptr<KRNSIMD>(std::make_unique<KRNAVXFMA>()) : std::make_unique<KRNAVX>();
    if (level >= kMinimumLevel)
        return std::make_unique<KRNSSE41>();
    return nullptr;
}

void vKRN_requireSupportedCPU()
{
    // Tested first because a low level also leaves the pointer null; past this point, null means
    // the allocation failed.
    if (KRNCPUDetect::instrset_detect() < kMinimumLevel)
        throw std::runtime_error("vKRN: CPU does not support SSE3");
    if (!vKRN_activeSIMD)
        throw std::bad_alloc();
}

bool vKRN_vSSETestInit(int level, bool fma)
{
    if (level < kMinimumLevel || KRNCPUDetect::instrset_detect() < level)
        return false;
    if (fma && !KRNCPUDetect::hasFMA3())
        return false;
    // The new object is built before the old one is destroyed, so a throwing allocation leaves the
    // old one installed.
    vKRN_activeSIMD = GetSIMDFor(level, fma);
    return true;
}

bool vKRN_wrapperReset()
{
    return vKRN_vSSETestInit(KRNCPUDetect::instrset_detect(), fmaOfRunningProcessor());
}

void vKRN_vInit() {}

unsigned int vKRN_alignment()
{
    // Dereferences without a check, so the pointer must not be null here.
    return vKRN_activeSIMD->getAlignment();
}
