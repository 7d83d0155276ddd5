/*
 * Looks up a low-shelf shape and offset for a listening level. The level is clamped, turned into a
 * fractional row position in a table with 5 dB spacing, and the three values are interpolated
 * linearly between the neighbouring rows with the same fraction.
 */
#include "engine/KRNLevelCompensation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Row k belongs to the level −60 + 5k dB.
constexpr std::array<KRNLevelCompensationShape, 17> kShapes{{
    {0.248767709484627, 0.419490082709957, -4.94701975305962},
    {0.357204721794012, 0.493964305308215, -3.96811098724666},
    {0.386034712432745, 0.53223333797491, -3.21603022794066},
    {0.383084190702283, 0.556339505559142, -2.6229777088864},
    {0.365386910660454, 0.573522703039518, -2.14348337140107},
    {0.341254846050511, 0.586374639676518, -1.74614305215073},
    {0.314384166359414, 0.595438387171584, -1.40879941862505},
    {0.285596679124949, 0.599461831197233, -1.11557273633975},
    {0.261158243911395, 0.602356472635681, -0.854950124932334},
    {0.241906369521539, 0.604974722309922, -0.618512934651969},
    {0.227799619135621, 0.606415306803945, -0.400065819153064},
    {0.219263711068779, 0.60788062737044, -0.19502789381909},
    {0.219263711068779, 0.60788062737044, 0.0},
    {0.219760227880834, 0.610292226819456, 0.187556390416366},
    {0.22910413822111, 0.61149849256173, 0.369525528046749},
    {0.244521921670966, 0.612732197088495, 0.547312764186939},
    {0.266732984904083, 0.614316902931984, 0.721968474281028},
}};

// The highest row index, 16, which is also the number of 5 dB steps across the range.
constexpr double kLastRow = kShapes.size() - 1;

double interpolate(double from, double to, double fraction)
{
    return from + (to - from) * fraction;
}
} // namespace

KRNLevelCompensationShape levelCompensationShape(double levelDb)
{
    // Clamping keeps the row index below inside the table, so levels beyond either end get the
    // shape of the end row.
    const double level = std::clamp(levelDb, kLevelCompensationFloorDb, kLevelCompensationCeilingDb);
    const double x = std::clamp((level - kLevelCompensationFloorDb) * kLastRow /
                                    (kLevelCompensationCeilingDb - kLevelCompensationFloorDb),
                                0.0, kLastRow);
    // For −7 dB, x = 53 · 16 / 80 = 10.6, so rows 10 and 11 are mixed with fraction 0.6 and the
    // offset comes to about −0.277 dB.
    const auto i = static_cast<unsigned int>(std::floor(x));
    const double fraction = x - i;
    const KRNLevelCompensationShape& low = kShapes[i];
    // At 20 dB i is 16, and the cap at 15 makes the upper row 16 as well, so the read stays within
    // the table.
    const KRNLevelCompensationShape& high = kShapes[std::min(i, 15u) + 1];
    return {interpolate(low.lowShelfSlope, high.lowShelfSlope, fraction),
            interpolate(low.lowShelfGainFactor, high.lowShelfGainFactor, fraction),
            interpolate(low.offsetDb, high.offsetDb, fraction)};
}
