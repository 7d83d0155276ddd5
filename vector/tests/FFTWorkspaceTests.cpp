// The FFT workspace: accepted lengths, buffer sizes, replacing the setup, allocation failures,
// and transforms that allocate nothing.
#include "testing/AllocationProbe.h"
#include "vector/VectorFFT.h"
#include "vector/tests/FFTTestSupport.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace fft_workspace_tests {

namespace
{
using namespace vKRN_FFT;
using namespace fft_test;

// The construction must throw a runtime_error with exactly this text. Another type, such as
// std::bad_alloc from allocating before the length is checked, is not caught here and fails the
// test.
void expectLengthError(const std::function<void()>& construct, const std::string& what)
{
    try
    {
        construct();
        ADD_FAILURE() << what << " was accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "vKRN_FFT: FFT length is not a power of two") << what;
    }
}

TEST(FFTWorkspace, RejectsLengthsThatAreNotPowersOfTwo)
{
    // The values aim at the weak spots of a power-of-two test: 0 has no bit set and passes a bare
    // n & (n - 1) check, 0x80000001 has only the top and the lowest bit set, and 0xFFFFFFFF wraps
    // to 0 when 1 is added.
    for (unsigned int n : {0u, 3u, 6u, 1000u, 0x80000001u, 0xFFFFFFFFu})
    {
        const std::string length = std::to_string(n);
        expectLengthError([n] { FFTData<RealData, float> w(n); }, "real workspace of " + length);
        expectLengthError([n] { FFTData<ComplexData, double> w(n); }, "complex workspace of " + length);
        expectLengthError([n] { Fwd_RtoC<double> t(n); }, "Fwd_RtoC of " + length);
        expectLengthError([n] { Fwd_CtoC<float> t(n); }, "Fwd_CtoC of " + length);
        expectLengthError([n] { Inv_CtoC<double> t(n); }, "Inv_CtoC of " + length);
        expectLengthError([n] { Inv_CtoR<float> t(n); }, "Inv_CtoR of " + length);
    }
    // A real transform packs pairs of points: one point has none.
    expectLengthError([] { FFTData<RealData, double> w(1); }, "real workspace of 1");
    expectLengthError([] { Fwd_RtoC<float> t(1); }, "Fwd_RtoC of 1");
    expectLengthError([] { Inv_CtoR<double> t(1); }, "Inv_CtoR of 1");
}

// The element type comes from the workspace's own pointer, so one helper serves both precisions.
// malloc_usable_size may report more than was requested, so the lengths are lower bounds, and it
// accepts only pointers from the malloc family.
template <typename Workspace>
void expectBuffers(unsigned int n, unsigned int log2n, std::size_t splitLength, std::size_t tempLength)
{
    using T = std::remove_pointer_t<decltype(Workspace::split.realp)>;
    const Workspace w(n);
    EXPECT_EQ(w.n, n);
    EXPECT_EQ(w.log2n, log2n);
    EXPECT_NE(w.setup, nullptr);
    for (const T* buffer : {w.split.realp, w.split.imagp})
        EXPECT_GE(malloc_usable_size(const_cast<T*>(buffer)), splitLength * sizeof(T)) << n << " points";
    for (const T* buffer : {w.temp.realp, w.temp.imagp})
        EXPECT_GE(malloc_usable_size(const_cast<T*>(buffer)), tempLength * sizeof(T)) << n << " points";
}

TEST(FFTWorkspace, BufferSizesFollowTheLength)
{
    // The split lengths follow n + 2 for two points and more: 1024 gives 1026. The temporary
    // lengths follow 4 n with a ceiling of 65536: 1024 gives 4096, while 32768 would need 131072
    // and stops at 65536.
    expectBuffers<FFTData<RealData, float>>(2, 1, 4, 8);
    expectBuffers<FFTData<RealData, float>>(1024, 10, 1026, 4096);
    expectBuffers<FFTData<RealData, double>>(65536, 16, 65538, 65536);
    expectBuffers<FFTData<ComplexData, double>>(1, 0, 2, 4);
    expectBuffers<FFTData<ComplexData, float>>(32768, 15, 32770, 65536);

    const FFTData<RealData, double> real(512);
    // The size is asserted first, because the loop below would pass on an empty array without
    // checking anything.
    ASSERT_EQ(real.work.size(), 512u);
    for (double v : real.work)
        EXPECT_EQ(v, 0.0);
}

// Forward real transform through the free function against the direct DFT.
template <typename T>
void expectWorkspaceTransforms(FFTData<RealData, T>& w)
{
    // The length comes from the workspace, not from its setup, which may have been made for more
    // points.
    const unsigned int n = w.n;
    const std::vector<T> x = randomValues<T>(n, 11);
    std::vector<T> re(n / 2), im(n / 2);
    Fwd_RtoC_execute(&w, x.data(), re.data(), im.data());
    const DirectDFT dft(n);
    const std::vector<ComplexL> signal = exact(x);
    const Exact bound = tolerance<T>(n, std::sqrt(Exact(n)) * rms(signal));
    // Bin 0 is left out of the loop because its pair holds two real values, those at frequencies 0
    // and n/2; they are checked after it.
    for (unsigned int k = 1; k < n / 2; ++k)
    {
        const ComplexL expected = dft.bin(signal, k, true);
        ASSERT_TRUE(near(re[k], expected.real(), bound, "re " + std::to_string(k)));
        ASSERT_TRUE(near(im[k], expected.imag(), bound, "im " + std::to_string(k)));
    }
    ASSERT_TRUE(near(re[0], dft.bin(signal, 0, true).real(), bound, "value at 0"));
    ASSERT_TRUE(near(im[0], dft.bin(signal, n / 2, true).real(), bound, "value at n/2"));
}

TEST(FFTWorkspace, ReplacedSetupStillTransformsTheWorkspacesLength)
{
    FFTData<RealData, double> real(256);
    real.init(real.log2n); // its own length: a fresh setup in place of the old one
    expectWorkspaceTransforms(real);
    // 256 points have log2n 8, so this makes a setup for 2^12 = 4096 points. A setup serves
    // shorter transforms too, so n and log2n must keep describing the 256 points; taking on the 12
    // would make transforms run past the buffers.
    real.init(real.log2n + 4);
    EXPECT_EQ(real.n, 256u);
    EXPECT_EQ(real.log2n, 8u);
    expectWorkspaceTransforms(real);

    // A complex workspace used directly with the platform routine, as the DSP code does.
    FFTData<ComplexData, float> complex(64);
    // The setup is made for 1024 points, but the call below passes the workspace's log2n, which is
    // still 6 for 64 points.
    complex.init(10);
    const std::vector<float> re = randomValues<float>(64, 12), im = randomValues<float>(64, 13);
    std::vector<float> outRe(64), outIm(64);
    // The split type has only non-const pointers, so the casts are needed even for an input. This
    // form of the routine works out of place and does not write through them.
    const vplat::DSPSplitComplex in{const_cast<float*>(re.data()), const_cast<float*>(im.data())};
    const vplat::DSPSplitComplex out{outRe.data(), outIm.data()};
    vplat::vDSP_fft_zopt(complex.setup, &in, 1, &out, 1, &complex.temp, complex.log2n, vplat::kFFTDirection_Forward);
    const DirectDFT dft(64);
    const std::vector<ComplexL> signal = exact(re, im);
    // The factor 8 is sqrt(64), the growth of the rms in an unscaled transform of 64 points.
    const Exact bound = tolerance<float>(64, 8 * rms(signal));
    for (unsigned int k = 0; k < 64; ++k)
    {
        const ComplexL expected = dft.bin(signal, k, true);
        ASSERT_TRUE(near(outRe[k], expected.real(), bound, "re " + std::to_string(k)));
        ASSERT_TRUE(near(outIm[k], expected.imag(), bound, "im " + std::to_string(k)));
    }
}

// The callable is already copied when the counter starts, so only what the call itself allocates
// is counted.
template <typename Construct>
std::size_t allocationsOf(Construct construct)
{
    AllocationProbe::Counter probe;
    construct();
    return probe.count();
}

// Makes each of the given allocations of a construction fail in turn: every one must come
// back as std::bad_alloc.
template <typename Object>
void expectEveryAllocationChecked(const char* what)
{
    // The object is destroyed as soon as it is built, so no run leaves buffers behind for the
    // next. 64 is a valid length for real and complex objects alike.
    const auto construct = [] { Object object(64); };
    construct(); // the platform plans once; later constructions repeat the same allocations
    const std::size_t total = allocationsOf(construct);
    // An allocation is picked by its number, which means the same one in each run only if the
    // count repeats.
    ASSERT_EQ(allocationsOf(construct), total) << what << ": allocations vary between constructions";
    // With at least five, the first and the last four are different allocations, and the unsigned
    // total - 3 cannot wrap. For a total of 5 the loop fails numbers 1 to 5.
    ASSERT_GE(total, 5u) << what;
    // The first allocation (the work array, or the platform setup itself) and the last four
    // (the temporary and split buffers).
    for (std::size_t failing : {std::size_t{1}, total - 3, total - 2, total - 1, total})
    {
        AllocationProbe::failAt(failing);
        EXPECT_THROW(construct(), std::bad_alloc) << what << ", allocation " << failing << " of " << total;
        // Ends the injection before the next round and before anything else in the test allocates.
        AllocationProbe::failAt(0);
    }
}

TEST(FFTWorkspace, EveryAllocationIsChecked)
{
    if (!AllocationProbe::canInjectFailures())
        GTEST_SKIP() << "allocation failures cannot be injected under a sanitizer";
    expectEveryAllocationChecked<FFTData<RealData, float>>("real float workspace");
    expectEveryAllocationChecked<FFTData<RealData, double>>("real double workspace");
    expectEveryAllocationChecked<FFTData<ComplexData, double>>("complex double workspace");
    // A transform class has to let the exception out of its own constructor too, not just out of
    // the workspace.
    expectEveryAllocationChecked<Inv_CtoR<float>>("Inv_CtoR");
}

template <typename T>
void runEveryTransform(unsigned int n)
{
    Fwd_RtoC<T> rtoc(n);
    Fwd_CtoC<T> ctoc(n);
    Inv_CtoC<T> ictoc(n);
    Inv_CtoR<T> ictor(n);
    FFTData<RealData, T> workspace(n);
    const std::vector<T> x = randomValues<T>(n, 14), y = randomValues<T>(n, 15);
    std::vector<T> re(n), im(n), out(n);

    // The counter starts only after every object and vector exists: constructing may allocate,
    // executing may not. The results are not looked at; other tests compare the values.
    AllocationProbe::Counter probe;
    rtoc.execute(x.data(), re.data(), im.data());
    rtoc.executeRaw(x.data(), re.data(), im.data());
    rtoc.executeTrue(x.data(), re.data(), im.data());
    rtoc.execute(x.data());
    ctoc.execute(x.data(), y.data(), re.data(), im.data());
    ctoc.executeRaw(x.data(), y.data(), re.data(), im.data());
    ctoc.executeTrue(x.data(), y.data(), re.data(), im.data());
    ictoc.execute(x.data(), y.data(), re.data(), im.data());
    ictoc.executeRaw(x.data(), y.data(), re.data(), im.data());
    ictoc.executeTrue(x.data(), y.data(), re.data(), im.data());
    ictor.execute(x.data(), y.data(), out.data());
    ictor.executeRaw(x.data(), y.data(), out.data());
    ictor.executeTrue(x.data(), y.data(), out.data());
    Fwd_RtoC_execute(&workspace, x.data(), re.data(), im.data());
    Inv_CtoR_execute(&workspace, x.data(), y.data(), out.data());
    // One count covers all the calls above, so a failure names the length but not the form that
    // allocated.
    EXPECT_EQ(probe.count(), 0u) << n << " points";
}

TEST(FFTWorkspace, TransformsAllocateNothing)
{
    if (!AllocationProbe::canCount())
        GTEST_SKIP() << "allocations cannot be counted under this sanitizer";
    {
        // A control for the probe: a count of 0 proves something only if a real allocation is
        // seen. The inner scope ends this counter before the transforms start theirs.
        AllocationProbe::Counter probe;
        const KRNArray<float> seen(4);
        ASSERT_EQ(probe.count(), 1u) << "the probe does not see allocations";
    }
    for (unsigned int n = 2; n <= 65536; n *= 2)
    {
        runEveryTransform<float>(n);
        runEveryTransform<double>(n);
    }
}
} // namespace

}  // namespace fft_workspace_tests
