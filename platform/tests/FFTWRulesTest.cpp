/*
 * Checks, through link-time wrappers around FFTW's planning and execute functions, that plans are
 * run on arrays compatible with those they were made for. A wrapped planner passes its result to
 * noted, which stores the array pointers under the plan; a wrapped execute first passes its arrays
 * to check, which looks the plan up, applies brokenRule and counts the outcome in the shared
 * tally. The test clears the tally, drives transforms over kinds, lengths and layouts, then reads
 * the counts. One mutex guards both the plan map and the tally, and the accessors leave locking to
 * their callers.
 */
#include "platform/tests/FFTApi.h"
#include "platform/tests/FFTLayouts.h"

#include <gtest/gtest.h>

#include <fftw3.h>

#include <map>
#include <mutex>
#include <string>

namespace fftw_rules_test
{

// FFTW runs a plan on arrays other than those it was planned on (its new-array execute
// functions) only where the arrays' alignment is that of the planning arrays, in place if and
// only if the plan is, and, for split arrays, with the imaginary arrays as far from the real
// ones as when planned. A plan run against these rules may compute garbage or crash with another
// build of FFTW, though it happens to work with this one, so no output shows it: the FFTW
// functions the platform calls are replaced in this program by ones that note each plan's
// arrays, check every execute against them, and then call FFTW's own.
namespace
{
// Describes the arrays at planning and also those of an execute call, so brokenRule can compare
// the two. Untyped pointers let one struct serve real, complex and split arrays in both
// precisions.
struct PlannedArrays
{
    // The wrappers fill these fields by position, as in {ri, ii, ro, io}, so their order must not
    // change.
    const void* in;
    // Null for real and interleaved complex arrays, which tells brokenRule to stop before the
    // imaginary-array rules.
    const void* inIm; // split arrays only
    const void* out;
    const void* outIm;
};

struct Tally
{
    // Counts calls of the four wrapped execute functions in either precision; a plain fftw_execute
    // is not among them.
    long newArrayExecutes = 0;
    // Counts offending executes rather than broken rules: one execute adds at most one, even if it
    // breaks several.
    long violations = 0;
    std::string firstViolation;
};

// A function-local static is built on first use, so a wrapper can be called during another file's
// static initialisation. The mutex is not recursive: code that holds it must not plan or execute
// through the wrappers.
std::mutex& tallyMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Both precisions share the map, since it is keyed by the plan's address. Entries stay after a
// plan is destroyed; if FFTW later reuses the address, noted overwrites the old entry.
std::map<const void*, PlannedArrays>& plannedArrays()
{
    static std::map<const void*, PlannedArrays> plans;
    return plans;
}

Tally& tally()
{
    static Tally t;
    return t;
}

// Returns the plan unchanged, so each planning wrapper can be a single return statement. A null
// plan from a failed planning call is passed through in the same way.
template <class Plan>
Plan noted(Plan plan, PlannedArrays arrays)
{
    // FFTW's planner has already returned by now, because its call is an argument of noted. The
    // lock therefore covers the map alone and does not serialise planning.
    const std::lock_guard lock(tallyMutex());
    plannedArrays()[plan] = arrays;
    return plan;
}

// R is the real type even for complex arrays, and selects the precision's own FFTW function.
template <class R>
int alignmentOf(const void* p)
{
    // The casts are needed because FFTW takes a non-const pointer, though it only computes with
    // the address. With if constexpr just the branch for R is instantiated.
    if constexpr (sizeof(R) == sizeof(float))
        return fftwf_alignment_of(static_cast<float*>(const_cast<void*>(p)));
    else
        return fftw_alignment_of(static_cast<double*>(const_cast<void*>(p)));
}

// Signed and counted in elements of R: an imaginary array starting 8 floats after the real one
// gives 8, one starting 8 floats before it gives -8.
template <class R>
std::ptrdiff_t distance(const void* re, const void* im)
{
    return static_cast<const R*>(im) - static_cast<const R*>(re);
}

// What breaks FFTW's rules in running the plan on these arrays, or nothing.
template <class R>
const char* brokenRule(const PlannedArrays& planned, const PlannedArrays& now)
{
    // The first broken rule is the one returned, so the order of these tests decides which message
    // is reported.
    if (alignmentOf<R>(now.in) != alignmentOf<R>(planned.in) || alignmentOf<R>(now.out) != alignmentOf<R>(planned.out))
        return "alignment differs from planning";
    // Compares two yes-or-no answers, not addresses: a plan made with in == out may run on any
    // other array as long as input and output again coincide.
    if ((now.in == now.out) != (planned.in == planned.out))
        return "in-place differs from planning";
    // Plans without split arrays end here, which keeps null pointers out of the alignment and
    // distance calculations below.
    if (planned.inIm == nullptr)
        return nullptr;
    // Real and imaginary arrays are tested separately, since an aligned real array says nothing
    // about its imaginary partner.
    if (alignmentOf<R>(now.inIm) != alignmentOf<R>(planned.inIm) ||
        alignmentOf<R>(now.outIm) != alignmentOf<R>(planned.outIm))
        return "alignment of an imaginary array differs from planning";
    // Input and output distances are each compared with their own planned value; the two need not
    // equal each other.
    if (distance<R>(now.in, now.inIm) != distance<R>(planned.in, planned.inIm) ||
        distance<R>(now.out, now.outIm) != distance<R>(planned.out, planned.outIm))
        return "distance between real and imaginary arrays differs from planning";
    return nullptr;
}

// Records a broken rule without stopping the call, so the wrapper still goes on to FFTW's execute.
template <class R>
void check(const void* plan, const PlannedArrays& now)
{
    // Held over both the lookup and the counting, so that executes on several threads neither lose
    // counts nor read the map while noted changes it.
    const std::lock_guard lock(tallyMutex());
    Tally& t = tally();
    ++t.newArrayExecutes;
    const auto planned = plannedArrays().find(plan);
    // An unknown plan counts as a violation, because there are no planning arrays to compare with.
    // Both sources of the message are string literals, so the pointer stays valid.
    const char* broken = planned == plannedArrays().end() ? "plan not seen planned"
                                                          : brokenRule<R>(planned->second, now);
    if (broken == nullptr)
        return;
    // The post-increment yields the old count, so only the first violation since the last reset
    // stores its message.
    if (t.violations++ == 0)
        t.firstViolation = broken;
}

} // namespace

// The replacements, in both precisions: X(name) is FFTW's name of that precision. The linker
// sends the platform's calls of FFTW's name to __wrap_ and FFTW's own definition is __real_
// (CMakeLists.txt).
#define ZEB_PASTE(a, b) a##b
// The extra step through ZEB_PASTE lets the argument expand before it is joined:
// ZEB_WRAP(ZEB_FFTWF(plan_dft_1d)) becomes __wrap_fftwf_plan_dft_1d. Using ## directly here would
// paste the unexpanded macro name.
#define ZEB_WRAP(name) ZEB_PASTE(__wrap_, name)
#define ZEB_REAL(name) ZEB_PASTE(__real_, name)
// clang-format off
#define ZEB_FFTW_CHECKED(X, R, C)                                                                                      \
    X(plan) ZEB_REAL(X(plan_dft_1d))(int n, C* in, C* out, int sign, unsigned flags);                                  \
    X(plan) ZEB_WRAP(X(plan_dft_1d))(int n, C* in, C* out, int sign, unsigned flags)                                   \
    {                                                                                                                  \
        return noted(ZEB_REAL(X(plan_dft_1d))(n, in, out, sign, flags), {in, nullptr, out, nullptr});                  \
    }                                                                                                                  \
    X(plan) ZEB_REAL(X(plan_dft_r2c_1d))(int n, R* in, C* out, unsigned flags);                                        \
    X(plan) ZEB_WRAP(X(plan_dft_r2c_1d))(int n, R* in, C* out, unsigned flags)                                         \
    {                                                                                                                  \
        return noted(ZEB_REAL(X(plan_dft_r2c_1d))(n, in, out, flags), {in, nullptr, out, nullptr});                    \
    }                                                                                                                  \
    X(plan) ZEB_REAL(X(plan_dft_c2r_1d))(int n, C* in, R* out, unsigned flags);                                        \
    X(plan) ZEB_WRAP(X(plan_dft_c2r_1d))(int n, C* in, R* out, unsigned flags)                                         \
    {                                                                                                                  \
        return noted(ZEB_REAL(X(plan_dft_c2r_1d))(n, in, out, flags), {in, nullptr, out, nullptr});                    \
    }                                                                                                                  \
    X(plan) ZEB_REAL(X(plan_guru_split_dft))(int rank, const X(iodim) * dims, int howManyRank,                         \
                                             const X(iodim) * howManyDims, R* ri, R* ii, R* ro, R* io, unsigned flags);\
    X(plan) ZEB_WRAP(X(plan_guru_split_dft))(int rank, const X(iodim) * dims, int howManyRank,                         \
                                             const X(iodim) * howManyDims, R* ri, R* ii, R* ro, R* io, unsigned flags) \
    {                                                                                                                  \
        return noted(ZEB_REAL(X(plan_guru_split_dft))(rank, dims, howManyRank, howManyDims, ri, ii, ro, io, flags),    \
                     {ri, ii, ro, io});                                                                                \
    }                                                                                                                  \
    void ZEB_REAL(X(execute_dft))(const X(plan) p, C* in, C* out);                                                     \
    void ZEB_WRAP(X(execute_dft))(const X(plan) p, C* in, C* out)                                                      \
    {                                                                                                                  \
        check<R>(p, {in, nullptr, out, nullptr});                                                                      \
        ZEB_REAL(X(execute_dft))(p, in, out);                                                                          \
    }                                                                                                                  \
    void ZEB_REAL(X(execute_dft_r2c))(const X(plan) p, R* in, C* out);                                                 \
    void ZEB_WRAP(X(execute_dft_r2c))(const X(plan) p, R* in, C* out)                                                  \
    {                                                                                                                  \
        check<R>(p, {in, nullptr, out, nullptr});                                                                      \
        ZEB_REAL(X(execute_dft_r2c))(p, in, out);                                                                      \
    }                                                                                                                  \
    void ZEB_REAL(X(execute_dft_c2r))(const X(plan) p, C* in, R* out);                                                 \
    void ZEB_WRAP(X(execute_dft_c2r))(const X(plan) p, C* in, R* out)                                                  \
    {                                                                                                                  \
        check<R>(p, {in, nullptr, out, nullptr});                                                                      \
        ZEB_REAL(X(execute_dft_c2r))(p, in, out);                                                                      \
    }                                                                                                                  \
    void ZEB_REAL(X(execute_split_dft))(const X(plan) p, R* ri, R* ii, R* ro, R* io);                                  \
    void ZEB_WRAP(X(execute_split_dft))(const X(plan) p, R* ri, R* ii, R* ro, R* io)                                   \
    {                                                                                                                  \
        check<R>(p, {ri, ii, ro, io});                                                                                 \
        ZEB_REAL(X(execute_split_dft))(p, ri, ii, ro, io);                                                             \
    }
// clang-format on

#define ZEB_FFTWF(name) fftwf_##name
#define ZEB_FFTWD(name) fftw_##name
// C linkage keeps the symbol names unmangled, as the linker must match them exactly.
extern "C"
{
ZEB_FFTW_CHECKED(ZEB_FFTWF, float, fftwf_complex)
ZEB_FFTW_CHECKED(ZEB_FFTWD, double, fftw_complex)
}

namespace
{
using namespace fft_layouts;

template <class T>
class FFTWRules : public ::testing::Test
{
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FFTWRules, Precisions);

// Every entry point in every direction, in place and out of place, at every length of a setup,
// on arrays in every layout.
TYPED_TEST(FFTWRules, EveryExecuteKeepsToFFTWsRules)
{
    using T = TypeParam;
    // One setup for 2^16 points serves every length in the loop, so plans for all sizes are
    // exercised through the same object.
    constexpr unsigned long maxLog2n = 16;
    const SetupPtr<T> setup = makeSetup<T>(maxLog2n);
    const std::vector<Layout> layouts = allLayouts();
    {
        // The inner scope releases the mutex before the transforms run, as check locks it again on
        // every execute. Only the counts are cleared: plans noted earlier must remain known.
        const std::lock_guard lock(tallyMutex());
        tally() = {};
    }
    for (const FFTKind kind : kinds)
        for (unsigned long log2n = 1; log2n <= maxLog2n; ++log2n)
            for (std::size_t i = 0; i < layouts.size(); ++i)
            {
                // A real transform of n points occupies n/2 pairs, a complex one n. For log2n = 4
                // that is 8 pairs against 16.
                const std::size_t pairs = std::size_t{1} << (isReal(kind) ? log2n - 1 : log2n);
                PlacedSplit<T> in(layouts[i], pairs), out(outputLayoutFor(layouts, i), pairs);
                // The numerical results are not examined here; what matters is which addresses
                // reach FFTW.
                runTransform<T>(setup.get(), kind, log2n, in, out);
                // Passing the same object twice makes the transform in place.
                runTransform<T>(setup.get(), kind, log2n, in, in);
            }
    const std::lock_guard lock(tallyMutex());
    // Guards against an empty success: if the wrappers were not linked in, the violation count
    // would be zero as well.
    EXPECT_GT(tally().newArrayExecutes, 0) << "the replaced FFTW functions were not called";
    EXPECT_EQ(tally().violations, 0) << tally().firstViolation;
}
} // namespace

} // namespace fftw_rules_test
