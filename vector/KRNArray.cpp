/*
 * Manages one aligned heap buffer together with its element count. The constructors and the copy
 * assignment get storage through allocateArray, which releases the old buffer before asking for a
 * new one, and the destructor returns it through freeArray. Bulk operations skip an empty array,
 * whose pointer is null, and cover exactly the counted elements. Copying and zeroing work on raw
 * bytes, which suits the arithmetic element types instantiated at the end.
 */
#include "vector/KRNArray.h"

#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace
{
// n > 0 elements on the active kernel's alignment.
template <typename T>
T* alignedBuffer(unsigned int n)
{
    // posix_memalign reports failure through its return value, and the memory it hands out is
    // released with plain std::free, as freeArray does.
    void* buffer = nullptr;
    // Widening n before multiplying keeps the byte count from wrapping: 2^29 doubles need 2^32
    // bytes, which 32-bit arithmetic would turn into 0.
    if (posix_memalign(&buffer, vKRN_alignment(), std::size_t{n} * sizeof(T)) != 0)
        throw std::bad_alloc();
    return static_cast<T*>(buffer);
}
} // namespace

template <typename T>
KRNArray<T>::KRNArray(unsigned int n, bool zero)
{
    allocateArray(n);
    if (zero)
        clear();
}

template <typename T>
KRNArray<T>::KRNArray(unsigned int n, const T& value) : KRNArray(n, false)
{
    // The delegated constructor has already allocated n elements without zeroing them, so each one
    // is written just once.
    fill(value);
}

template <typename T>
KRNArray<T>::KRNArray(const KRNArray& other)
{
    *this = other;
}

template <typename T>
KRNArray<T>& KRNArray<T>::operator=(const KRNArray& other)
{
    // Copying onto itself would reach memcpy with the same source and destination, and memcpy does
    // not allow overlapping ranges.
    if (this == &other)
        return *this;
    // Equal counts copy in place without touching the heap.
    if (mCount != other.mCount)
        allocateArray(other.mCount);
    // Two empty arrays hold null pointers, which memcpy must not receive even for zero bytes.
    if (mCount != 0)
        std::memcpy(mBuffer, other.mBuffer, std::size_t{mCount} * sizeof(T));
    return *this;
}

template <typename T>
KRNArray<T>::~KRNArray()
{
    freeArray();
}

template <typename T>
bool KRNArray<T>::allocateArray(unsigned int n)
{
    // Old and new buffers never exist together, so the old contents are gone even if the
    // allocation then throws, and earlier pointers into the array become invalid.
    freeArray();
    if (n == 0)
        return true;
    // Pointer, then count, once the allocation has succeeded: a failure leaves the array empty.
    mBuffer = alignedBuffer<T>(n);
    mCount = n;
    return false;
}

template <typename T>
void KRNArray<T>::freeArray()
{
    // Freeing null is a no-op, so this can run on an empty array and be repeated.
    std::free(mBuffer);
    mBuffer = nullptr;
    mCount = 0;
}

template <typename T>
void KRNArray<T>::clear()
{
    if (mCount != 0)
        std::memset(mBuffer, 0, std::size_t{mCount} * sizeof(T));
}

template <typename T>
void KRNArray<T>::fill(T value)
{
    if (mCount == 0)
        return;
    // The branch is picked at compile time, so the kernel call is instantiated just for float and
    // double, the types vFill is declared for. Of the instantiated types, unsigned int and short
    // reach the plain loop.
    if constexpr (std::is_floating_point_v<T>)
        vKRN_activeSIMD->vFill(mBuffer, value, mCount);
    else if constexpr (std::is_same_v<T, int>)
        vplat::vDSP_vfilli(&value, mBuffer, 1, mCount);
    else if constexpr (std::is_same_v<T, char>)
        std::memset(mBuffer, value, mCount);
    else
        for (T& element : *this)
            element = value;
}

template <typename T>
T& KRNArray<T>::at(unsigned long i)
{
    // Sharing the const overload keeps the bounds check in one place. Casting const away is valid
    // because this array itself is not const here.
    return const_cast<T&>(static_cast<const KRNArray&>(*this).at(i));
}

template <typename T>
const T& KRNArray<T>::at(unsigned long i) const
{
    // With a count of 0 every index is refused, so an empty array's null buffer is not read.
    if (i >= mCount)
        throw std::out_of_range("KRNArray::at() : index is out of range");
    return mBuffer[i];
}

// The member templates are defined in this source, so these instantiations supply the code that
// the header's extern declarations refer to. A new element type needs a line in both places.
template class KRNArray<float>;
template class KRNArray<double>;
template class KRNArray<unsigned int>;
template class KRNArray<int>;
template class KRNArray<short>;
template class KRNArray<char>;
