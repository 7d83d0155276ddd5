#include "platform/MeasuredPlans.h"

#include "platform/FFTW.h"

namespace vplat::detail
{
namespace
{
// As fftw(f)_export_wisdom_to_string wrote them after planning, alone and with FFTW_EXHAUSTIVE,
// the 1024-point split transform FFTEngine makes.
template <class T>
struct MeasuredWisdom;

template <>
struct MeasuredWisdom<float>
{
    static constexpr const char* text =
        "(fftw-3.3.10 fftwf_wisdom #x9e7d4dee #xdb14fed1 #x34bf76a4 #xeb6e8fdf\n"
        "  (fftwf_codelet_t1sv_32_avx 0 #x1040 #x1040 #x0 #xe5bca212 #x60d15184 #x6e5095c1 #x7aef1735)\n"
        "  (fftwf_codelet_n2sv_32_avx 0 #x1040 #x1040 #x0 #xe36cf227 #xc0c29325 #x726e1079 #x1d98bb8f)\n"
        ")\n";
};

template <>
struct MeasuredWisdom<double>
{
    static constexpr const char* text =
        "(fftw-3.3.10 fftw_wisdom #x458a31c8 #x92381c4c #x4f974889 #xcd46f97e\n"
        "  (fftw_codelet_t1sv_32_avx 0 #x1040 #x1040 #x0 #x4512ce9e #x9135788f #x158699d1 #xc26c8267)\n"
        "  (fftw_codelet_n2sv_32_sse2 0 #x1040 #x1040 #x0 #x61a0be0e #xb90d0622 #x3254c29a #x1ba5ab91)\n"
        ")\n";
};
} // namespace

template <class T>
void importMeasuredPlans()
{
    // Refused wisdom leaves FFTW's estimate, which is all there is to do about it.
    [[maybe_unused]] static const int accepted = FFTW<T>::importWisdom(MeasuredWisdom<T>::text);
}

template void importMeasuredPlans<float>();
template void importMeasuredPlans<double>();
} // namespace vplat::detail
