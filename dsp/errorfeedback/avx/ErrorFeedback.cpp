// The error feedback in the order of the AVX kernels, built with AVX alone.
#include "dsp/errorfeedback/Builds.h"
#include "dsp/errorfeedback/Quantiser.h"

#include <immintrin.h>

namespace krn_feedback_avx
{
#include "dsp/errorfeedback/Lanes.inc"
#include "dsp/errorfeedback/ErrorFeedback.inc"
} // namespace krn_feedback_avx

void KRNErrorFeedback::builds::avx(const Run& run, const Channel* channels, unsigned int count)
{
    krn_feedback_avx::quantise<krn_feedback_avx::YmmLanes<false>, 4, false>(run, channels, count);
}
