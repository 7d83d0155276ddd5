// The error feedback in the order of the SSE4.1 kernels, built with SSE4.1 alone.
#include "dsp/errorfeedback/Builds.h"
#include "dsp/errorfeedback/Quantiser.h"

#include <immintrin.h>

namespace krn_feedback_sse41
{
#include "dsp/errorfeedback/Lanes.inc"
#include "dsp/errorfeedback/ErrorFeedback.inc"
} // namespace krn_feedback_sse41

void KRNErrorFeedback::builds::sse41(const Run& run, const Channel* channels, unsigned int count)
{
    krn_feedback_sse41::quantise<krn_feedback_sse41::XmmLanes, 2, false>(run, channels, count);
}
