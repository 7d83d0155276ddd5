#include "vector/exports/Complex.h"

#include "vector/exports/Routes.h"

using namespace krn_exports;

namespace
{
// The split product: the platform's for float, the kernel's for double.
void splitProduct(const KRNSplitComplex<float>* a, const KRNSplitComplex<float>* b, const KRNSplitComplex<float>* out,
                  unsigned int n)
{
    const DSPSplitComplex za = platformSplit(*a), zb = platformSplit(*b), zo = platformSplit(*out);
    vDSP_zvmul(&za, 1, &zb, 1, &zo, 1, n, 1);
}

void splitProduct(const KRNSplitComplex<double>* a, const KRNSplitComplex<double>* b,
                  const KRNSplitComplex<double>* out, unsigned int n)
{
    kernel().zvMul(a, b, out, n);
}

template <class T>
void splitProduct(const T* aRe, const T* aIm, const T* bRe, const T* bIm, T* outRe, T* outIm, unsigned int n)
{
    const KRNSplitComplex<T> a{const_cast<T*>(aRe), const_cast<T*>(aIm)};
    const KRNSplitComplex<T> b{const_cast<T*>(bRe), const_cast<T*>(bIm)};
    const KRNSplitComplex<T> out{outRe, outIm};
    splitProduct(&a, &b, &out, n);
}

// Element 0 of a packed operand pair, taken before the kernel's complex step and put right
// after it: the kernel adds ar br - ai bi to outRe[0] and ar bi + ai br to outIm[0]; adding
// ai bi back to outRe[0] and replacing outIm[0] by its old value plus ai bi leaves two real
// multiply-accumulates.
template <class T>
class PackedElement
{
public:
    PackedElement(const T* aIm, const T* bIm, const T* outIm) : mProduct(aIm[0] * bIm[0]), mIm(outIm[0] + mProduct) {}

    void restore(T* outRe, T* outIm) const
    {
        outRe[0] = outRe[0] + mProduct;
        outIm[0] = mIm;
    }

private:
    T mProduct;
    T mIm;
};

template <class T>
void multiplyAccumulate(const T* aRe, const T* aIm, const T* bRe, const T* bIm, T* outRe, T* outIm, unsigned int n,
                        bool packed)
{
    if (!packed || n == 0)
    {
        kernel().zvMulAdd(aRe, aIm, bRe, bIm, outRe, outIm, n);
        return;
    }
    const PackedElement<T> element(aIm, bIm, outIm);
    kernel().zvMulAdd(aRe, aIm, bRe, bIm, outRe, outIm, n);
    element.restore(outRe, outIm);
}

template <class T>
void multiplyAccumulateTwo(const T* aRe, const T* aIm, const T* bRe, const T* bIm, const T* cRe, const T* cIm,
                           T* out1Re, T* out1Im, T* out2Re, T* out2Im, unsigned int n, bool packed)
{
    if (!packed || n == 0)
    {
        kernel().zvMulAdd2(aRe, aIm, bRe, bIm, cRe, cIm, out1Re, out1Im, out2Re, out2Im, n);
        return;
    }
    const PackedElement<T> element1(aIm, cIm, out1Im), element2(bIm, cIm, out2Im);
    kernel().zvMulAdd2(aRe, aIm, bRe, bIm, cRe, cIm, out1Re, out1Im, out2Re, out2Im, n);
    element1.restore(out1Re, out1Im);
    element2.restore(out2Re, out2Im);
}

template <class T>
void magnitudes(const T* re, const T* im, T* out, unsigned int n)
{
    const auto z = platformSplit(re, im);
    pick<T>(vDSP_zvabs, vDSP_zvabsD)(&z, 1, out, 1, n);
}

template <class T>
void interleave(const T* re, const T* im, KRNComplex<T>* dst, unsigned int n)
{
    const auto z = platformSplit(re, im);
    pick<T>(vDSP_ztoc, vDSP_ztocD)(&z, 1, platformComplex(dst), 2, n);
}
} // namespace

KRN_VECTOR_COMPLEX(KRN_VECTOR_DEFINE)
