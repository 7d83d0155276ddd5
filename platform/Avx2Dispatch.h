#pragma once

// The passes around every FFT get a second copy built for AVX2's wider vector units where the
// processor has them. Both copies give the same bits: without contraction into fused
// multiply-adds, a vector add or multiply rounds as the scalar one does. (Chosen at the first
// call rather than by an ifunc, whose resolver would run before a sanitizer's runtime is ready.)
namespace vplat::detail
{
inline bool hasAvx2()
{
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}

template <auto wide, auto plain, class... Args>
void dispatched(Args... args)
{
    if (hasAvx2())
        wide(args...);
    else
        plain(args...);
}
} // namespace vplat::detail
