// Authored debris of the car (the console's rows are not held): where the
// pieces start, how they fly and bounce, and which batch each level of each
// part throws. Every row fills the whole record the debris
// routine reads; the paths are neutral.
#include "effk2.h"

// {rno, cix, hx, hy, hzr, hzd, pri_use, bomb, ispix, bau, kage_char, doa,
//  init_dsp, tmt, gr1st}
// Shards that fly off and bounce once or twice.
static const DADD dadd_glass[8] = {
    {1, 101, -60, 40, 2, 0, 0x11, 0, 1, 1, 0, 0, 1, 0, 0},  {1, 103, -40, 44, 2, 0, 0x11, 0, 2, 2, 0, 2, 1, 0, 0},
    {1, 105, -20, 48, 2, 0, 0x11, 0, 3, 1, 1, 0, 1, 0, 0},  {1, 107, 0, 48, 2, 0, 0x11, 0, 4, 2, 1, 2, 1, 0, 0},
    {8, 101, 20, 48, 2, 0, 0xF1, 0, 5, 1, 0, 0, 1, 0, 0},   {8, 103, 40, 44, 2, 0, 0xF1, 0, 6, 2, 0, 2, 1, 0, 0},
    {1, 105, 60, 40, 2, 0, 0xFF, 0, 7, 1, 1, 0, 1, 0, 0},   {1, 107, 80, 36, 2, 0, 0xFF, 0, 8, 2, 1, 2, 1, 0, 0},
};
// Heavier pieces that land into their resting picture.
static const DADD dadd_metal[8] = {
    {3, 109, -80, 24, 1, 1, 0x11, 0, 9, 1, 0, 1, 1, 0, 0},  {2, 111, -56, 20, 1, 1, 0x11, 0, 10, 0, 0, 1, 1, 0, 0},
    {3, 109, -32, 16, 1, 1, 0x11, 0, 11, 2, 1, 2, 1, 0, 0}, {2, 111, 32, 16, 1, 1, 0x11, 0, 12, 0, 1, 1, 1, 0, 0},
    {3, 109, 56, 20, 1, 1, 0xF1, 0, 13, 1, 0, 2, 1, 0, 0},  {0, 102, 80, 24, 1, 1, 0xF1, 0, 14, 0, 0, 0, 1, 0, 0},
    {6, 104, -8, 32, 1, 1, 0x11, 0, 15, 0, 0, 0, 1, 0, 0},  {6, 106, 8, 32, 1, 1, 0x11, 0, 16, 0, 0, 0, 1, 0, 0},
};
// Pieces that lie on the roof until the car bursts (never made by a burst).
static const DADD dadd_roof[4] = {
    {4, 101, -24, 56, 1, 1, 0x00, 1, 0, 0, 0, 2, 1, 0, 56},  {5, 103, 0, 56, 1, 1, 0x00, 1, 0, 0, 0, 0, 1, 0, 56},
    {7, 105, 24, 56, 1, 1, 0x00, 1, 0, 0, 0, 2, 1, 0, 56},   {4, 107, 48, 56, 1, 1, 0x00, 1, 0, 0, 0, 2, 1, 0, 56},
};
// The body's bursts: the blow-up, the landing, the two settling marks and
// the final flight.
static const DADD dadd_burst0[8] = {
    {1, 101, -80, 32, 2, 0, 0xF1, 0, 17, 1, 0, 0, 1, 0, 0},  {1, 103, -56, 40, 2, 0, 0xF1, 0, 18, 1, 0, 0, 1, 0, 0},
    {1, 105, -32, 48, 2, 0, 0xF1, 0, 19, 2, 1, 2, 1, 0, 0},  {1, 107, -8, 56, 2, 0, 0xF1, 0, 20, 2, 1, 2, 1, 0, 0},
    {8, 101, 8, 56, 2, 0, 0xF1, 0, 21, 1, 0, 0, 1, 0, 0},    {8, 103, 32, 48, 2, 0, 0xF1, 0, 22, 1, 0, 0, 1, 0, 0},
    {6, 104, 56, 40, 2, 0, 0xF1, 0, 23, 0, 0, 0, 1, 0, 0},   {6, 106, 80, 32, 2, 0, 0xF1, 0, 24, 0, 0, 0, 1, 0, 0},
};
static const DADD dadd_burst1[6] = {
    {0, 102, -72, 4, 0, 0, 0x11, 0, 25, 0, 0, 0, 1, 0, 0},  {0, 104, -40, 4, 0, 0, 0x11, 0, 26, 0, 0, 0, 1, 0, 0},
    {6, 106, -8, 8, 0, 0, 0x11, 0, 27, 0, 0, 0, 1, 0, 0},   {6, 108, 24, 8, 0, 0, 0x11, 0, 28, 0, 0, 0, 1, 0, 0},
    {0, 110, 56, 4, 0, 0, 0x11, 0, 29, 0, 0, 0, 1, 0, 0},   {0, 112, 88, 4, 0, 0, 0x11, 0, 30, 0, 0, 0, 1, 0, 0},
};
static const DADD dadd_burst2[4] = {
    {1, 101, -48, 24, 1, 0, 0x11, 0, 31, 1, 0, 2, 1, 0, 0}, {1, 103, -16, 24, 1, 0, 0x11, 0, 32, 1, 0, 2, 1, 0, 0},
    {1, 105, 16, 24, 1, 0, 0x11, 0, 33, 1, 1, 2, 1, 0, 0},  {1, 107, 48, 24, 1, 0, 0x11, 0, 34, 1, 1, 2, 1, 0, 0},
};
static const DADD dadd_burst3[9] = {
    {6, 104, -64, 16, 0, 0, 0x11, 0, 35, 0, 0, 0, 1, 0, 0}, {6, 106, -48, 16, 0, 0, 0x11, 0, 36, 0, 0, 0, 1, 0, 0},
    {6, 108, -32, 16, 0, 0, 0x11, 0, 37, 0, 0, 0, 1, 0, 0}, {6, 110, -16, 16, 0, 0, 0x11, 0, 38, 0, 0, 0, 1, 0, 0},
    {6, 112, 0, 16, 0, 0, 0x11, 0, 39, 0, 0, 0, 1, 0, 0},   {6, 104, 16, 16, 0, 0, 0x11, 0, 40, 0, 0, 0, 1, 0, 0},
    {6, 106, 32, 16, 0, 0, 0x11, 0, 41, 0, 0, 0, 1, 0, 0},  {6, 108, 48, 16, 0, 0, 0x11, 0, 42, 0, 0, 0, 1, 0, 0},
    {6, 110, 64, 16, 0, 0, 0x11, 0, 43, 0, 0, 0, 1, 0, 0},
};
static const DADD dadd_burst4[3] = {
    {8, 101, -32, 80, 2, 0, 0xF1, 0, 44, 2, 0, 2, 1, 0, 0}, {8, 103, 0, 80, 2, 0, 0xF1, 0, 45, 2, 0, 2, 1, 0, 0},
    {8, 105, 32, 80, 2, 0, 0xF1, 0, 46, 2, 1, 2, 1, 0, 0},
};

