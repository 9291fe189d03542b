// Arc tangents (bit patterns and accuracy against the C library) and the
// matrix helpers.
#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "ks_math.h"
#include "ks_matrix.h"

// Checks the arc tangents and the matrix helpers. Where the exact result is known, doubles are
// compared by bit pattern, which tells 0.0 from -0.0; elsewhere the result may lie one
// representable step from the C library's, measured by ulps_apart on the same bit patterns. Random
// inputs come from one generator with a fixed seed, so a run can be repeated. The multiply test
// compares results byte for byte to show that an output may share memory with an input.
static uint64_t bits(double d) {
    uint64_t u;
    memcpy(&u, &d, sizeof u);
    return u;
}

static const uint64_t k_pi = 0x400921FB54442D18ULL;
// Halving a double lowers its exponent by one and keeps the fraction, so pi, pi/2 and pi/4 differ
// here just in the leading digits: 0x400, 0x3FF, 0x3FE.
static const uint64_t k_pi_2 = 0x3FF921FB54442D18ULL;
static const uint64_t k_pi_4 = 0x3FE921FB54442D18ULL;
static const uint64_t k_3pi_4 = 0x4002D97C7F3321D2ULL;
// This is the sign bit alone: ORed into a constant it gives the negative value, and by itself it
// is -0.0.
static const uint64_t k_neg = 0x8000000000000000ULL;

TEST(ArcTangent, SpecialCasesBitExact) {
    const double inf = INFINITY;
    struct {
        double y, x;
        uint64_t want;
    } cases[] = {
        {0.0, -5.0, k_pi},
        {-0.0, -5.0, k_pi | k_neg},
        {3.0, 0.0, k_pi_2},
        {127.0, 0.0, k_pi_2},
        {-127.0, -0.0, k_pi_2 | k_neg},
        {1e300, -1e-300, k_pi_2},   // ratio above 2^60: the sign of x does not matter
        {-1e300, -1e-300, k_pi_2 | k_neg},
        {inf, inf, k_pi_4},
        {-inf, inf, k_pi_4 | k_neg},
        {inf, -inf, k_3pi_4},
        {-inf, -inf, k_3pi_4 | k_neg},
        {2.0, -inf, k_pi},
        {-2.0, -inf, k_pi | k_neg},
        {2.0, inf, 0},
        {-2.0, inf, k_neg},
        {inf, 3.0, k_pi_2},
        {-inf, -3.0, k_pi_2 | k_neg},
        {0.0, 5.0, 0},
        {-0.0, 5.0, k_neg},
    };
    for (auto &c : cases)
        EXPECT_EQ(bits(ks_atan2(c.y, c.x)), c.want) << "atan2(" << c.y << ", " << c.x << ")";
    EXPECT_TRUE(isnan(ks_atan2(NAN, 1.0)));
    EXPECT_TRUE(isnan(ks_atan2(1.0, NAN)));
    EXPECT_TRUE(isnan(ks_atan(NAN)));
}

TEST(ArcTangent, SingleArgumentCases) {
    EXPECT_EQ(bits(ks_atan(1.0)), k_pi_4);
    // atan(x) is about x - x^3/3; for 1e-10 the second term is near 3e-31, far below half a step
    // of the double, so the input must come back unchanged.
    EXPECT_EQ(bits(ks_atan(1e-10)), bits(1e-10));
    EXPECT_EQ(bits(ks_atan(-1e-10)), bits(-1e-10));
    EXPECT_EQ(bits(ks_atan(1e30)), k_pi_2);
    EXPECT_EQ(bits(ks_atan(-1e30)), k_pi_2 | k_neg);
    EXPECT_EQ(bits(ks_atan(INFINITY)), k_pi_2);
    EXPECT_EQ(bits(ks_atan(-INFINITY)), k_pi_2 | k_neg);
}

TEST(ArcTangent, XOfOneIsTheSingleArgumentForm) {
    for (int i = -3000; i <= 3000; i++) {
        double y = i * 0.00137;
        ASSERT_EQ(bits(ks_atan2(y, 1.0)), bits(ks_atan(y))) << y;
    }
    for (int e = -80; e <= 80; e++) {
        double y = ldexp(1.2345, e);
        EXPECT_EQ(bits(ks_atan2(y, 1.0)), bits(ks_atan(y)));
        EXPECT_EQ(bits(ks_atan2(-y, 1.0)), bits(ks_atan(-y)));
    }
}

static int64_t ulps_apart(double a, double b) {
    // Map doubles onto a line of integers where neighbours differ by one.
    int64_t ia = (int64_t)bits(a), ib = (int64_t)bits(b);
    // Negative doubles, read as integers, run the wrong way. Subtracting from INT64_MIN turns them
    // round: -0.0 becomes 0, the same point as 0.0, and the negative double nearest zero becomes
    // -1.
    if (ia < 0) ia = INT64_MIN - ia;
    if (ib < 0) ib = INT64_MIN - ib;
    return ia > ib ? ia - ib : ib - ia;
}

TEST(ArcTangent, StickGridWithinOneUlp) {
    for (int y = -127; y <= 127; y++)
        for (int x = -127; x <= 127; x++)
            ASSERT_LE(ulps_apart(ks_atan2(-y, x), atan2(-y, x)), 1) << x << "," << y;
}

