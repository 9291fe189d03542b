// The action-select rows whose values are fixed: fighter 2's standing
// normals, the throw rows and the taunt's routine number. Every other row is
// authored by one rule in asstbl_authored.cpp.
#pragma once
#include "Source/Game/PLS03.h"

// Fighter 2's standing condition pairs and variants, by button.
inline constexpr u16 asstbl_f2_stand_cond[6][2] = {{0, 32}, {0x4004, 48}, {0x8004, 52}, {0, 48}, {0, 52}, {0, 0}};
inline constexpr AS asstbl_f2_stand_rows[3][3] = {
    {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}},
    {{0, 3, 0}, {0, 4, 0}, {2, 5, 21}},
    {{0, 6, 0}, {0, 7, 0}, {4, 8, 0}},
};
// Ground and air throws by lever (neutral, forward, back).
inline constexpr AS asstbl_ground_throw[3] = {{14, 144, 0}, {14, 145, 0}, {14, 146, 0}};
inline constexpr AS asstbl_air_throw[3] = {{15, 150, 0}, {15, 151, 0}, {15, 152, 0}};
// Every taunt row starts attack routine 30.
inline constexpr s16 asstbl_taunt_r_no = 30;