#define NONE {0, 0, nullptr}
// By level (rows) and part (columns 0-7). Batches exist for the body at
// levels 1-5, part 3 at 6-7, part 4 at 1-7 and part 5 at 1-3 and 5-7.
const HAHEN hahen_data[8][8] = {
    {NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE},
    {{2, 0, dadd_roof}, NONE, NONE, NONE, {2, 0, dadd_glass}, {2, 0, dadd_metal}, NONE, NONE},
    {{3, 0, dadd_glass}, NONE, NONE, NONE, {3, 0, dadd_metal}, {3, 0, dadd_glass}, NONE, NONE},
    {{4, 0, dadd_roof}, NONE, NONE, NONE, {4, 0, dadd_glass}, {4, 0, dadd_metal}, NONE, NONE},
    {{4, 0, dadd_metal}, NONE, NONE, NONE, {5, 0, dadd_metal}, NONE, NONE, NONE},
    {{5, 0, dadd_glass}, NONE, NONE, NONE, {6, 0, dadd_glass}, {5, 0, dadd_glass}, NONE, NONE},
    {NONE, NONE, NONE, {6, 0, dadd_metal}, {7, 0, dadd_metal}, {6, 1, dadd_metal}, NONE, NONE},
    {NONE, NONE, NONE, {8, 0, dadd_glass}, {8, 0, dadd_metal}, {8, 0, dadd_glass}, NONE, NONE},
};
#undef NONE

const HAHEN ill_hahen_data[5] = {
    {8, 0, dadd_burst0}, {6, 0, dadd_burst1}, {4, 0, dadd_burst2}, {9, 0, dadd_burst3}, {3, 0, dadd_burst4},
};

// Row 0 is still; row 1 as the console has it; the others spread evenly
// between gentle and steep throws, left and right.
struct k2_kidou_table {
    s16 v[83][4];
};
static constexpr k2_kidou_table make_k2_kidou(void) {
    k2_kidou_table t{};
    for (int r = 2; r < 83; r++) {
        const int side = (r & 1) ? 1 : -1;
        t.v[r][0] = (s16)(side * (256 + (r * 37) % 640));
        t.v[r][1] = 0;
        t.v[r][2] = (s16)(768 + (r * 53) % 1024);
        t.v[r][3] = -112;
    }
    t.v[1][0] = 512;
    t.v[1][2] = 1280;
    t.v[1][3] = -112;
    return t;
}
static constexpr k2_kidou_table k2_kidou_data = make_k2_kidou();
const s16 (&k2_kidou)[83][4] = k2_kidou_data.v;
