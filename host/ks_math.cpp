// Arc tangents as a fixed sequence of IEEE-754 double operations (round to
// nearest; the build forbids contraction into fused multiply-adds), so the
// result is bit-identical everywhere. The single-argument form is the classic
// freely distributable arctangent; the two-argument form follows it except
// that a ratio |y/x| above 2^60 answers plain +-pi/2.
#include "ks_math.h"

#include <stdint.h>
#include <string.h>

#define KS_BITS(u) __builtin_bit_cast(double, (uint64_t)(u))

static const double k_atanhi[4] = {
    KS_BITS(0x3FDDAC670561BB4FULL),  // atan(0.5)
    KS_BITS(0x3FE921FB54442D18ULL),  // atan(1.0)
    KS_BITS(0x3FEF730BD281F69BULL),  // atan(1.5)
    KS_BITS(0x3FF921FB54442D18ULL),  // pi/2
};
static const double k_atanlo[4] = {
    KS_BITS(0x3C7A2B7F222F65E2ULL),
    KS_BITS(0x3C81A62633145C07ULL),
    KS_BITS(0x3C7007887AF0CBBDULL),
    KS_BITS(0x3C91A62633145C07ULL),
};
static const double k_aT[11] = {
    KS_BITS(0x3FD555555555550DULL), KS_BITS(0xBFC999999998EBC4ULL),
    KS_BITS(0x3FC24924920083FFULL), KS_BITS(0xBFBC71C6FE231671ULL),
    KS_BITS(0x3FB745CDC54C206EULL), KS_BITS(0xBFB3B0F2AF749A6DULL),
    KS_BITS(0x3FB10D66A0D03D51ULL), KS_BITS(0xBFADDE2D52DEFD9AULL),
    KS_BITS(0x3FA97B4B24760DEBULL), KS_BITS(0xBFA2B4442C6A6C2FULL),
    KS_BITS(0x3F90AD3AE322DA11ULL),
};
static const double k_pi = KS_BITS(0x400921FB54442D18ULL);
static const double k_pi_lo = KS_BITS(0x3CA1A62633145C07ULL);
static const double k_pi_2 = KS_BITS(0x3FF921FB54442D18ULL);
static const double k_pi_4 = KS_BITS(0x3FE921FB54442D18ULL);
static const double k_3pi_4 = KS_BITS(0x4002D97C7F3321D2ULL);

static int32_t high_word(double x) {
    uint64_t u;
    memcpy(&u, &x, sizeof u);
    return (int32_t)(uint32_t)(u >> 32);
}

static uint32_t low_word(double x) {
    uint64_t u;
    memcpy(&u, &x, sizeof u);
    return (uint32_t)u;
}

static double magnitude(double x) {
    uint64_t u;
    memcpy(&u, &x, sizeof u);
    u &= 0x7fffffffffffffffULL;
    memcpy(&x, &u, sizeof u);
    return x;
}

static int is_nan(double x) {
    int32_t ix = high_word(x) & 0x7fffffff;
    return ix > 0x7ff00000 || (ix == 0x7ff00000 && low_word(x) != 0);
}

double ks_atan(double x) {
    int32_t hx = high_word(x);
    int32_t ix = hx & 0x7fffffff;
    if (ix >= 0x44100000) {  // |x| >= 2^66: the limit, or not a number
        if (is_nan(x)) return x + x;
        return hx > 0 ? k_atanhi[3] : -k_atanhi[3];
    }
    int id;
    double t;
    if (ix < 0x3FDC0000) {  // |x| < 0.4375
        if (ix < 0x3E400000) return x;  // |x| < 2^-27: atan(x) rounds to x
        id = -1;
        t = x;
    } else {
        double a = magnitude(x);
        if (ix < 0x3FE60000) {  // |x| < 0.6875
            id = 0;
            t = ((a + a) - 1.0) / (a + 2.0);
        } else if (ix < 0x3FF30000) {  // |x| < 1.1875
            id = 1;
            t = (a - 1.0) / (1.0 + a);
        } else if (ix < 0x40038000) {  // |x| < 2.4375
            id = 2;
            t = (a - 1.5) / (1.5 * a + 1.0);
        } else {
            id = 3;
            t = -1.0 / a;
        }
    }
    double z = t * t;
    double w = z * z;
    // Odd and even halves of the polynomial, evaluated by Horner's rule.
    double s1 = (((((k_aT[10] * w + k_aT[8]) * w + k_aT[6]) * w + k_aT[4]) * w + k_aT[2]) * w + k_aT[0]) * z;
    double s2 = ((((k_aT[9] * w + k_aT[7]) * w + k_aT[5]) * w + k_aT[3]) * w + k_aT[1]) * w;
    double r = (s1 + s2) * t;
    if (id < 0) return t - r;
    double v = k_atanhi[id] - ((r - k_atanlo[id]) - t);
    return hx < 0 ? -v : v;
}

double ks_atan2(double y, double x) {
    if (is_nan(x) || is_nan(y)) return x + y;
    int32_t hx = high_word(x), hy = high_word(y);
    uint32_t lx = low_word(x), ly = low_word(y);
    if (hx == 0x3FF00000 && lx == 0) return ks_atan(y);
    int32_t ix = hx & 0x7fffffff, iy = hy & 0x7fffffff;
    int m = ((hx >> 31) & 2) | ((hy >> 31) & 1);  // 2 * sign of x + sign of y
    if ((iy | ly) == 0) {                          // y is zero
        if (m < 2) return y;
        return m == 2 ? k_pi : -k_pi;
    }
    if ((ix | lx) == 0) return hy < 0 ? -k_pi_2 : k_pi_2;
    if (ix == 0x7ff00000) {
        if (iy == 0x7ff00000) {
            const double both_infinite[4] = {k_pi_4, -k_pi_4, k_3pi_4, -k_3pi_4};
            return both_infinite[m];
        }
        const double x_infinite[4] = {0.0, -0.0, k_pi, -k_pi};
        return x_infinite[m];
    }
    if (iy == 0x7ff00000) return hy < 0 ? -k_pi_2 : k_pi_2;
    int32_t d = iy - ix;
    if (d > 0x3CFFFFF) return hy < 0 ? -k_pi_2 : k_pi_2;  // |y/x| > 2^60
    int32_t k = d >> 20;
    double z;
    if (hx < 0 && k < -60) z = 0.0;  // |y/x| < 2^-60 with x negative
    else z = ks_atan(magnitude(y / x));
    switch (m) {
    case 0: return z;
    case 1: return -z;
    case 2: return k_pi - (z - k_pi_lo);
    default: return (z - k_pi_lo) - k_pi;
    }
}
