// The action-select tables of all twenty fighters, built at compile time by
// one rule (the console's own rows are not available):
// - standing normals: button b, variant v starts animation 3b + v;
//   crouching: animation 18 + 3b in every variant; jumps: routine 3 with
//   animation 36 (straight), 48 (forward) or 60 (back) + 2b + min(v, 1);
//   condition pairs {0, 0} (always variant 0), except fighter 2's rows,
//   which come from asstbl_f2_stand_cond and asstbl_f2_stand_rows;
// - every special-move and super-art slot and strength its own attack
//   animation (routine 0, datum 0): ground super arts 72 + 4(slot - 20) + s,
//   ground specials 104 + 4(slot - 28) + s, air super arts 153 +
//   4(slot - 38) + s, air specials 185 + 4(slot - 46) + s;
// - the leap attack animation 147 and the taunt animation 148 (routine 30).
// The throws (144-146, 150-152) sit between them, from asstbl_ground_throw
// and asstbl_air_throw.
#include "bin2obj/asstbl.h"

static constexpr ASSTBL build_asstbl() {
    ASSTBL t{};
    const s16 jump_base[3] = {36, 48, 60};
    for (int f = 0; f < 20; f++) {
        for (int b = 0; b < 6; b++) {
            for (int v = 0; v < 3; v++) {
                t.lv_0010[f][b][v] = {0, (s16)(3 * b + v), 0};
                t.lv_1010[f][b][v] = {0, (s16)(18 + 3 * b), 0};
                s16 jv = (s16)(2 * b + (v < 1 ? v : 1));
                t.lv_2010[f][b][v] = {3, (s16)(jump_base[0] + jv), 0};
                t.lv_3010[f][b][v] = {3, (s16)(jump_base[1] + jv), 0};
                t.lv_4010[f][b][v] = {3, (s16)(jump_base[2] + jv), 0};
            }
        }
        for (int e = 0; e < 32; e++) {
            t.lv_9900[f][0][e] = {0, (s16)(72 + e), 0};
            t.lv_9900[f][2][e] = {0, (s16)(153 + e), 0};
        }
        for (int e = 0; e < 40; e++) {
            t.lv_9900[f][1][e] = {0, (s16)(104 + e), 0};
            t.lv_9900[f][3][e] = {0, (s16)(185 + e), 0};
        }
        t.lv_D010[f] = {0, 147, 0};
        t.lv_E010[f] = {asstbl_taunt_r_no, 148, 0};
    }
    for (int b = 0; b < 6; b++) {
        t.lv_0000[2][b][0] = asstbl_f2_stand_cond[b][0];
        t.lv_0000[2][b][1] = asstbl_f2_stand_cond[b][1];
    }
    for (int b = 0; b < 3; b++) {
        for (int v = 0; v < 3; v++) t.lv_0010[2][b][v] = asstbl_f2_stand_rows[b][v];
    }
    for (int i = 0; i < 3; i++) {
        t.lv_A010[i] = asstbl_ground_throw[i];
        t.lv_B010[i] = asstbl_air_throw[i];
    }
    return t;
}

const ASSTBL asstbl_data = build_asstbl();
