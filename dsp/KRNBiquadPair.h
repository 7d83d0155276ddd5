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
} // namespace KRNBiquadPair
