// The error feedback in the orders of the kernels with FMA3, built with AVX and FMA3 alone:
// four lanes (AVXFMA, AVX2FMA) and eight lanes folded (AVX512F, whose processors have both).
#include "dsp/errorfeedback/Builds.h"
#include "dsp/errorfeedback/Quantiser.h"

#include <immintrin.h>

namespace krn_feedback_avxfma
{
#include "dsp/errorfeedback/Lanes.inc"
#include "dsp/errorfeedback/ErrorFeedback.inc"
} // namespace krn_feedback_avxfma

void KRNErrorFeedback::builds::avxFma(const Run& run, const Channel* channels, unsigned int count)
{
    krn_feedback_avxfma::quantise<krn_feedback_avxfma::YmmLanes<true>, 4, false>(run, channels, count);
}

void KRNErrorFeedback::builds::avxFmaWide(const Run& run, const Channel* channels, unsigned int count)
{
    krn_feedback_avxfma::quantise<krn_feedback_avxfma::YmmLanes<true>, 8, true>(run, channels, count);
}
