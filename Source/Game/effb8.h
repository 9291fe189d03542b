// The winner quote.
#pragma once
#include "types.h"

// The winner quote's memory of its last picks.
extern s16 old_mes_no2;
extern s16 old_mes_no3;
extern s16 old_mes_no_pl;
extern s16 mes_already;
