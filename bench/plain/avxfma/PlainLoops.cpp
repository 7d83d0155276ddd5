// The plain loops compiled with this variant's flags.
#include "bench/PlainLoops.h"

#include <cmath>

#include "bench/plain/PlainLoops.inc"

template struct PlainLoops<PlainAVXFMA>;
