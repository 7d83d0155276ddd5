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
};

const Steps kSteps[] = {
    {typeid(KRNSSE41), builds::unfused}, {typeid(KRNAVX), builds::unfused},   {typeid(KRNAVXFMA), builds::fused},
    {typeid(KRNAVX2FMA), builds::fused}, {typeid(KRNAVX512F), builds::fused},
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
    for (const Channel* channel : {&left, &right})
        kernels.vBiquadProcess(channel->samples, n, channel->coefficients, channel->state, sections);
}
