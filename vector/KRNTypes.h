#pragma once

// Small value types of the vector library's signatures.

template <typename T>
struct KRNComplex
{
    T re;
    T im;
};

template <typename T>
struct KRNSplitComplex
{
    T* re;
    T* im;
};

template <typename T>
struct KRNRange
{
    T lo;
    T hi;
};
