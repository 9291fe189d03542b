// Damage states and knock-back flight.
#pragma once
#include "types.h"

// Motion class by predicted direction.
extern s16 dir32_guard_air[32];
// Juggle time by option and counter.
extern s16 sky_dm_zuru_table[4][16];
