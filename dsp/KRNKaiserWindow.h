#pragma once

// Fills out[0 … count − 1] with a Kaiser window of the given beta.
//
// Full window: out[i] = I0(beta·√(1 − (2i/m − 1)²)) / I0(beta) with m = count − 1: symmetric,
// 1/I0(beta) at both ends. Half window: the right half of a full window of 2·count − 1 points,
// written from the peak outward: out[k] = I0(beta·√(1 − (k/m)²)) / I0(beta), from 1 at out[0]
// down to 1/I0(beta) at the last point.
//
// I0 is summed from its power series over a fixed 33 terms in extended precision: exact to
// double precision up to a beta of about 20, short of the true value above that (the window
// follows the truncated sum). count 0 writes nothing; count must not be 1.
void kaiserWindow(double* out, unsigned int count, bool halfWindow, double beta);
