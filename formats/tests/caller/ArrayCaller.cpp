// A program of a vector runtime user's: compiled against the runtime's declaration of the aligned
// array alone, it takes KRNArray<T>'s sized constructor, for a whole object and for a base, from
// the binary it is linked against, and finds the arrays it asked for.
#include "vector/KRNArray.h"

#include <cstdint>
#include <cstdio>

namespace
{
// Constructs its KRNArray part through the base-object constructor.
template <typename T>
struct Holder : KRNArray<T>
{
    Holder(unsigned int n, bool zero) : KRNArray<T>(n, zero) {}
};

// n elements on 16 bytes, the smallest of the kernels' alignments, all zero when asked for.
template <typename T>
bool holds(const KRNArray<T>& a, unsigned int n, bool zero, const char* type, const char* form)
{
    bool ok = a.size() == n && reinterpret_cast<std::uintptr_t>(a.data()) % 16 == 0;
    for (unsigned int i = 0; ok && zero && i < n; ++i)
        ok = a[i] == T{};
    if (!ok)
        std::printf("KRNArray<%s>(%u, %s) %s: not %u elements%s on the alignment\n", type, n, zero ? "true" : "false",
                    form, n, zero ? " of zero" : "");
    return ok;
}

template <typename T>
bool constructs(const char* type)
{
    const bool whole = holds(KRNArray<T>(7, true), 7, true, type, "as a whole object");
    const bool unzeroed = holds(KRNArray<T>(3, false), 3, false, type, "as a whole object");
    const bool base = holds<T>(Holder<T>(5, true), 5, true, type, "as a base");
    return whole && unzeroed && base;
}
} // namespace

int main()
{
    const bool ok[] = {
        constructs<float>("float"), constructs<double>("double"), constructs<unsigned int>("unsigned int"),
        constructs<int>("int"),     constructs<short>("short"),   constructs<char>("char")};
    for (bool each : ok)
        if (!each)
            return 1;
    return 0;
}
