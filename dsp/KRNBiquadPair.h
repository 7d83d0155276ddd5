#pragma once

class KRNSIMD;

// Two channels' cascades of second-order sections, each over its own samples, run at once: the
// kernel object's vBiquadProcess is bound by the latency of each sample's feedback, so a
// register holding one sample of each channel does the two cascades' work in the time of one.
// Each lane takes exactly the steps of the kernel object's vBiquadProcess (fused multiply-adds
// where its kernels fuse them), so every sample and state is that of one vBiquadProcess call
// per channel, bit for bit. Kernel objects of a kind without such a build get those calls.
namespace KRNBiquadPair
{
struct Channel
{
    double* samples;            // n samples, filtered in place
    const double* coefficients; // 6 per section, as vBiquadProcess takes them
    double* state;              // 2 per section
};

// Both channels through `sections` sections each. Allocates nothing; any thread.
void process(const KRNSIMD& kernels, const Channel& left, const Channel& right, unsigned int n, unsigned int sections);

// One channel's cascade of one section, as a series takes it.
struct Cascade
{
    const double* coefficients; // 6, as vBiquadProcess takes them
    double* state;              // 2
};

// Two channels (0 left, 1 right) through the first cascade and then the second, in one pass
// that keeps both sections' states in registers: the samples end as the second cascade's
// output, and firstOut receives the first one's. Every value is that of vBiquadProcess with the
// first cascade in place, a copy to firstOut, then vBiquadProcess with the second, bit for bit.
// False, with nothing done, for kernel objects of a kind without such a build. Allocates
// nothing; any thread.
bool processSeries(const KRNSIMD& kernels, double* const samples[2], const Cascade first[2], double* const firstOut[2],
                   const Cascade second[2], unsigned int n);
} // namespace KRNBiquadPair
