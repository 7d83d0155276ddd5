#pragma once

#include "vector/KRNTypes.h"

// The exported vector functions (vKRN_...): the library's surface for code outside the
// system; the system's own code reaches the kernels through the kernel interface instead.
//
// Conventions every exported function keeps:
// - Arguments come in the order declared: arrays as raw pointers (pointers to const for
//   inputs), scalars by value, the count n last unless the declaration shows otherwise.
//   Arrays are read and written at stride 1, elements 0 to n-1, unless an overload takes
//   strides.
// - Results go to output arrays; reductions write through pointer arguments. Only the
//   queries return a value.
// - Nothing is validated: null pointers, arrays shorter than the count and overlapping
//   arrays are the caller's responsibility; only vKRN_vCircShift and vKRN_vInterp throw.
//   A count too small for a function's steps reads and writes nothing.
// - No function allocates, locks or keeps state, so any number of threads may call them.
// - A function routed to the kernel gives exactly the active kernel object's result, whose
//   last bit may differ between kernel variants that fuse multiply and add.

// Exported from the module even when everything else is built with hidden visibility.
#define KRN_EXPORT __attribute__((visibility("default")))

// Options of the exported functions. Each is int-sized and only compared against 0, so
// the non-zero enumerator stands for every other value.
enum vKRN_Index_Location : int
{
    vKRN_Index_First = 0, // first occurrence of the extreme
    vKRN_Index_Last = 1,  // last occurrence
};

enum vKRN_vMidSide_Mode : int
{
    vKRN_vMidSide_Halved = 0, // mid = (a + b) / 2, side = (a - b) / 2
    vKRN_vMidSide_Plain = 1,  // mid = a + b, side = a - b
};

enum vKRN_vSortIndex_Type : int
{
    vKRN_vSortIndex_Ascending = 0,
    vKRN_vSortIndex_Descending = 1,
};

enum vKRN_RoundingMode : int
{
    vKRN_Round_TowardZero = 0,
    vKRN_Round_Nearest = 1,
};

enum vKRN_vHann_Type : int
{
    vKRN_vHann_Doubled = 0,  // the window scaled by 2
    vKRN_vHann_Platform = 1, // the window as the platform makes it
};

// Each topic header lists its functions once, as a table TABLE(OP) of rows
//     OP(result, name, (parameters), route, (arguments))
// The header declares every row; the topic's source defines it as
//     result name(parameters) { return route(arguments); }
// so a declaration and its definition cannot drift apart, and the route (a kernel
// operation, a platform routine or the source's own loop) stands beside the signature.
// Rows written with the element type T are listed once per type.
#define KRN_VECTOR_DECLARE(result, name, params, route, args) KRN_EXPORT result name params;
