#include "platform/FFTWPlanner.h"

#include <fftw3.h>

#include <cstddef>
#include <type_traits>

namespace vplat::detail
{
namespace
{
struct Planner
{
    std::mutex mutex;
    std::size_t livePlans = 0;
    bool unloading = false;
};
// Destroys nothing, so plans that a later destructor of the binary destroys still find it.
static_assert(std::is_trivially_destructible_v<Planner>);
constinit Planner planner;

void freeFFTW()
{
    fftwf_cleanup();
    fftw_cleanup();
}

// Destroyed when the binary is unloaded, after every object made later, so after the plans of
// every setup that the binary's own objects held.
struct FreeAtUnload
{
    FreeAtUnload() = default;
    FreeAtUnload(const FreeAtUnload&) = delete;
    FreeAtUnload& operator=(const FreeAtUnload&) = delete;
    ~FreeAtUnload()
    {
        const std::lock_guard lock(planner.mutex);
        planner.unloading = true;
        // Plans still alive (a setup never destroyed) would be broken by freeing FFTW.
        if (planner.livePlans == 0)
            freeFFTW();
    }
} freeAtUnload;
} // namespace

std::mutex& fftwPlannerMutex()
{
    return planner.mutex;
}

void plansMade()
{
    ++planner.livePlans;
}

void plansDestroyed()
{
    if (--planner.livePlans == 0 && planner.unloading)
        freeFFTW();
}
} // namespace vplat::detail
