#pragma once

#include "vector/KRNSIMD.h"

#include <cstddef>
#include <typeinfo>

// The entry of `table` (entries with a `kernels` member naming a kernel class) for the class of
// `kernels`, or nullptr. The type_info objects' addresses are compared first: comparing two
// that differ may compare their names, a string comparison per entry and block.
template <typename Entry, std::size_t N>
const Entry* entryForKernelClass(const Entry (&table)[N], const KRNSIMD& kernels)
{
    const std::type_info& type = typeid(kernels);
    for (const Entry& entry : table)
        if (&entry.kernels == &type)
            return &entry;
    for (const Entry& entry : table)
        if (entry.kernels == type)
            return &entry;
    return nullptr;
}
