// Combo records: the combo a fighter is receiving and the record from which
// combo damage is scaled.
#pragma once
#include "types.h"

typedef struct ComboType {
    s16 total;
    s16 new_dm;
    s16 req_f;
    s16 old_r;
    s16 kind_of[10][4][2];
} ComboType;
KS_SIZE(ComboType, 168);

// Per side: the combo the fighter is receiving (shown on the HUD) and the
// record from which combo damage is scaled.
extern ComboType combo_type[2];
extern ComboType remake_power[2];
