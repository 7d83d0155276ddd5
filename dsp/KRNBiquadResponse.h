#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNBiquadDesign.h"
#include "vector/KRNArray.h"

#include <vector>

// The magnitude response of a cascade of sections on a fixed grid of frequencies. The grid
// is set at construction (a new grid needs a new evaluator); sections() is a design buffer
// for the owner. Allocates only at construction; one thread at a time.
class KRNBiquadResponse
{
public:
    // Grid frequencies at or below 0.1 Hz are evaluated at 0.1 Hz. numPoints must be at
    // least 1.
    KRNBiquadResponse(const double* frequencies, unsigned int numPoints, unsigned int maxSections, double sampleRate);

    // Writes Π |H_k(e^{jw})| over the first `count` sections (a0 as stored, not normalised)
    // into numPoints() values of out; count 0 writes nothing.
    void magnitude(double* out, const std::vector<KRNBiquadSection>& sections, unsigned int count);

    // The owner's design buffer of maxSections pass-through sections, and the count of its
    // last design (kept for the owner; magnitude takes its count as an argument).
    std::vector<KRNBiquadSection>& sections() { return mSections; }
    unsigned int numSections() const { return mNumSections; }
    void setNumSections(unsigned int n) { mNumSections = n; }

    unsigned int numPoints() const { return mNumPoints; }
    double sampleRate() const { return mSampleRate; }
    const double* frequencies() const { return mFrequencies.data(); }

private:
    // row = |p0 + p1·e^{−jw} + p2·e^{−2jw}| over the grid, with `spare` as work space.
    void polynomialMagnitude(double* row, double* spare, double p0, double p1, double p2);

    unsigned int mNumPoints;
    double mSampleRate;
    KRNArray<double> mCosW;
    KRNArray<double> mCos2W;
    KRNArray<double> mSinW;
    KRNArray<double> mSin2W;
    KRNArray<double> mFrequencies;
    KRNArrayM<double> mWork;
    unsigned int mNumSections = 0;
    std::vector<KRNBiquadSection> mSections;
};
