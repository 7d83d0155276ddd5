#pragma once

class KRNSIMD;

// The dither's error feedback over a run of samples: for every sample, in order, the feedback
// value is the dot product of the last `taps` errors (oldest first) with the filter, summed in
// exactly the order of the kernel object's dotProduct; then
//   v = x − feedback, y = R((noise + v)·scale)·scaleInv, error = y − v, x = y,
// R rounding half away from zero. The error joins the history for the next sample.
//
// The feedback of a sample needs the error of the one before it only in the last terms of its
// sum, which every kernel adds one at a time after its whole-register blocks. So the blocks of
// several samples are formed together, vectorised across samples and channels, and only the
// last terms and the quantiser run sample by sample: the results are those of one dotProduct
// call per sample, bit for bit.
namespace KRNErrorFeedback
{
struct Channel
{
    double* samples;     // run length, quantised in place
    const double* noise; // run length
    // errors[−taps … −1] hold the past errors, oldest first; errors[0 …] receive the new ones.
    double* errors;
};

struct Run
{
    const double* filter; // taps values, applied to the oldest error first
    unsigned int taps;
    double scale;
    double scaleInv;
    unsigned int length;
};

// Quantises the run of one or two channels (count) as `kernels` would sum it. Allocates
// nothing; any thread.
void quantise(const KRNSIMD& kernels, const Run& run, const Channel* channels, unsigned int count);
} // namespace KRNErrorFeedback
