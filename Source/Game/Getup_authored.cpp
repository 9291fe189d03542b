// The CPU's choices on the floor and in the air, generated at compile time:
// the get-up choice (a plain wake-up, a reversal or a wake-up guard), the
// reversal commands, the super art used as a reversal and the air recovery.
#include "CPU.h"

namespace {

// Level 0's get-up row; at level k the last k of its plain wake-ups become
// wake-up guards.
constexpr u8 kGetUp0[32] = {0, 0, 5, 5, 5, 0, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                            5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4};

struct get_up_table {
    u8 v[20][4][32];
};
constexpr get_up_table make_get_up(void) {
    get_up_table t{};
    for (int f = 0; f < 20; f++) {
        for (int lv = 0; lv < 4; lv++) {
            int guards = lv;
            for (int c = 31; c >= 0; c--) {
                u8 v = kGetUp0[c];
                if (v == 0 && guards > 0) {
                    v = 5;
                    guards--;
                }
                t.v[f][lv][c] = v;
            }
        }
    }
    return t;
}
constexpr get_up_table kGetUp = make_get_up();

// Reversal pairs (command, power): the fighter's first special move that the
// CPU can enter on waking, with the light button, but fighter 2's stronger
// set at levels 2 and 3; at level 3 the last pair of the fighters with a
// reversal super art names none (255), which takes that super art when the
// gauge is ready and the special move otherwise. The CPU enters a reversal
// through the charge and lever steps of a command only, so fighter 6, whose
// first special is a rotation, reverses with its second.
struct tech_table {
    u16 v[20][4][8];
};
constexpr bool has_reversal_art(int f) { return f != 0 && f != 2 && f != 6 && f < 14; }
constexpr u16 reversal_special(int f) { return f == 6 ? 29 : 28; }
constexpr tech_table make_tech(void) {
    constexpr u16 strong[8] = {28, 11, 28, 11, 30, 11, 28, 8};
    tech_table t{};
    for (int f = 0; f < 20; f++) {
        for (int lv = 0; lv < 4; lv++) {
            for (int i = 0; i < 8; i++) {
                t.v[f][lv][i] = (f == 2 && lv >= 2) ? strong[i] : (i % 2 == 0 ? reversal_special(f) : 8);
            }
        }
        if (has_reversal_art(f)) t.v[f][3][6] = 255;
    }
    return t;
}
constexpr tech_table kTech = make_tech();

// Air recovery: each level's counts of actions 0, 1 and 2, in ascending order.
constexpr int kFloatCounts[4][3] = {{16, 0, 0}, {10, 5, 1}, {9, 5, 2}, {5, 8, 3}};
struct float_table {
    s8 v[4][16];
};
constexpr float_table make_float(void) {
    float_table t{};
    for (int lv = 0; lv < 4; lv++) {
        int c = 0;
        for (int a = 0; a < 3; a++) {
            for (int i = 0; i < kFloatCounts[lv][a]; i++) t.v[lv][c++] = (s8)a;
        }
    }
    return t;
}
constexpr float_table kFloat = make_float();

} // namespace

const u8 (&Get_Up_Data)[20][4][32] = kGetUp.v;
const u16 (&Get_Up_Action_Tech_Data)[20][4][8] = kTech.v;
const s8 (&Float_Attack_Data)[4][16] = kFloat.v;

// The super-art commands 20 to 22 (fighter 7's arts II and III are its
// commands 21 and 20); none (255) for the arts the CPU cannot perform on
// waking: fighter 1's art I, a rotation, and fighter 7's art I, which it has
// only in the air; 0 for the fighters whose reversal is not a super art.
const s16 Arts_Super_Name_Data[20][3] = {
    {0, 0, 0},     {255, 21, 22}, {20, 21, 22}, {20, 21, 22}, {20, 21, 22}, {20, 21, 22}, {0, 0, 0},
    {255, 21, 20}, {20, 21, 22},  {20, 21, 22}, {20, 21, 22}, {20, 21, 22}, {20, 21, 22}, {20, 21, 22},
    {0, 0, 0},     {0, 0, 0},     {0, 0, 0},    {0, 0, 0},    {0, 0, 0},    {0, 0, 0},
};
