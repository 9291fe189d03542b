// Authored sparks of the car (the console's rows are not held): start speeds
// by attack level and (side, random bit), in 1/256 pixel a frame, and the
// random additions to them.
#include "effk3.h"

const s16 numof_effK3[4] = {2, 4, 6, 6};
const s16 effK3_life_time[4] = {24, 20, 16, 12};

// Columns 0-1 start right of the car's front and fly right; 2-3 start left
// of it and fly left (the sparks move against their facing 0).
const s16 effK3_isp_table[4][4][2] = {
    {{-256, 512}, {-384, 640}, {256, 512}, {384, 640}},
    {{-320, 640}, {-448, 768}, {320, 640}, {448, 768}},
    {{-384, 768}, {-512, 896}, {384, 768}, {512, 896}},
    {{-448, 896}, {-576, 1024}, {448, 896}, {576, 1024}},
};
const s16 effK3_isp_x_hosei[4][8] = {
    {-48, -32, -16, 0, 0, 16, 32, 48}, {-64, -40, -20, 0, 0, 20, 40, 64},
    {-80, -48, -24, 0, 0, 24, 48, 80}, {-96, -64, -32, 0, 0, 32, 64, 96},
};
const s16 effK3_isp_y_hosei[4][8] = {
    {0, 16, 32, 48, 64, 80, 96, 112}, {0, 24, 48, 72, 96, 120, 144, 168},
    {0, 32, 64, 96, 128, 160, 192, 224}, {0, 40, 80, 120, 160, 200, 240, 280},
};
