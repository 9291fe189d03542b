// Stage textures, layer drawing and the camera.
#pragma once
#include "types.h"
#include "CALDIR.h"

// Ending chip replacement set.
extern u8 nosekae;
// Ending rewrite groups and their frames.
extern u8 g_kakikae[2];
extern u8 g_number[2];
extern u8 c_kakikae;
extern u8 c_number;
// A second scroll position.
extern XY gxy[2];
// Chase motion.
extern MVXY bg_mvxy;
// Chase target point.
extern s16 chase_x;
extern s16 chase_y;
// Camera scale.
extern f32 scr_sc;
// Zoom counter, 64 at rest.
extern u16 zoom_add;
