#include "dsp/KRNErrorFeedback.h"

#include "dsp/KRNKernelClass.h"
#include "dsp/errorfeedback/Builds.h"
#include "dsp/errorfeedback/Quantiser.h"
#include "vector/KRNSIMD.h"
#include "vector/kernels/KRNAVX.h"
#include "vector/kernels/KRNAVX2FMA.h"
#include "vector/kernels/KRNAVX512F.h"
#include "vector/kernels/KRNAVXFMA.h"
#include "vector/kernels/KRNSSE41.h"

#include <typeinfo>

namespace
{
using namespace KRNErrorFeedback;

// Each kernel class, the build that sums in its order (and runs on every processor that runs
// the class) and the elements of its dot product's block step.
struct Order
{
    const std::type_info& kernels;
    builds::Build build;
    unsigned int step;
};

const Order kOrders[] = {
    {typeid(KRNSSE41), builds::sse41, 8},         {typeid(KRNAVX), builds::avx, 16},
    {typeid(KRNAVXFMA), builds::avxFma, 16},      {typeid(KRNAVX2FMA), builds::avxFma, 16},
    {typeid(KRNAVX512F), builds::avxFmaWide, 32},
};

// One dotProduct call per sample and channel: any kernel object, any number of taps.
void sampleBySample(const KRNSIMD& kernels, const Run& run, const Channel* channels, unsigned int count)
{
    for (unsigned int i = 0; i < run.length; ++i)
        for (unsigned int c = 0; c < count; ++c)
        {
            double feedback = 0.0;
            kernels.dotProduct(channels[c].errors + i - run.taps, run.filter, &feedback, run.taps);
            quantiseSample(channels[c], i, feedback, run);
        }
}
} // namespace

void KRNErrorFeedback::quantise(const KRNSIMD& kernels, const Run& run, const Channel* channels, unsigned int count)
{
    const Order* order = entryForKernelClass(kOrders, kernels);
    // The group's blocks must end kGroup − 1 terms before the newest error.
    if (order != nullptr && run.taps % order->step + 1 >= builds::kGroup)
        order->build(run, channels, count);
    else
        sampleBySample(kernels, run, channels, count);
}
