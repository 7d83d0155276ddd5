// Alignment and lane queries and the floating-point control register.
#include "vector/kernels/KRNSSE41.h"
#include "vector/kernels/sse41/SSE41Loop.h"

namespace krn_sse41
{
namespace
{
constexpr long kDenormalsAreZero = 0x40;
constexpr long kFlushToZero = 0x8000;

long readCSR() { return static_cast<long>(static_cast<unsigned long>(_mm_getcsr())); }
void writeCSR(long csr) { _mm_setcsr(static_cast<unsigned int>(csr)); }

void setOrClear(long bit, bool on)
{
    const long csr = readCSR();
    writeCSR(on ? (csr | bit) : (csr & ~bit));
}
} // namespace
} // namespace krn_sse41

using namespace krn_sse41;

unsigned int KRNSSE41::getAlignment() const { return kAlignment; }
bool KRNSSE41::getIsAligned(const float* p) const { return allAligned(p); }
bool KRNSSE41::getIsAligned(const double* p) const { return allAligned(p); }
unsigned int KRNSSE41::getNumParallel(const float*) const { return kLanes<float>; }
unsigned int KRNSSE41::getNumParallel(const double*) const { return kLanes<double>; }

long KRNSSE41::getDAZFTZMask() const { return kDenormalsAreZero | kFlushToZero; }
long KRNSSE41::getCSR() const { return readCSR(); }
void KRNSSE41::setCSR(long csr) const { writeCSR(csr); }

void KRNSSE41::setDAZFTZ(bool on) const
{
    // Two separate read-modify-writes, denormals-are-zero first.
    setOrClear(kDenormalsAreZero, on);
    setOrClear(kFlushToZero, on);
}
