// Round-management tables: straight-win bonuses, super-art finishes needed
// for the secret challenger, and the ball bonus's perfect points.
#include "Manage.h"

const u32 Comp_Bonus_Data[11] = {30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000, 110000, 120000, 130000};
const u8 BIC_SA_Data[2][4] = {{3, 5, 7, 9}, {1, 1, 1, 1}};
const u32 Ball_Perfect_PTS[2][5] = {{20000, 30000, 50000, 80000, 120000}, {10000, 20000, 40000, 80000, 160000}};
