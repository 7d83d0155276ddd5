#pragma once

// The unary operations of a smoothed value's rendering chain. The block form is the
// per-sample form used while a value ramps; the scalar form serves a settled value.
// An unknown code leaves the values as they are.
struct KRNUnaryOperation
{
    enum Code : int
    {
        DecibelsToGain = 0, // 10^(x/20)
        Exp = 1,
        Exp2 = 2,
        Abs = 3,
        Square = 4,
        SquareRoot = 5,
        CubeRoot = 6,
        FourthRoot = 7,
        OneMinus = 8,
        Log = 9,
    };
};

template <typename T>
void applyUnaryOperation(int code, T* x, unsigned int n);
template <typename T>
T applyUnaryOperation(int code, T x);
