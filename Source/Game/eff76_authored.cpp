// Out-of-view widths of effect 76's slots 69-85. Only the test of a shown
// object in its idle command reads them, and every used slot rests within
// 192 pixels of its layer, so one neutral width serves them all. And the
// rectangles of the two translucent boxes (slots 56 and 66), which no table
// states: each covers a screen's width and height from its place.
#include "eff76.h"

const s16 Width_Data_76_ext[17] = {64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};
const s16 Box_Data_76[2][4] = {{0, 384, 0, 224}, {0, 384, 0, 224}};
