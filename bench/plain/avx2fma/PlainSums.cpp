// The plain sums compiled with this variant's flags.
#include "bench/PlainSums.h"

#include <cstddef>

#include "bench/plain/PlainSums.inc"

template struct PlainSums<PlainAVX2FMA>;
