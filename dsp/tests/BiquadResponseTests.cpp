// The response evaluator against direct complex evaluation of the transfer functions.
#include "dsp/KRNBiquadResponse.h"
#include "testing/BiquadReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace biquad_response_tests {

namespace
{
using namespace biquad_ref;

constexpr double kFs = 44100.0;

// The first three entries lie below 0.1 Hz and the last is exactly half of kFs, so both edges of
// the range are covered.
const std::vector<double> kGrid = {-5.0, 0.0, 0.05, 1.0, 20.0, 63.0, 250.0, 1000.0, 3150.0, 10000.0, 19999.0, 22050.0};

TEST(KRNBiquadResponse, EqualsDirectComplexEvaluation)
{
    KRNBiquadResponse evaluator(kGrid.data(), unsigned(kGrid.size()), 8, kFs);
    std::vector<KRNBiquadSection>& s = evaluator.sections();
    ASSERT_EQ(s.size(), 8u);

    // A cascade of several kinds, with a0 left unnormalised.
    struct Design
    {
        KRNFilterType kind;
        double frequency, gain;
    };
    // The returned count is the next free place in s. The high-pass takes places 0 and 1; each of
    // the five designs below is made in a separate vector and appended, which brings the count to
    // 7.
    unsigned int count = designBiquadCascade(s, ButterworthHighPass, false, kFs, 30.0, 0.0, 0.0, 3.0);
    std::vector<KRNBiquadSection> one(1);
    for (const Design& d : {Design{LowShelf, 200.0, 4.0}, Design{Peak, 2500.0, -7.5}, Design{HighShelf, 9000.0, -3.0},
                            Design{Notch, 12000.0, 0.0}, Design{AllPass1, 700.0, 0.0}})
    {
        designBiquadCascade(one, d.kind, true, kFs, d.frequency, d.gain, 0.8, 0.0);
        s[count++] = one[0];
    }
    evaluator.setNumSections(count);
    ASSERT_EQ(count, 7u);

    // A magnitude is never negative, so an entry left unwritten fails.
    std::vector<double> out(kGrid.size(), -1.0);
    evaluator.magnitude(out.data(), s, count);
    for (std::size_t i = 0; i < kGrid.size(); ++i)
    {
        // The entries -5, 0 and 0.05 are all evaluated at 0.1 Hz, and the exact check on
        // frequencies() holds the evaluator to the same floor.
        const double f = std::max(kGrid[i], 0.1);
        const PreciseMagnitude expected = preciseMagnitude(s, count, f, kFs);
        // Within 1e-12, or within what double arithmetic can give where the evaluation cancels
        // (near the zeros of the high-pass at DC).
        const double tolerance = std::max(1e-12, std::numeric_limits<double>::epsilon() * expected.condition);
        // The bound is relative. The condition term takes over above about 4500: a condition of
        // 1e6 allows 2.2e-10.
        EXPECT_NEAR(out[i], expected.magnitude, tolerance * expected.magnitude) << "at " << kGrid[i] << " Hz";
        EXPECT_EQ(evaluator.frequencies()[i], f);
    }
}

TEST(KRNBiquadResponse, PassThroughIsOneAndNoSectionWritesNothing)
{
    KRNBiquadResponse evaluator(kGrid.data(), unsigned(kGrid.size()), 2, kFs);
    std::vector<double> out(kGrid.size(), 7.0);
    evaluator.magnitude(out.data(), evaluator.sections(), 0);
    for (const double v : out)
        EXPECT_EQ(v, 7.0);
    evaluator.magnitude(out.data(), evaluator.sections(), 2);
    for (const double v : out)
        EXPECT_EQ(v, 1.0);
    // The count passed to magnitude() does not change the evaluator's own number of sections.
    EXPECT_EQ(evaluator.numSections(), 0u);
}
} // namespace

}  // namespace biquad_response_tests
