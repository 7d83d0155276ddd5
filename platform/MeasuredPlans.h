#pragma once

// FFTW's estimate, which FFTEngine plans with, picks for some split transforms a plan clearly
// slower than the best FFTW has for them: at 1024 points a twiddle pass that computes its
// twiddles from a few (t2sv) where the one that reads them from a table (t1sv) takes 7 to 9 %
// less. FFTW's wisdom names the better plans for exactly FFTEngine's split problems (its scratch blocks' alignment and
// splitBlock apart), as FFTW_EXHAUSTIVE found them with Debian 12's FFTW 3.3.10 on x86-64 with
// AVX2; later plans of those problems, estimated ones included, then use them. The choice is
// fixed, so results do not vary from run to run as measured plans' would. Where FFTW was built
// otherwise or the processor lacks the instruction sets whose codelets the plans name, FFTW
// refuses the wisdom whole and the estimate stands. The wisdom is that of the binary's own FFTW
// (FFTWPlanner.h), which nothing outside the binary plans with.
namespace vplat::detail
{
// Once per binary and precision, with fftwPlannerMutex held, before planning.
template <class T>
void importMeasuredPlans();
} // namespace vplat::detail
