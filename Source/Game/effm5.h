// Effects M5 and M6: the entrance car and its second part; the car reports
// through demo_car_flag and Appear_car_stop.
#pragma once
#include "EFFECT.h"

s32 effect_M5_init(WORK *oya);
s32 effect_M6_init(WORK *oya);
