// Effect K3: sparks from the car.
#pragma once
#include "EFFECT.h"

// Sparks by attack level, their life, start speeds by attack level and
// (side, random bit), and the random additions to them.
extern const s16 numof_effK3[4];
extern const s16 effK3_life_time[4];
extern const s16 effK3_isp_table[4][4][2];
extern const s16 effK3_isp_x_hosei[4][8];
extern const s16 effK3_isp_y_hosei[4][8];

// The sparks of one hit on the part (its attack level).
void setup_effK3(WORK_Other *part);
// One spark; nothing calls it.
s32 effect_K3_init(WORK_Other *part);
