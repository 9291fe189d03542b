// Effect 76: the busts, name plates, win marks, boxes and score rows of the
// screens between fights, one object type with slot numbers 43-85 that the
// screens steer through the order arrays.
#pragma once
#include "EFFECT.h"

enum { EFF76_FIRST_SLOT = 43, EFF76_LAST_SLOT = 85 };
// Commands (Order values): idle, slide in, slide out (does nothing), appear,
// leave, shift left, idle without the view test, come to the front.
enum { EFF76_CMD_WAIT = 0, EFF76_CMD_SLIDE_IN = 1, EFF76_CMD_SLIDE_OUT = 2, EFF76_CMD_SUDDENLY = 3,
       EFF76_CMD_KILL = 4, EFF76_CMD_SHIFT = 5, EFF76_CMD_WAIT_BREAK_INTO = 6, EFF76_CMD_BEFORE = 7 };

// Fighters' victory colours, added to a slot's palette.
extern const u8 Victory_Color_Data[20];
// Out-of-view widths of slots 69-85 (Width_Data_76 in EFFECT.h holds 43-68).
extern const s16 Width_Data_76_ext[17];
// Rectangles {x, width, y, height} of the boxes of slots 56 and 66.
extern const s16 Box_Data_76[2][4];
// Each fighter's bust position {x, y} from its layer.
extern const s16 Bust_Pos_Data_76[20][2];
// {x, y, priority} of slots 43-68 from their layer; of the continue slots
// 59-63; of the score rows by perfect bonus and row.
extern const s16 Pos_Data_76[26][3];
extern const s16 Pos_Cont_Data_76[5][3];
extern const s16 Compute_Pos_Data_76[2][6][3];

// A slot object (hidden until its order shows it); -1 when the pool is full
// or the slot is not one of 43-85.
s32 effect_76_init(s16 dir_old);
void effect_76_move(WORK_Other *wk);
void xb_effect_76_draw(WORK_Other *wk);
// The winner's victory colour on the slot palette.
void Setup_Color_76(WORK *w);
