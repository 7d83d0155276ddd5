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
void KRNSSE41::svDiv(float, const float*, float*, unsigned int) const { unimplemented("svDiv"); }
void KRNSSE41::svDiv(double, const double*, double*, unsigned int) const { unimplemented("svDiv"); }
void KRNSSE41::vAbs(const float*, float*, unsigned int) const { unimplemented("vAbs"); }
void KRNSSE41::vAbs(const double*, double*, unsigned int) const { unimplemented("vAbs"); }
void KRNSSE41::vAdd(const float*, float*, unsigned int) const { unimplemented("vAdd"); }
void KRNSSE41::vAdd(const double*, double*, unsigned int) const { unimplemented("vAdd"); }
void KRNSSE41::vAdd(const float*, const float*, float*, unsigned int) const { unimplemented("vAdd"); }
void KRNSSE41::vAdd(const double*, const double*, double*, unsigned int) const { unimplemented("vAdd"); }
void KRNSSE41::vAddMul(const float*, const float*, const float*, float*, unsigned int) const { unimplemented("vAddMul"); }
void KRNSSE41::vAddMul(const double*, const double*, const double*, double*, unsigned int) const { unimplemented("vAddMul"); }
void KRNSSE41::vComplexToReal(const float*, float*, float*, unsigned int) const { unimplemented("vComplexToReal"); }
void KRNSSE41::vComplexToReal(const double*, double*, double*, unsigned int) const { unimplemented("vComplexToReal"); }
void KRNSSE41::vComplexToReal(const KRNComplex<float>*, float*, float*, unsigned int) const { unimplemented("vComplexToReal"); }
void KRNSSE41::vComplexToReal(const KRNComplex<double>*, double*, double*, unsigned int) const { unimplemented("vComplexToReal"); }
void KRNSSE41::vConv(const float*, int, const float*, int, float*, int, unsigned int, unsigned int) const { unimplemented("vConv"); }
void KRNSSE41::vConv(const double*, int, const double*, int, double*, int, unsigned int, unsigned int) const { unimplemented("vConv"); }
void KRNSSE41::vCopySign(const float*, const float*, float*, unsigned int) const { unimplemented("vCopySign"); }
void KRNSSE41::vCopySign(const double*, const double*, double*, unsigned int) const { unimplemented("vCopySign"); }
void KRNSSE41::vCrossfade(const float*, const float*, const float*, float*, unsigned int) const { unimplemented("vCrossfade"); }
void KRNSSE41::vCrossfade(const double*, const double*, const double*, double*, unsigned int) const { unimplemented("vCrossfade"); }
void KRNSSE41::vDiv(const float*, const float*, float*, unsigned int) const { unimplemented("vDiv"); }
void KRNSSE41::vDiv(const double*, const double*, double*, unsigned int) const { unimplemented("vDiv"); }
void KRNSSE41::dotProduct(const float*, const float*, float*, unsigned int) const { unimplemented("dotProduct"); }
void KRNSSE41::dotProduct(const double*, const double*, double*, unsigned int) const { unimplemented("dotProduct"); }
void KRNSSE41::dotProduct2(const float*, const float*, const float*, float*, float*, unsigned int) const { unimplemented("dotProduct2"); }
void KRNSSE41::dotProduct2(const double*, const double*, const double*, double*, double*, unsigned int) const { unimplemented("dotProduct2"); }
void KRNSSE41::vClip(const float*, float, float, float*, unsigned int) const { unimplemented("vClip"); }
void KRNSSE41::vClip(const double*, double, double, double*, unsigned int) const { unimplemented("vClip"); }
void KRNSSE41::vDownsample(const float*, int, const float*, unsigned int, float*, unsigned int) const { unimplemented("vDownsample"); }
void KRNSSE41::vDownsample(const double*, int, const double*, unsigned int, double*, unsigned int) const { unimplemented("vDownsample"); }
void KRNSSE41::vDownsample2(const float*, const float*, int, const float*, unsigned int, float*, float*, unsigned int) const { unimplemented("vDownsample2"); }
void KRNSSE41::vDownsample2(const double*, const double*, int, const double*, unsigned int, double*, double*, unsigned int) const { unimplemented("vDownsample2"); }
void KRNSSE41::vFloor(const float*, float*, unsigned int) const { unimplemented("vFloor"); }
void KRNSSE41::vFloor(const double*, double*, unsigned int) const { unimplemented("vFloor"); }
void KRNSSE41::vFrac(const float*, float*, unsigned int) const { unimplemented("vFrac"); }
void KRNSSE41::vFrac(const double*, double*, unsigned int) const { unimplemented("vFrac"); }
void KRNSSE41::vInterpQuad(const float*, const float*, float*, unsigned int) const { unimplemented("vInterpQuad"); }
void KRNSSE41::vInterpQuad(const double*, const double*, double*, unsigned int) const { unimplemented("vInterpQuad"); }
void KRNSSE41::vMax(const float*, const float*, float*, unsigned int) const { unimplemented("vMax"); }
void KRNSSE41::vMax(const double*, const double*, double*, unsigned int) const { unimplemented("vMax"); }
void KRNSSE41::vMaxMag(const float*, const float*, float*, unsigned int) const { unimplemented("vMaxMag"); }
void KRNSSE41::vMaxMag(const double*, const double*, double*, unsigned int) const { unimplemented("vMaxMag"); }
void KRNSSE41::vMidSide(const float*, const float*, float*, float*, unsigned int, bool) const { unimplemented("vMidSide"); }
void KRNSSE41::vMidSide(const double*, const double*, double*, double*, unsigned int, bool) const { unimplemented("vMidSide"); }
void KRNSSE41::vMul(const float*, float*, unsigned int) const { unimplemented("vMul"); }
void KRNSSE41::vMul(const double*, double*, unsigned int) const { unimplemented("vMul"); }
void KRNSSE41::vMul(const float*, const float*, float*, unsigned int) const { unimplemented("vMul"); }
void KRNSSE41::vMul(const double*, const double*, double*, unsigned int) const { unimplemented("vMul"); }
void KRNSSE41::vMul(const int*, const float*, int*, unsigned int) const { unimplemented("vMul"); }
void KRNSSE41::vMul(const int*, const double*, int*, unsigned int) const { unimplemented("vMul"); }
void KRNSSE41::vMulAdd(const float*, const float*, const float*, float*, unsigned int) const { unimplemented("vMulAdd"); }
void KRNSSE41::vMulAdd(const double*, const double*, const double*, double*, unsigned int) const { unimplemented("vMulAdd"); }
void KRNSSE41::vMulMul(const float*, const float*, const float*, float*, unsigned int) const { unimplemented("vMulMul"); }
void KRNSSE41::vMulMul(const double*, const double*, const double*, double*, unsigned int) const { unimplemented("vMulMul"); }
void KRNSSE41::vMulMulAdd(const float*, const float*, const float*, const float*, float*, unsigned int) const { unimplemented("vMulMulAdd"); }
void KRNSSE41::vMulMulAdd(const double*, const double*, const double*, const double*, double*, unsigned int) const { unimplemented("vMulMulAdd"); }
void KRNSSE41::vMulMulSub(const float*, const float*, const float*, const float*, float*, unsigned int) const { unimplemented("vMulMulSub"); }
void KRNSSE41::vMulMulSub(const double*, const double*, const double*, const double*, double*, unsigned int) const { unimplemented("vMulMulSub"); }
void KRNSSE41::vMulSub(const float*, const float*, const float*, float*, unsigned int) const { unimplemented("vMulSub"); }
void KRNSSE41::vMulSub(const double*, const double*, const double*, double*, unsigned int) const { unimplemented("vMulSub"); }
void KRNSSE41::vNeg(const float*, float*, unsigned int) const { unimplemented("vNeg"); }
void KRNSSE41::vNeg(const double*, double*, unsigned int) const { unimplemented("vNeg"); }
void KRNSSE41::vPoly(const float*, const float*, unsigned int, float*, unsigned int) const { unimplemented("vPoly"); }
void KRNSSE41::vPoly(const double*, const double*, unsigned int, double*, unsigned int) const { unimplemented("vPoly"); }
void KRNSSE41::vRec(const float*, float*, unsigned int) const { unimplemented("vRec"); }
void KRNSSE41::vRec(const double*, double*, unsigned int) const { unimplemented("vRec"); }
void KRNSSE41::vsDiv(const float*, float, float*, unsigned int) const { unimplemented("vsDiv"); }
void KRNSSE41::vsDiv(const double*, double, double*, unsigned int) const { unimplemented("vsDiv"); }
void KRNSSE41::vSignSplit(const float*, float*, float*, unsigned int, bool) const { unimplemented("vSignSplit"); }
void KRNSSE41::vSignSplit(const double*, double*, double*, unsigned int, bool) const { unimplemented("vSignSplit"); }
void KRNSSE41::vSortIndex(const float*, int*, unsigned int, bool) const { unimplemented("vSortIndex"); }
void KRNSSE41::vSortIndex(const double*, int*, unsigned int, bool) const { unimplemented("vSortIndex"); }
void KRNSSE41::vSub(const float*, const float*, float*, unsigned int) const { unimplemented("vSub"); }
void KRNSSE41::vSub(const double*, const double*, double*, unsigned int) const { unimplemented("vSub"); }
void KRNSSE41::vsAdd(const float*, float, float*, unsigned int) const { unimplemented("vsAdd"); }
void KRNSSE41::vsAdd(const double*, double, double*, unsigned int) const { unimplemented("vsAdd"); }
void KRNSSE41::vsAdd(const int*, int, int*, unsigned int) const { unimplemented("vsAdd"); }
void KRNSSE41::vsMul(const float*, float, float*, unsigned int) const { unimplemented("vsMul"); }
void KRNSSE41::vsMul(const double*, double, double*, unsigned int) const { unimplemented("vsMul"); }
void KRNSSE41::vsMul(const int*, int, int*, unsigned int) const { unimplemented("vsMul"); }
void KRNSSE41::vsMulAdd(const float*, float, const float*, float*, unsigned int) const { unimplemented("vsMulAdd"); }
void KRNSSE41::vsMulAdd(const double*, double, const double*, double*, unsigned int) const { unimplemented("vsMulAdd"); }
void KRNSSE41::vsMulsAdd(const float*, float, float, float*, unsigned int) const { unimplemented("vsMulsAdd"); }
void KRNSSE41::vsMulsAdd(const double*, double, double, double*, unsigned int) const { unimplemented("vsMulsAdd"); }
void KRNSSE41::vsMulsMulAdd(const float*, float, const float*, float, float*, unsigned int) const { unimplemented("vsMulsMulAdd"); }
void KRNSSE41::vsMulsMulAdd(const double*, double, const double*, double, double*, unsigned int) const { unimplemented("vsMulsMulAdd"); }
void KRNSSE41::vSubMul(const float*, const float*, const float*, float*, unsigned int) const { unimplemented("vSubMul"); }
void KRNSSE41::vSubMul(const double*, const double*, const double*, double*, unsigned int) const { unimplemented("vSubMul"); }
void KRNSSE41::vSubsMul(const float*, const float*, float, float*, unsigned int) const { unimplemented("vSubsMul"); }
void KRNSSE41::vSubsMul(const double*, const double*, double, double*, unsigned int) const { unimplemented("vSubsMul"); }
void KRNSSE41::vSq(float*, unsigned int) const { unimplemented("vSq"); }
void KRNSSE41::vSq(double*, unsigned int) const { unimplemented("vSq"); }
void KRNSSE41::vSq(const float*, float*, unsigned int) const { unimplemented("vSq"); }
void KRNSSE41::vSq(const double*, double*, unsigned int) const { unimplemented("vSq"); }
void KRNSSE41::vSwap(float*, float*, unsigned int) const { unimplemented("vSwap"); }
void KRNSSE41::vSwap(double*, double*, unsigned int) const { unimplemented("vSwap"); }
void KRNSSE41::vTabi(const float*, float, float, const float*, unsigned int, float*, unsigned int) const { unimplemented("vTabi"); }
void KRNSSE41::vTabi(const double*, double, double, const double*, unsigned int, double*, unsigned int) const { unimplemented("vTabi"); }
void KRNSSE41::vTabiExtrp(const float*, float, float, const float*, unsigned int, float*, unsigned int) const { unimplemented("vTabiExtrp"); }
void KRNSSE41::vTabiExtrp(const double*, double, double, const double*, unsigned int, double*, unsigned int) const { unimplemented("vTabiExtrp"); }
void KRNSSE41::vThreshold(const float*, float, float*, unsigned int) const { unimplemented("vThreshold"); }
void KRNSSE41::vThreshold(const double*, double, double*, unsigned int) const { unimplemented("vThreshold"); }
void KRNSSE41::vThreshSignedConst(const float*, float, float, float*, unsigned int) const { unimplemented("vThreshSignedConst"); }
void KRNSSE41::vThreshSignedConst(const double*, double, double, double*, unsigned int) const { unimplemented("vThreshSignedConst"); }
void KRNSSE41::vSignedThreshold(const float*, float, float*, unsigned int) const { unimplemented("vSignedThreshold"); }
void KRNSSE41::vSignedThreshold(const double*, double, double*, unsigned int) const { unimplemented("vSignedThreshold"); }
void KRNSSE41::vTri(const float*, float, float, float*, unsigned int) const { unimplemented("vTri"); }
void KRNSSE41::vTri(const double*, double, double, double*, unsigned int) const { unimplemented("vTri"); }
void KRNSSE41::vTriNorm(const float*, float*, unsigned int) const { unimplemented("vTriNorm"); }
void KRNSSE41::vTriNorm(const double*, double*, unsigned int) const { unimplemented("vTriNorm"); }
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
