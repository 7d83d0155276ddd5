#pragma once

// e to the power x in single precision, by summing the power series until a term no longer moves
// the sum by more than 2^-23; a negative x is brought to 0 or above by dividing by e once per
// added 1. Meant for arguments up to 12 (the window asks it for e^-5). Beyond that: where a
// power or a factorial leaves the float range before the sum settles it gives +infinity, below
// -110 it gives 0 (what the divisions come to, without a hundred recursions), and NaN gives NaN.
float seriesExp(float x);
