// Writable stand-ins of the generated selection, timing and guard tables.
#pragma once
#include <string.h>

#include "CPU.h"

extern u8 tt_active[4][20][8][32];
extern u8 tt_sa[4][4][4][32];
extern u8 tt_passive[3][20][32][4][16];
extern u8 tt_passive_d[20][16][4][16];
extern s8 tt_reflection[20][20][32];
extern s8 tt_combo[20][20][32];
extern s8 tt_guard[20][11][16];

// Zeroes every table; the reaction tables read 255 (no reaction).
void tt_clear(void);
