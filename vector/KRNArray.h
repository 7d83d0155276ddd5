#pragma once

#include <concepts>

// Owning array whose buffer starts on the active kernel's alignment, so that kernel calls
// on whole arrays take the aligned path. Instantiated for float, double, unsigned int, int,
// short and char.
//
// Invariant: count 0 goes with no buffer, a non-zero count with a buffer of exactly that
// many elements. Every release leaves both empty; a failed allocation (std::bad_alloc)
// leaves the array empty.
template <typename T>
class KRNArray
{
public:
    KRNArray() = default;

    // n elements, all bytes zero when `zero` is true, otherwise as the allocator gave them.
    explicit KRNArray(unsigned int n, bool zero = true);

    // n elements set to value.
    KRNArray(unsigned int n, const T& value);
    // Only a real bool selects the zeroing form: any other second argument is a value, converted
    // as an argument of type T would be, so KRNArray<float>(n, 1) holds n ones and a pointer is
    // refused. Always inlined, so that no instance of it joins the exported members.
    template <typename V>
    requires(!std::same_as<V, bool>) [[gnu::always_inline]] KRNArray(unsigned int n, const V& value)
        : KRNArray(n, static_cast<const T&>(value))
    {
    }

    KRNArray(const KRNArray& other);
    KRNArray& operator=(const KRNArray& other);
    ~KRNArray();

    // Releases the buffer and allocates n elements of unspecified contents: true when n is 0
    // (nothing allocated), false otherwise.
    bool allocateArray(unsigned int n);
    void freeArray();

    void clear();
    void fill(T value);

    T& operator[](unsigned long i) { return mBuffer[i]; }
    const T& operator[](unsigned long i) const { return mBuffer[i]; }
    // Throws std::out_of_range "KRNArray::at() : index is out of range" for i >= size().
    T& at(unsigned long i);
    const T& at(unsigned long i) const;

    // Only lvalues convert, so a temporary never hands out its buffer.
    operator T*() & { return mBuffer; }
    operator const T*() const& { return mBuffer; }
    operator T*() && = delete;
    operator const T*() const&& = delete;

    T* data() { return mBuffer; }
    const T* data() const { return mBuffer; }
    unsigned int size() const { return mCount; }
    bool empty() const { return mCount == 0; }

    T* begin() { return mBuffer; }
    T* end() { return mBuffer + mCount; }
    const T* begin() const { return mBuffer; }
    const T* end() const { return mBuffer + mCount; }
    T front() const { return mBuffer[0]; }
    T back() const { return mBuffer[mCount - 1]; }

private:
    unsigned int mCount = 0;
    T* mBuffer = nullptr;
};

extern template class KRNArray<float>;
extern template class KRNArray<double>;
extern template class KRNArray<unsigned int>;
extern template class KRNArray<int>;
extern template class KRNArray<short>;
extern template class KRNArray<char>;
