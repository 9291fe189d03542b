// Constant tables of the fighters' field limits, guard rules and directions.
#include "PLS01.h"

const s16 satse[20] = {32, 32, 28, 24, 32, 36, 40, 24, 28, 28, 24, 28, 28, 32, 30, 28, 28, 24, 36, 24};
const s16 sel_hosei_tbl_ix[20] = {29, 45, 1, 5, 49, 13, 9, 21, 17, 25, 5, 1, 1, 29, 1, 33, 37, 41, 57, 53};
