#pragma once

// The builds of the dither's grouped error feedback, one per instruction set, each compiled
// with that set's flags alone (errorfeedback/<variant>/). Each follows one kernel order of
// the double dotProduct: four registers per block step of `lanes` doubles each, register k of
// a step adding into accumulator k, the accumulators added left to right, then the lanes as a
// tree of pairs (after folding the upper half onto the lower one where the order folds), then
// the terms after the last whole step one at a time from +0, added last.
#include "dsp/KRNErrorFeedback.h"

namespace KRNErrorFeedback::builds
{
// Samples formed together; the sums need at least kGroup − 1 terms after the last whole step.
constexpr unsigned int kGroup = 8;

using Build = void (*)(const Run& run, const Channel* channels, unsigned int count);

void sse41(const Run& run, const Channel* channels, unsigned int count);      // 2 lanes
void avx(const Run& run, const Channel* channels, unsigned int count);        // 4 lanes
void avxFma(const Run& run, const Channel* channels, unsigned int count);     // 4 lanes, fused
void avxFmaWide(const Run& run, const Channel* channels, unsigned int count); // 8 lanes folded, fused
} // namespace KRNErrorFeedback::builds
