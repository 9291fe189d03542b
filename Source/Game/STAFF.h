// Credits roll after an ending.
#pragma once
#include "types.h"

// One credits line: frames to the next line (-1 the same frame), the unused
// x, the line's screen height, its colour code and its text. A text starting
// with "?" also starts the music's fade, one starting with a grave accent
// plays a sound; neither mark is shown. A row without text ends the roll.
typedef struct StaffRow {
    s16 next;
    u16 x;
    u16 y;
    u16 atr;
    const char *name;
} StaffRow;
KS_SIZE(StaffRow, 16);

extern const StaffRow kse_staff[];
extern const s32 kse_staff_rows;

// The roll's step, next row, name timer, timer step and end flag.
extern s8 staff_r_no;
extern s16 name_ptr;
extern s16 name_timer;
extern s16 roll_rate_t2;
extern s32 staffroll_end;

// One frame of the roll; 0 while it runs, 1 from the frame it is over.
s32 staff_credits(u32 ignored);
// One line object of `t` frames centred on the credits layer.
void set_credit_string(s32 t, s32 x, s32 y, s32 a, const char *s);
