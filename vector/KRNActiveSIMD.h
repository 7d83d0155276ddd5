#pragma once

#include "vector/KRNSIMD.h"

#include <memory>

// The process-wide kernel object and its choice.
//
// At load the widest implementation that the processor and the operating system support is
// created and kept in vKRN_activeSIMD; every kernel call goes through it, without locking.
// On a processor below SSE4.1 nothing is created and nothing is thrown during load (that
// would end the host): the pointer stays null and vKRN_requireSupportedCPU() reports it
// when an instance is created.
extern std::unique_ptr<KRNSIMD> vKRN_activeSIMD;

// The implementation for a level and FMA3 flag, without looking at the processor:
// level >= 9 with FMA3 KRNAVX512F; level >= 8 KRNAVX2FMA with FMA3, else KRNAVX;
// level 7 KRNAVXFMA with FMA3, else KRNAVX; level 5 or 6 KRNSSE41; below 5 null.
std::unique_ptr<KRNSIMD> GetSIMDFor(int level, bool fma);

// Throws std::runtime_error "vKRN: CPU does not support SSE3" when the processor is below
// the minimum level (SSE4.1), std::bad_alloc when the kernel object could not be created.
void vKRN_requireSupportedCPU();

// Test hooks. They replace the object in use, so no other thread may be inside or about
// to enter a kernel operation while they run; nothing in the system calls them.
//
// Installs the implementation for the requested level and flag when the processor can run
// it: false, and nothing changed, when the processor's level is below the requested one,
// FMA3 is requested and missing, or the level is below 5 (no implementation exists there,
// and the pointer is never left null).
bool vKRN_vSSETestInit(int level, bool fma);
// Re-selects the implementation for the running processor.
bool vKRN_wrapperReset();

void vKRN_vInit();
// The active object's alignment in bytes.
unsigned int vKRN_alignment();
