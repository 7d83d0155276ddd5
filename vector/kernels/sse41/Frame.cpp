// Alignment and lane queries and the floating-point control register.
#include "vector/kernels/ControlRegister.h"
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

namespace krn_sse41
{
namespace
{
#include "vector/kernels/ControlRegister.inc"
} // namespace
} // namespace krn_sse41

using namespace krn_sse41;

unsigned int KRNSSE41::getAlignment() const { return kAlignment; }
bool KRNSSE41::getIsAligned(const float* p) const { return allAligned(p); }
bool KRNSSE41::getIsAligned(const double* p) const { return allAligned(p); }
// The unnamed pointer only selects the overload and is never read, so a typed null pointer works
// as well; the answer is elements per register, 4 for float and 2 for double.
unsigned int KRNSSE41::getNumParallel(const float*) const { return kLanes<float>; }
unsigned int KRNSSE41::getNumParallel(const double*) const { return kLanes<double>; }

// The second argument names the namespace whose unnamed part includes ControlRegister.inc above.
KRN_CONTROL_REGISTER_MEMBERS(KRNSSE41, krn_sse41)
