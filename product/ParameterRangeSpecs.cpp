/*
 * Defines the constant range table that the quantiser, the mapping and the descriptors read by
 * parameter index. Each row goes through a constexpr builder that turns positional arguments and a
 * flag mask into a ParameterRangeSpec. Because the table is constinit, it has to be computable at
 * compile time and is ready before any dynamic initialiser runs. Nothing here checks that a row's
 * number equals its place in the array, so a moved row must be renumbered.
 */
#include "product/ParameterRangeSpec.h"

namespace
{
// At 0.26 the quantiser computes 10 * 0.26 / 1 = 2.6 steps, rounds to 3 and returns 3 / 10 = 0.3.
constexpr StepRatio tenth{1, 10};
constexpr StepRatio half{1, 2};
constexpr StepRatio one{1, 1};

constexpr StepRatio times(std::int32_t n)
{
    return {n, 1};
}

// The step flags a row sets; the others stay clear.
enum StepFlags : unsigned
{
    none = 0,
    // For 2344 the factor is 10^(3 - 2) = 10, so a step of 1 becomes 10 and the value is quantised
    // to 2340.
    magnitude = 1u << 0,
    // At 60 a coarse step of 100 exceeds the value and becomes 10, while a fine step of 1 stays 1.
    magnitudeExceptFine = 1u << 1,
    finerBelowTen = 1u << 2,
    logarithmic = 1u << 3,
};

// The steps are passed as fine, normal, coarse, but ParameterRangeSpec declares coarse before
// normal. Assigning by field name keeps them apart; a positional initialiser would swap two values
// of the same type without an error.
constexpr ParameterRangeSpec row(std::int32_t index, const char* shortId, float minimum, float maximum,
                                 float defaultValue, StepRatio fine, StepRatio normal, StepRatio coarse, unsigned flags)
{
    ParameterRangeSpec spec;
    spec.index = index;
    spec.shortId = shortId;
    spec.minimum = minimum;
    spec.maximum = maximum;
    spec.defaultValue = defaultValue;
    spec.fineStep = fine;
    spec.normalStep = normal;
    spec.coarseStep = coarse;
    spec.magnitudeSteps = (flags & magnitude) != 0;
    spec.magnitudeStepsExceptFine = (flags & magnitudeExceptFine) != 0;
    spec.finerBelowTen = (flags & finerBelowTen) != 0;
    spec.logarithmic = (flags & logarithmic) != 0;
    return spec;
}
} // namespace

// clang-format off
constinit const std::array<ParameterRangeSpec, parameterCount> parameterRangeSpecs{{
    // index shortId  minimum   maximum  default  fine   normal     coarse     flags
    row( 0, "power",     0.0f,     1.0f,    1.0f, one,   one,       one,       none),
    row( 1, "amt",       0.0f,   150.0f,  100.0f, one,   one,       times(25), none),
    row( 2, "ang",       0.0f,    75.0f,   60.0f, one,   one,       times(15), none),
    row( 3, "bg",      -15.0f,    15.0f,    0.0f, tenth, half,      times(3),  none),
    row( 4, "tg",      -15.0f,    15.0f,    0.0f, tenth, half,      times(3),  none),
    row( 5, "mno",       0.0f,     1.0f,    0.0f, one,   one,       one,       none),
    row( 6, "flp",       0.0f,     1.0f,    0.0f, one,   one,       one,       none),
    row( 7, "pol",       0.0f,     1.0f,    0.0f, one,   one,       one,       none),
    row( 8, "dim",       0.0f,     1.0f,    0.0f, one,   one,       one,       none),
    row( 9, "bal",    -100.0f,   100.0f,    0.0f, one,   one,       times(10), finerBelowTen),
    row(10, "og",      -36.0f,    12.0f,    0.0f, tenth, half,      times(3),  none),
    row(11, "cr",        0.0f,     2.0f,    0.0f, one,   one,       one,       none),
    row(12, "bf",       20.0f,  1000.0f,  250.0f, one,   one,       one,       magnitude | logarithmic),
    row(13, "tf",     1000.0f, 20000.0f, 2000.0f, one,   one,       one,       magnitude | logarithmic),
    row(14, "sst",       0.0f,  1000.0f,  250.0f, one,   times(50), times(100), magnitudeExceptFine),
    row(15, "dl",      -36.0f,     0.0f,  -20.0f, tenth, half,      times(3),  none),
    row(16, "cmp",       0.0f,   200.0f,  100.0f, one,   one,       times(10), none),
    row(17, "sg",        0.0f,     1.0f,    0.0f, one,   one,       one,       none),
    row(18, "d",         0.0f,     1.0f,    0.0f, one,   one,       one,       none),
    row(19, "hq",        0.0f,     1.0f,    0.0f, one,   one,       one,       none),
    row(20, "mdg",     -96.0f,    12.0f,    0.0f, tenth, half,      times(3),  none),
    row(21, "sdg",     -96.0f,    12.0f,    0.0f, tenth, half,      times(3),  none),
    row(22, "ppig",    -30.0f,    30.0f,    0.0f, tenth, half,      times(3),  none),
    row(23, "ppog",    -30.0f,    30.0f,    0.0f, tenth, half,      times(3),  none),
}};
// clang-format on
