#pragma once

// The exported vector functions (vKRN_...), by topic; their conventions are in
// vector/exports/Conventions.h.
#include "vector/exports/Arithmetic.h"
#include "vector/exports/Clipping.h"
#include "vector/exports/Complex.h"
#include "vector/exports/Copies.h"
#include "vector/exports/Filters.h"
#include "vector/exports/Math.h"
#include "vector/exports/Queries.h"
#include "vector/exports/Reductions.h"
#include "vector/exports/Reordering.h"
#include "vector/exports/Representations.h"
#include "vector/exports/Running.h"
#include "vector/exports/Tables.h"
#include "vector/exports/Waveforms.h"
