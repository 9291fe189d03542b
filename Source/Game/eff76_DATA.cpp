// Tables of effect 76 that other result objects read too.
#include "eff76.h"

const u8 Victory_Color_Data[20] = {0, 53, 0, 0, 53, 49, 0, 51, 51, 53, 0, 53, 0, 0, 0, 51, 51, 0, 49, 0};
s16 Width_Data_76[26] = {80, 48, 192, 48, 48, 48, 48, 192, 192, 96, 96, 192, 112,
                         192, 80, 128, 80, 80, 256, 48, 32, 96, 160, 384, 208, 208};
