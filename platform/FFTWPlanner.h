#pragma once

#include <mutex>

// FFTW is linked into each of our binaries on its own (CMakeLists.txt), its names hidden in the
// plug-in binaries, so its planner, plans and wisdom are this binary's alone: a host, another
// plug-in or our other format's binary planning with the system's FFTW at the same time never
// meets them, and no lock of theirs is needed.
namespace vplat::detail
{
// FFTW's planner (and plan destruction) serves one thread at a time; executing a plan is
// thread-safe.
std::mutex& fftwPlannerMutex();

// With fftwPlannerMutex held: a set of plans was made, or destroyed. When the binary is unloaded
// (or the program ends) and no plans are left, FFTW's planners and wisdom are freed, which would
// otherwise be lost with the binary on every unload.
void plansMade();
void plansDestroyed();
} // namespace vplat::detail
