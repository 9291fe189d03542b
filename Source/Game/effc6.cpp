// Effect C6: the second part of the vehicle of C5.
#include "effc5.h"

#include "effm5.h"

s32 effect_C6_init(WORK *oya) { return entrance_part_make(oya, 126, 10); }
void effect_C6_move(WORK_Other *ewk) { entrance_part_move(ewk); }
