#pragma once

#include "platform/PlatformTypes.h"

// vDSP routines. Names ending in D take double, the others float. Every array is read or written
// at its own stride (A[i * IA]); the count comes last. Element-wise routines may work in place.
namespace vplat
{
// Conversion and fill
void vDSP_vspdp(const float* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vdpsp(const double* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n); // rounded to nearest
void vDSP_vramp(const float* start, const float* step, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vrampD(const double* start, const double* step, double* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vfilli(const int* value, int* c, vDSP_Stride ic, vDSP_Length n);
// Integer to real: exact in double, rounded to nearest in float.
void vDSP_vflt32(const int* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vflt32D(const int* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n);
// Real to 32-bit or 16-bit integer. vfix truncates toward zero; vfixr rounds to the nearest
// integer, a tie to the even one, whatever the thread's rounding mode. Values beyond the
// integer type's range saturate to its minimum or maximum, and NaN gives 0.
void vDSP_vfix32(const float* a, vDSP_Stride ia, int* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vfix32D(const double* a, vDSP_Stride ia, int* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vfixr32(const float* a, vDSP_Stride ia, int* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vfixr32D(const double* a, vDSP_Stride ia, int* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vfix16(const float* a, vDSP_Stride ia, short* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vfix16D(const double* a, vDSP_Stride ia, short* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vfixr16(const float* a, vDSP_Stride ia, short* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vfixr16D(const double* a, vDSP_Stride ia, short* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vclr(float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vclrD(double* c, vDSP_Stride ic, vDSP_Length n);

// Element-wise arithmetic
void vDSP_vadd(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vaddD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic,
                vDSP_Length n);
void vDSP_vaddi(const int* a, vDSP_Stride ia, const int* b, vDSP_Stride ib, int* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vneg(const float* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vnegD(const double* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n);
// The divisor comes first: c = a / b.
void vDSP_vdiv(const float* b, vDSP_Stride ib, const float* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vdivD(const double* b, vDSP_Stride ib, const double* a, vDSP_Stride ia, double* c, vDSP_Stride ic,
                vDSP_Length n);
// c = a / *b
void vDSP_vsdiv(const float* a, vDSP_Stride ia, const float* b, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vsdivD(const double* a, vDSP_Stride ia, const double* b, double* c, vDSP_Stride ic, vDSP_Length n);
// d = a * *b + *c
void vDSP_vsmsa(const float* a, vDSP_Stride ia, const float* b, const float* c, float* d, vDSP_Stride id,
                vDSP_Length n);
void vDSP_vsmsaD(const double* a, vDSP_Stride ia, const double* b, const double* c, double* d, vDSP_Stride id,
                 vDSP_Length n);
// d = a * b - c
void vDSP_vmsb(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, const float* c, vDSP_Stride ic, float* d,
               vDSP_Stride id, vDSP_Length n);
void vDSP_vmsbD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, const double* c, vDSP_Stride ic,
                double* d, vDSP_Stride id, vDSP_Length n);
// d = (a + b) * *c
void vDSP_vasm(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, const float* c, float* d, vDSP_Stride id,
               vDSP_Length n);
void vDSP_vasmD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, const double* c, double* d,
                vDSP_Stride id, vDSP_Length n);
// d = a + *c * (b - a)
void vDSP_vintb(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, const float* c, float* d,
                vDSP_Stride id, vDSP_Length n);
void vDSP_vintbD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, const double* c, double* d,
                 vDSP_Stride id, vDSP_Length n);
// c = a - trunc(a), the fraction with the sign of a
void vDSP_vfrac(const float* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vfracD(const double* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n);
// c = sqrt(a * a + b * b)
void vDSP_vdist(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic,
                vDSP_Length n);
void vDSP_vdistD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic,
                 vDSP_Length n);
void vDSP_vabs(const float* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vabsD(const double* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n);

// Windows
// The one Hann window flag that our stand-in knows, and so makes whatever flag is passed: the
// full window without normalisation.
constexpr int vDSP_HANN_DENORM = 0;
// c[i] = 0.5 * (1 - cos(2 pi i / n)) for i < n: the periodic window, 0 at i = 0 and 1 at n / 2.
void vDSP_hann_window(float* c, vDSP_Length n, int flag);
void vDSP_hann_windowD(double* c, vDSP_Length n, int flag);

// Element-wise limits
// d = *b where a < *b, *c where a > *c, else a
void vDSP_vclip(const float* a, vDSP_Stride ia, const float* b, const float* c, float* d, vDSP_Stride id,
                vDSP_Length n);
void vDSP_vclipD(const double* a, vDSP_Stride ia, const double* b, const double* c, double* d, vDSP_Stride id,
                 vDSP_Length n);
// c = a where a >= *b, else *b
void vDSP_vthr(const float* a, vDSP_Stride ia, const float* b, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vthrD(const double* a, vDSP_Stride ia, const double* b, double* c, vDSP_Stride ic, vDSP_Length n);
// c = a where a >= *b, else 0
void vDSP_vthres(const float* a, vDSP_Stride ia, const float* b, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vthresD(const double* a, vDSP_Stride ia, const double* b, double* c, vDSP_Stride ic, vDSP_Length n);
// d = *c where a >= *b, else -*c (a NaN element gives -*c)
void vDSP_vthrsc(const float* a, vDSP_Stride ia, const float* b, const float* c, float* d, vDSP_Stride id,
                 vDSP_Length n);
void vDSP_vmax(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vmaxD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic,
                vDSP_Length n);
void vDSP_vmin(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vminD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic,
                vDSP_Length n);
// c = the larger of |a| and |b|
void vDSP_vmaxmg(const float* a, vDSP_Stride ia, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic,
                 vDSP_Length n);
void vDSP_vmaxmgD(const double* a, vDSP_Stride ia, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic,
                  vDSP_Length n);

// Reductions into *c. An empty input gives the fold's start: -infinity for the largest value,
// +infinity for the smallest, 0 for the largest magnitude and for the sum; the mean and the
// root mean square of nothing are 0 / 0, NaN. NaN elements are passed over by the comparisons.
void vDSP_maxv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n);
void vDSP_maxvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n);
void vDSP_minv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n);
void vDSP_minvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n);
void vDSP_maxmgv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n);
void vDSP_maxmgvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n);
void vDSP_sve(const float* a, vDSP_Stride ia, float* c, vDSP_Length n);
void vDSP_sveD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n);
void vDSP_meanv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n); // sum / n
void vDSP_meanvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n);
void vDSP_rmsqv(const float* a, vDSP_Stride ia, float* c, vDSP_Length n); // sqrt(sum of squares / n)
void vDSP_rmsqvD(const double* a, vDSP_Stride ia, double* c, vDSP_Length n);

// Extremes with their place: *c as above, *i the offset k * ia of the element, the first one
// in walking order among equals (so a negative stride finds the last one of the array, at a
// negative offset, which the unsigned *i holds modulo 2^64). An empty input gives offset 0.
void vDSP_maxvi(const float* a, vDSP_Stride ia, float* c, vDSP_Length* i, vDSP_Length n);
void vDSP_maxviD(const double* a, vDSP_Stride ia, double* c, vDSP_Length* i, vDSP_Length n);
void vDSP_minvi(const float* a, vDSP_Stride ia, float* c, vDSP_Length* i, vDSP_Length n);
void vDSP_minviD(const double* a, vDSP_Stride ia, double* c, vDSP_Length* i, vDSP_Length n);
void vDSP_maxmgvi(const float* a, vDSP_Stride ia, float* c, vDSP_Length* i, vDSP_Length n);
void vDSP_maxmgviD(const double* a, vDSP_Stride ia, double* c, vDSP_Length* i, vDSP_Length n);

// Running sums. vrsum: c[0] = 0, c[k] = c[k - 1] + *s * a[k] for k >= 1 (a[0] is not read);
// nothing is written for n = 0, and c may be a.
void vDSP_vrsum(const float* a, vDSP_Stride ia, const float* s, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vrsumD(const double* a, vDSP_Stride ia, const double* s, double* c, vDSP_Stride ic, vDSP_Length n);
// Sliding window: c[k] = a[k] + ... + a[k + p - 1], summed in that order, for k < n; a holds
// n + p - 1 values.
void vDSP_vswsum(const float* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length p);
void vDSP_vswsumD(const double* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length p);

// Split complex arithmetic; element k of a descriptor lies at realp[k * stride] and
// imagp[k * stride], and the output may be an input.
// c = a * b, as (ar br - ai bi) + i (ar bi + ai br); conjugate -1 takes the conjugate of a,
// any other value the plain product.
void vDSP_zvmul(const DSPSplitComplex* a, vDSP_Stride ia, const DSPSplitComplex* b, vDSP_Stride ib,
                const DSPSplitComplex* c, vDSP_Stride ic, vDSP_Length n, int conjugate);
// c = sqrt(re * re + im * im)
void vDSP_zvabs(const DSPSplitComplex* a, vDSP_Stride ia, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_zvabsD(const DSPDoubleSplitComplex* a, vDSP_Stride ia, double* c, vDSP_Stride ic, vDSP_Length n);

// Reordering
void vDSP_vrvrs(float* c, vDSP_Stride ic, vDSP_Length n); // reverses in place
void vDSP_vrvrsD(double* c, vDSP_Stride ic, vDSP_Length n);

// Table lookup
// c[i] = a[trunc(b[i])]; every index must lie inside a
void vDSP_vindex(const float* a, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n);
void vDSP_vindexD(const double* a, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic, vDSP_Length n);
// Interpolation in a table a of m entries at the positions b. No entry outside the table is read:
// a position on an entry (an integer from 0 to m - 1) gives that entry alone, a position outside
// [0, m - 1] (or NaN) is taken from the first or last segment or parabola continued, and an empty
// table writes nothing.
// Linear: c[i] = a[j] + (p - j) * (a[j + 1] - a[j]) with p = b[i], j = trunc(p); m = 1 gives a[0].
void vDSP_vlint(const float* a, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length m);
void vDSP_vlintD(const double* a, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic, vDSP_Length n,
                 vDSP_Length m);
// Quadratic: the parabola through a[k - 1], a[k], a[k + 1] at d = p - k, k = max(trunc(p), 1):
// c[i] = ((d * d - d) * a[k - 1] + (d * d + d) * a[k + 1]) / 2 + (1 - d * d) * a[k]. A table of
// fewer than 3 entries is interpolated linearly.
void vDSP_vqint(const float* a, const float* b, vDSP_Stride ib, float* c, vDSP_Stride ic, vDSP_Length n, vDSP_Length m);
void vDSP_vqintD(const double* a, const double* b, vDSP_Stride ib, double* c, vDSP_Stride ic, vDSP_Length n,
                 vDSP_Length m);
// Lookup with a linear index map: q = a * *s1 + *s2 clamped to [0, m - 1] (NaN gives 0), then
// d = c[j] + (q - j) * (c[j + 1] - c[j]) with j = trunc(q); q = m - 1 gives c[m - 1] alone. An
// empty table (m = 0) writes nothing.
void vDSP_vtabi(const float* a, vDSP_Stride ia, const float* s1, const float* s2, const float* c, vDSP_Length m,
                float* d, vDSP_Stride id, vDSP_Length n);

// Correlation: c[i] = sum over k < p of a[i + k] * f[k * if] for i < n; a holds n + p - 1 values.
// A filter stride of -1 with f at the filter's last tap gives convolution.
void vDSP_conv(const float* a, vDSP_Stride ia, const float* f, vDSP_Stride ifs, float* c, vDSP_Stride ic, vDSP_Length n,
               vDSP_Length p);
void vDSP_convD(const double* a, vDSP_Stride ia, const double* f, vDSP_Stride ifs, double* c, vDSP_Stride ic,
                vDSP_Length n, vDSP_Length p);
} // namespace vplat
