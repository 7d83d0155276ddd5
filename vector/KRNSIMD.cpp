/*
 * Holds the single definition of the kernel interface's virtual destructor.
 */
#include "vector/KRNSIMD.h"

// This is the interface's only virtual function that is not pure, so under the Itanium C++ ABI the
// class's virtual table is emitted along with it.
KRNSIMD::~KRNSIMD() = default;
