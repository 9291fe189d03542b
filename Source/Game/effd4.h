// Effect D4: a suction that pulls the opponent toward its fighter (or pushes
// it and its shots away) while the fighter's attack lasts; G3 are its two
// wind sprites.
#pragma once
#include "EFFECT.h"

// Refused (0, nothing made) during a bonus game and for a row past the
// table.
s32 effect_D4_init(PLW *wk, s16 row);

// Pull strength index by vertical bucket (0 when the opponent is not above
// the fighter, else height difference / 16) and horizontal bucket
// (distance / 16), generated from their rules.
extern const s8 (&swallow_areas_x)[12][32];
extern const s8 (&swallow_areas_y)[12][32];
// 16.16 pull of each strength index: half a pixel a step.
extern const s32 swallow_speeds[16];
