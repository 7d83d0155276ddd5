/*
 * Picks, by the class of the kernel object, the two-channel build whose rounding matches that
 * class. The table puts the SSE4.1 and plain AVX classes on the unfused builds and the others it
 * lists on the fused ones; process and processSeries differ in what they do with a class it does
 * not list.
 */
#include "dsp/KRNBiquadPair.h"

#include "dsp/KRNKernelClass.h"
#include "dsp/biquadpair/Builds.h"
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/KRNAVX2FMA.h"
#include "vector/kernels/KRNAVX512F.h"
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/KRNSSE41.h"

#include <initializer_list>
#include <typeinfo>

namespace
{
using namespace KRNBiquadPair;

// Each kernel class and the build that steps as its vBiquadProcess does (and runs on every
// processor that runs the class).
struct Steps
{
    const std::type_info& kernels;
    builds::Build build;
    builds::SeriesBuild series;
};

const Steps kSteps[] = {
    {typeid(KRNSSE41), builds::unfused, builds::unfusedSeries},
    {typeid(KRNAVX), builds::unfused, builds::unfusedSeries},
    {typeid(KRNAVXFMA), builds::fused, builds::fusedSeries},
    {typeid(KRNAVX2FMA), builds::fused, builds::fusedSeries},
    {typeid(KRNAVX512F), builds::fused, builds::fusedSeries},
};
} // namespace

void KRNBiquadPair::process(const KRNSIMD& kernels, const Channel& left, const Channel& right, unsigned int n,
                            unsigned int sections)
{
    if (const Steps* steps = entryForKernelClass(kSteps, kernels))
    {
        steps->build(left, right, n, sections);
        return;
    }
    // An unlisted class changes speed, not results: the channels run in turn through the kernel
    // object's own routine.
    for (const Channel* channel : {&left, &right})
        kernels.vBiquadProcess(channel->samples, n, channel->coefficients, channel->state, sections);
}

bool KRNBiquadPair::processSeries(const KRNSIMD& kernels, double* const samples[2], const Cascade first[2],
                                  double* const firstOut[2], const Cascade second[2], unsigned int n)
{
    const Steps* steps = entryForKernelClass(kSteps, kernels);
    // No fallback here: the caller has to run the cascades itself.
    if (steps == nullptr)
        return false;
    steps->series(samples, first, firstOut, second, n);
    return true;
}
