// A plug-in shares its process with the host and other plug-ins, which may plan with the system's
// FFTW on their own threads at any moment, as Ardour's analysis windows do; FFTW's planner serves
// one thread at a time in the whole process. This program is such a neighbour: it links the
// system's FFTW and plans with it on one thread while the built LV2 binary makes FFT workspaces,
// which plan, on another, as when a host prepares the plug-in while something else plans.
#include "vector/VectorFFT.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fftw3.h>

#include <atomic>
#include <latch>
#include <thread>

namespace
{
using Workspace = vKRN_FFT::FFTData<vKRN_FFT::RealData, float>;
using Construct = void (*)(Workspace*, unsigned int);
using Destroy = void (*)(Workspace*);

constexpr int rounds = 300;

// The lengths the plug-in's convolvers and the neighbour plan: 64 to 2048 points.
unsigned int lengthOfRound(int round)
{
    return 64u << (round % 6);
}

TEST(FFTWNeighbour, PluginPlansBesideAnotherFFTWUserOfTheProcess)
{
    void* binary = dlopen(ZEB_LV2_BINARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(binary, nullptr) << dlerror();
    // The exported workspace's constructor and destructor (complete object).
    const auto construct = reinterpret_cast<Construct>(dlsym(binary, "_ZN8vKRN_FFT7FFTDataILNS_8DataTypeE0EfEC1Ej"));
    const auto destroy = reinterpret_cast<Destroy>(dlsym(binary, "_ZN8vKRN_FFT7FFTDataILNS_8DataTypeE0EfED1Ev"));
    ASSERT_NE(construct, nullptr);
    ASSERT_NE(destroy, nullptr);

    std::latch start(2);
    std::atomic<bool> pluginDone = false;
    int neighbourRounds = 0, neighbourPlans = 0;
    // Plans for as long as the plug-in does.
    std::thread neighbour([&] {
        start.arrive_and_wait();
        for (; !pluginDone; ++neighbourRounds)
        {
            const int n = static_cast<int>(lengthOfRound(neighbourRounds));
            fftwf_complex* data = fftwf_alloc_complex(static_cast<std::size_t>(n));
            const fftwf_plan plan = fftwf_plan_dft_1d(n, data, data, FFTW_FORWARD, FFTW_ESTIMATE);
            neighbourPlans += plan != nullptr;
            fftwf_destroy_plan(plan);
            fftwf_free(data);
        }
    });
    alignas(Workspace) unsigned char storage[sizeof(Workspace)];
    auto* const workspace = reinterpret_cast<Workspace*>(storage);
    start.arrive_and_wait();
    for (int round = 0; round < rounds; ++round)
    {
        construct(workspace, lengthOfRound(round));
        EXPECT_EQ(workspace->n, lengthOfRound(round));
        destroy(workspace);
    }
    pluginDone = true;
    neighbour.join();
    EXPECT_EQ(neighbourPlans, neighbourRounds);
    dlclose(binary);
}
} // namespace
