// The car's constant tables: parts, pools, level thresholds, points, shakes,
// sinks, the parts' pictures and the final flight.
#include "effc2.h"

// Only entries 0, 3, 4 and 5 have vitality, as they are the real pools. Each near priority is its
// far one plus 36, so the order among the parts is the same on both sides.
const BS2 bs2_data_table[8] = {
    {0, 70, 400, 8492, 30, 66}, {0, 60, 0, 8492, 29, 65}, {0, 50, 0, 8492, 29, 65}, {0, 0, 300, 8492, 28, 64},
    {0, 40, 500, 8492, 27, 63}, {0, 30, 500, 8492, 27, 63}, {0, 20, 0, 8492, 26, 62}, {0, 10, 0, 8492, 26, 62},
};

// Parts 1, 4 and 6 draw on pool 4, parts 2, 5 and 7 on pool 5, and part 3 on its own.
const s16 ix_exchange[8] = {0, 4, 5, 3, 4, 5, 4, 5};
// A blow of 40 costs the pool 20; from this level on the body takes 10 as well, and all 20 once
// the pool is empty.
const s16 dm_copy_to_master[8] = {0, 4, 4, 2, 4, 4, 4, 4};

#define PBL_COMMON {80, 70, 50, 30, 20, 10, 0, 0}
// car_level reads the first six entries of a row.
const s16 pbl_select[8][8] = {
    {90, 70, 50, 30, 20, 10, 0, 0}, PBL_COMMON, PBL_COMMON, {90, 80, 70, 50, 30, 10, 0, 0},
    PBL_COMMON, PBL_COMMON, PBL_COMMON, PBL_COMMON,
};
#undef PBL_COMMON

const s16 pbs_table[8][8] = {
    {8, 9, 10, 18, 11, 12, 0, 0}, {0}, {0}, {6, 7, 8, 9, 10, 10, 10, 20},
    {6, 6, 7, 7, 8, 9, 18, 19}, {6, 6, 7, 7, 8, 9, 18, 19}, {0}, {0},
};

// The bases are even, which leaves the odd number for the other direction; with the 6 for a
// fighter on the car the highest is 91, just below the flight animations.
const s16 sel_dm_quake[4][8] = {
    {80, 80, 80, 80, 80, 80, 80, 80},
    {82, 82, 82, 82, 82, 82, 82, 82},
    {84, 84, 84, 84, 84, 84, 84, 84},
    {84, 84, 84, 84, 84, 84, 84, 84},
};

#define SHAKE(v) {0, 0, 0, v, v, v, v, v}
const s16 shindou_guai[7][8] = {SHAKE(0), SHAKE(1), SHAKE(2), SHAKE(3), SHAKE(-1), SHAKE(-2), SHAKE(-3)};
#undef SHAKE

// The first column is also the fighter's sink; parts 1 and 2 stay level.
#define SINK(body, part) {body, 0, 0, part, part, part, part, part}
const s16 shizumi_guai[13][8] = {
    SINK(0, 0),  SINK(-2, 0), SINK(-3, -2), SINK(-3, -3), SINK(-2, -3), SINK(-2, -2), SINK(-1, -2),
    SINK(0, -1), SINK(0, -2), SINK(0, 1),   SINK(0, 2),   SINK(0, -1),  SINK(0, -2),
};
#undef SINK

// sprite = base + 18 x level + picture - 1; box sets: part 3 48 (none at
// level 7), part 4 50, part 5 49, the others none.
struct car_parts_table {
    u16 v[7][8][18][2];
};
static constexpr car_parts_table make_car_parts(void) {
    const u16 base[7] = {32016, 31872, 31728, 31584, 31440, 31296, 31152};
    const u16 box[7] = {0, 0, 48, 50, 49, 0, 0};
    car_parts_table t{};
    for (int p = 0; p < 7; p++) {
        for (int lv = 0; lv < 8; lv++) {
            for (int pic = 0; pic < 18; pic++) {
                // Part 3 at level 2 on picture 9 (pic 8) gives 31728 + 36 + 8 = 31772.
                t.v[p][lv][pic][0] = (u16)(base[p] + 18 * lv + pic);
                t.v[p][lv][pic][1] = (p == 2 && lv == 7) ? 0 : box[p];
            }
        }
    }
    return t;
}
static constexpr car_parts_table car_parts_data = make_car_parts();
const u16 (&car_parts)[7][8][18][2] = car_parts_data.v;

const s16 c2quake_table[19] = {0, 3, 3, 2, 2, 1, 1, 1, 0, 0, 0, -1, -1, -1, -2, -2, -3, -3, 0};

// Stronger blows fly steeper: level 0 starts at 4 pixels across and 4 up, level 3 at 2.5 across
// and 7 up.
const s16 c2_last_bomb[4][4] = {
    {1024, 0, 1024, -112}, {896, 0, 1280, -112}, {768, 0, 1536, -112}, {640, 0, 1792, -112},
};
