#include "vector/kernels/KRNSSE41.h"

#include <stdexcept>

// Operations whose reference implementation has not been written yet: they fail loudly
// rather than return a wrong result. Each is removed from here as it is implemented.

namespace
{
[[noreturn]] void unimplemented(const char* name)
{
    throw std::runtime_error(std::string("Unimplemented kernel operation: ") + name);
}
} // namespace

void KRNSSE41::vBiquadProcess(double*, unsigned int, const double*, double*, unsigned int) const { unimplemented("vBiquadProcess"); }
void KRNSSE41::vBiquadProcess(float*, unsigned int, const float*, float*, unsigned int) const { unimplemented("vBiquadProcess"); }
void KRNSSE41::mean(const float*, float*, unsigned int) const { unimplemented("mean"); }
void KRNSSE41::mean(const double*, double*, unsigned int) const { unimplemented("mean"); }
void KRNSSE41::meanSq(const float*, float*, unsigned int) const { unimplemented("meanSq"); }
void KRNSSE41::meanSq(const double*, double*, unsigned int) const { unimplemented("meanSq"); }
void KRNSSE41::sumSq(const float*, float*, unsigned int) const { unimplemented("sumSq"); }
void KRNSSE41::sumSq(const double*, double*, unsigned int) const { unimplemented("sumSq"); }
void KRNSSE41::vComplexToReal(const float*, float*, float*, unsigned int) const { unimplemented("vComplexToReal"); }
void KRNSSE41::vComplexToReal(const double*, double*, double*, unsigned int) const { unimplemented("vComplexToReal"); }
void KRNSSE41::vComplexToReal(const KRNComplex<float>*, float*, float*, unsigned int) const { unimplemented("vComplexToReal"); }
void KRNSSE41::vComplexToReal(const KRNComplex<double>*, double*, double*, unsigned int) const { unimplemented("vComplexToReal"); }
void KRNSSE41::vConv(const float*, int, const float*, int, float*, int, unsigned int, unsigned int) const { unimplemented("vConv"); }
void KRNSSE41::vConv(const double*, int, const double*, int, double*, int, unsigned int, unsigned int) const { unimplemented("vConv"); }
void KRNSSE41::dotProduct(const float*, const float*, float*, unsigned int) const { unimplemented("dotProduct"); }
void KRNSSE41::dotProduct(const double*, const double*, double*, unsigned int) const { unimplemented("dotProduct"); }
void KRNSSE41::dotProduct2(const float*, const float*, const float*, float*, float*, unsigned int) const { unimplemented("dotProduct2"); }
void KRNSSE41::dotProduct2(const double*, const double*, const double*, double*, double*, unsigned int) const { unimplemented("dotProduct2"); }
void KRNSSE41::vMax(const float*, const float*, float*, unsigned int) const { unimplemented("vMax"); }
void KRNSSE41::vMax(const double*, const double*, double*, unsigned int) const { unimplemented("vMax"); }
void KRNSSE41::vMaxMag(const float*, const float*, float*, unsigned int) const { unimplemented("vMaxMag"); }
void KRNSSE41::vMaxMag(const double*, const double*, double*, unsigned int) const { unimplemented("vMaxMag"); }
void KRNSSE41::vPoly(const float*, const float*, unsigned int, float*, unsigned int) const { unimplemented("vPoly"); }
void KRNSSE41::vPoly(const double*, const double*, unsigned int, double*, unsigned int) const { unimplemented("vPoly"); }
void KRNSSE41::zvAdd(const float*, const float*, const float*, const float*, float*, float*, unsigned int) const { unimplemented("zvAdd"); }
void KRNSSE41::zvAdd(const double*, const double*, const double*, const double*, double*, double*, unsigned int) const { unimplemented("zvAdd"); }
void KRNSSE41::zvMul(const KRNComplex<float>*, const KRNComplex<float>*, KRNComplex<float>*, unsigned int) const { unimplemented("zvMul"); }
void KRNSSE41::zvMul(const KRNComplex<double>*, const KRNComplex<double>*, KRNComplex<double>*, unsigned int) const { unimplemented("zvMul"); }
void KRNSSE41::zvMul(const KRNSplitComplex<float>*, const KRNSplitComplex<float>*, const KRNSplitComplex<float>*, unsigned int) const { unimplemented("zvMul"); }
void KRNSSE41::zvMul(const KRNSplitComplex<double>*, const KRNSplitComplex<double>*, const KRNSplitComplex<double>*, unsigned int) const { unimplemented("zvMul"); }
void KRNSSE41::zvMul(KRNSplitComplex<float>*, const KRNSplitComplex<float>*, unsigned int) const { unimplemented("zvMul"); }
void KRNSSE41::zvMul(KRNSplitComplex<double>*, const KRNSplitComplex<double>*, unsigned int) const { unimplemented("zvMul"); }
void KRNSSE41::zvMulAdd(const KRNComplex<float>*, const KRNComplex<float>*, KRNComplex<float>*, unsigned int) const { unimplemented("zvMulAdd"); }
void KRNSSE41::zvMulAdd(const KRNComplex<double>*, const KRNComplex<double>*, KRNComplex<double>*, unsigned int) const { unimplemented("zvMulAdd"); }
void KRNSSE41::zvMulAdd(const float*, const float*, const float*, const float*, float*, float*, unsigned int) const { unimplemented("zvMulAdd"); }
void KRNSSE41::zvMulAdd(const double*, const double*, const double*, const double*, double*, double*, unsigned int) const { unimplemented("zvMulAdd"); }
void KRNSSE41::zvMulAdd2(const float*, const float*, const float*, const float*, const float*, const float*, float*, float*, float*, float*, unsigned int) const { unimplemented("zvMulAdd2"); }
void KRNSSE41::zvMulAdd2(const double*, const double*, const double*, const double*, const double*, const double*, double*, double*, double*, double*, unsigned int) const { unimplemented("zvMulAdd2"); }
