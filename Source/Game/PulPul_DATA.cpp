// Vibration requests: scripts of {motor setting, frames} steps by request
// number, and the request tables of the event hooks and the screen quake.
#include "PulPul.h"

// Ends at once.
static const PPWORK_SUB_SUB pp_end[] = {{0, 0}};
static const PPWORK_SUB_SUB pp_01[] = {{1, 1}, {1, 0}, {0, 0}};
static const PPWORK_SUB_SUB pp_03[] = {{2, 10}, {1, 0}, {0, 0}};

// One motor step, then the idle setting for 10 frames, then the end.
#define PP_ONE(name, ix, t) static const PPWORK_SUB_SUB name[] = {{ix, t}, {1, 0}, {0, 0}}
PP_ONE(pp_24, 23, 6);
PP_ONE(pp_25, 24, 10);
PP_ONE(pp_26, 25, 16);
PP_ONE(pp_27, 26, 24);
PP_ONE(pp_28, 27, 2);
PP_ONE(pp_29, 28, 6);
PP_ONE(pp_30, 29, 14);
PP_ONE(pp_31, 30, 18);
PP_ONE(pp_32, 31, 8);
PP_ONE(pp_33, 32, 18);
PP_ONE(pp_34, 33, 6);
PP_ONE(pp_35, 34, 8);
PP_ONE(pp_36, 35, 5);
PP_ONE(pp_37, 36, 8);
PP_ONE(pp_38, 37, 16);
PP_ONE(pp_39, 38, 24);
PP_ONE(pp_40, 39, 12);
PP_ONE(pp_41, 40, 20);
PP_ONE(pp_42, 41, 28);
PP_ONE(pp_43, 42, 40);
PP_ONE(pp_44, 43, 60);
PP_ONE(pp_46, 46, 70);
PP_ONE(pp_47, 47, 70);
PP_ONE(pp_48, 48, 12);
#undef PP_ONE
static const PPWORK_SUB_SUB pp_45[] = {{44, 20}, {45, 70}, {1, 0}, {0, 0}};
static const PPWORK_SUB_SUB pp_49[] = {{49, 60}, {50, 60}, {51, 60}, {52, 60}, {53, 60}, {0, 0}};
// Loops on its last two steps until replaced or stopped.
static const PPWORK_SUB_SUB pp_50[] = {{49, 30}, {50, 50}, {51, 70}, {52, 90}, {53, 120}, {-1, 3}};

#define R0(s) {0, 0, {0}, s}
#define R1(s) {1, 0, {0}, s}
const PULREQ pulreq[51] = {
    R0(pp_end), R0(pp_01), R1(pp_01), R0(pp_03),
    R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end),
    R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end),
    R1(pp_end), R1(pp_end), R1(pp_end), R1(pp_end),
    R0(pp_24), R0(pp_25), R0(pp_26), R0(pp_27), R0(pp_28), R0(pp_29), R0(pp_30), R0(pp_31),
    R0(pp_32), R0(pp_33), R0(pp_34), R0(pp_35), R0(pp_36), R0(pp_37), R0(pp_38), R0(pp_39),
    R0(pp_40), R0(pp_41), R0(pp_42), R0(pp_43), R0(pp_44), R0(pp_45), R0(pp_46), R0(pp_47),
    R0(pp_48), R0(pp_49), R1(pp_50),
};
#undef R0
#undef R1

const s8 dokidoki_ix_change_table[18] = {0, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0, 0};
const s16 pp_hit_shock[8] = {36, 37, 38, 38, 37, 38, 39, 39};
const s16 pp_guard_shock[8] = {28, 29, 30, 30, 29, 30, 31, 31};
const s16 pp_dm_shock[8] = {24, 25, 26, 26, 25, 26, 27, 27};
const u16 comm_quay_pulpul[11] = {40, 41, 41, 42, 42, 42, 43, 43, 43, 43, 44};
