// Out-of-view widths of effect 76's slots 69-85. Only the test of a shown
// object in its idle command reads them, and every used slot rests within
// 192 pixels of its layer, so one neutral width serves them all.
#include "eff76.h"

const s16 Width_Data_76_ext[17] = {64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};
