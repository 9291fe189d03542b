// Score-screen drawing.
#pragma once
#include <stdint.h>
#include "types.h"

// The colour of the button pictures (start-up passes 0xffffff).
void xb_SetScreenShotColor(uint32_t colour);

// Fade step counter.
extern u8 FadeLimit;
// Corners of the whole picture.
extern s16 Fade_Pos_tbl[8];
// The table fades by Fade_Number: {kind, step, priority}.
extern s16 fade_data_tbl[10][3];
// Button-picture cells.
extern u8 scrnAddTex1UV[9][4];
