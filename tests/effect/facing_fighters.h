// The two fighters most effect tests start from: an emptied effect pool and
// both fighters on, each targeting the other, everything else zero.
#pragma once
#include "PLCNT.h"

// effect_work_init, plw cleared, then side 0 and side 1 on (work 1, id =
// side) with each one's target the other.
void fighters_face_each_other(void);
