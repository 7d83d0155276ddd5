#pragma once

// Our stand-in for the platform vector library: vDSP, vForce and the BLAS strided copy.
// Routine names and argument orders follow the platform's, so callers read the same;
// strides are element strides and counts come last.
#include "platform/FFT.h"
#include "platform/PlatformTypes.h"
#include "platform/StridedCopy.h"
#include "platform/VectorMath.h"
#include "platform/VectorRoutines.h"