static uint64_t s_rng = 0x9E3779B97F4A7C15ULL;
static uint64_t next_random(void) {  // splitmix64
    uint64_t z = (s_rng += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

static double log_uniform(double lo_exp, double hi_exp) {
    // The top 53 bits divided by 2^53 give u in [0, 1). With bounds -40 and 80, u = 0.5 gives
    // 2^-40 * 2^60 = 2^20. The lower bound is cut to an int, so it has to be a whole number.
    double u = (double)(next_random() >> 11) / 9007199254740992.0;
    double v = ldexp(1.0, (int)lo_exp) * exp2(u * (hi_exp - lo_exp));
    return (next_random() & 1) ? -v : v;
}

TEST(ArcTangent, LogUniformWithinOneUlpInEveryInterval) {
    // Bounds of the reduction intervals on |x|; every one must be hit.
    const double edges[] = {0.0, ldexp(1.0, -27), 0.4375, 0.6875, 1.1875, 2.4375, ldexp(1.0, 66), INFINITY};
    int hits[7] = {0};
    for (int i = 0; i < 500000; i++) {
        double x = log_uniform(-40, 80);
        double a = fabs(x);
        for (int k = 0; k < 7; k++)
            if (a >= edges[k] && a < edges[k + 1]) hits[k]++;
        ASSERT_LE(ulps_apart(ks_atan(x), atan(x)), 1) << x;
    }
    // The narrowest interval, 0.4375 to 0.6875, spans about 0.65 of the 120 powers of two drawn
    // from, so some 2,700 of the 500,000 draws should land there, well above 100.
    for (int k = 0; k < 7; k++) EXPECT_GT(hits[k], 100) << "interval " << k;
    int ratio_hits[7] = {0};
    for (int i = 0; i < 500000; i++) {
        double y = log_uniform(-90, 90), x = log_uniform(-90, 90);
        double a = fabs(y / x);
        for (int k = 0; k < 7; k++)
            if (a >= edges[k] && a < edges[k + 1]) ratio_hits[k]++;
        ASSERT_LE(ulps_apart(ks_atan2(y, x), atan2(y, x)), 1) << y << "," << x;
    }
    for (int k = 0; k < 7; k++) EXPECT_GT(ratio_hits[k], 100) << "ratio interval " << k;
}

static void fill(D3DXMATRIX *m, float base) {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) m->m[i][j] = base + 0.37f * (float)(i * 4 + j) - 0.11f * (float)(i * j);
}

TEST(Matrix, MultiplyMayWriteOverEitherArgument) {
    D3DXMATRIX a, b, sep, in_a, in_b;
    fill(&a, 1.5f);
    fill(&b, -0.75f);
    D3DXMatrixMultiply(&sep, &a, &b);
    // A multiply that wrote its output while still reading the inputs would use changed elements
    // here and differ from the separate result.
    in_a = a;
    EXPECT_EQ(D3DXMatrixMultiply(&in_a, &in_a, &b), &in_a);
    in_b = b;
    D3DXMatrixMultiply(&in_b, &a, &in_b);
    EXPECT_EQ(memcmp(&sep, &in_a, sizeof sep), 0);
    EXPECT_EQ(memcmp(&sep, &in_b, sizeof sep), 0);
    D3DXMATRIX sq, sq_in;
    D3DXMatrixMultiply(&sq, &a, &a);
    sq_in = a;
    D3DXMatrixMultiply(&sq_in, &sq_in, &sq_in);
    EXPECT_EQ(memcmp(&sq, &sq_in, sizeof sq), 0);
    // Row 0, column 0 summed left to right in single precision.
    float want = ((a.m[0][0] * b.m[0][0] + a.m[0][1] * b.m[1][0]) + a.m[0][2] * b.m[2][0]) + a.m[0][3] * b.m[3][0];
    EXPECT_EQ(sep.m[0][0], want);
}

TEST(Matrix, TranslateScaleTransform) {
    D3DXMATRIX t, s, ts;
    D3DXVECTOR3 v = {1, 2, 3};
    D3DXVECTOR4 out;
    EXPECT_EQ(D3DXVec3Transform(&out, &v, D3DXMatrixTranslation(&t, 10, 20, 30)), &out);
    EXPECT_EQ(out.x, 11.0f);
    EXPECT_EQ(out.y, 22.0f);
    EXPECT_EQ(out.z, 33.0f);
    EXPECT_EQ(out.w, 1.0f);
    D3DXMatrixScaling(&s, 2, -3, 0.5f);
    D3DXMatrixMultiply(&ts, &s, &t);  // scale first, then move
    D3DXVec3Transform(&out, &v, &ts);
    // x is 1 * 2 + 10 = 12; moving first would give (1 + 10) * 2 = 22.
    EXPECT_EQ(out.x, 12.0f);
    EXPECT_EQ(out.y, 14.0f);
    EXPECT_EQ(out.z, 31.5f);
    EXPECT_EQ(out.w, 1.0f);
    float zeros = 0;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (i != j) zeros += fabsf(s.m[i][j]);
    EXPECT_EQ(zeros, 0.0f);
    EXPECT_EQ(s.m[3][3], 1.0f);
}
