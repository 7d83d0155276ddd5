#pragma once

// Test helpers for running code under a chosen kernel variant.

#include "vector/KRNActiveSIMD.h"
#include "vector/KRNCPUDetect.h"

#include <memory>
#include <string>
#include <vector>

namespace krn_test
{
// A kernel variant as the selection knows it: the level and FMA3 flag that choose it.
struct Variant
{
    const char* name;
    int level;
    bool fma;
    unsigned int alignment;
};

inline const std::vector<Variant>& allVariants()
{
    static const std::vector<Variant> variants = {
        {"KRNSSE41", 5, false, 16},  {"KRNAVX", 7, false, 32},    {"KRNAVXFMA", 7, true, 32},
        {"KRNAVX2FMA", 8, true, 32}, {"KRNAVX512F", 9, true, 64},
    };
    return variants;
}

inline bool runnableHere(const Variant& v)
{
    return KRNCPUDetect::instrset_detect() >= v.level && (!v.fma || KRNCPUDetect::hasFMA3());
}

// The variants that this processor can run, narrowest first.
inline std::vector<Variant> runnableVariants()
{
    std::vector<Variant> result;
    for (const Variant& v : allVariants())
        if (runnableHere(v))
            result.push_back(v);
    return result;
}

// A variant's own kernel object, created directly (not installed process-wide).
struct VariantKernels
{
    Variant variant;
    std::unique_ptr<KRNSIMD> kernels;
};

// The kernel objects of every variant this processor can run, narrowest first.
inline std::vector<VariantKernels> runnableKernels()
{
    std::vector<VariantKernels> all;
    for (const Variant& v : runnableVariants())
        all.push_back({v, GetSIMDFor(v.level, v.fma)});
    return all;
}

// Installs a variant as the process-wide kernel object for its lifetime (when the processor
// can run it; installed() tells), then re-selects the running processor's own variant.
class ScopedVariant
{
public:
    explicit ScopedVariant(const Variant& v) : mInstalled(vKRN_vSSETestInit(v.level, v.fma)) {}
    ~ScopedVariant() { vKRN_wrapperReset(); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;

    bool installed() const { return mInstalled; }

private:
    bool mInstalled;
};
} // namespace krn_test
