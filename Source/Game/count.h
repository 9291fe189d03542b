// Round timer and the car-bonus counter.
#pragma once
#include "types.h"

// The count shown: h is the seconds left and l stays 0, so full is 0 exactly
// when the count has run out (the time-over test reads full).
typedef struct Round_Timer {
    union {
        s16 full;
        struct {
            s8 l;
            s8 h;
        };
    } size;
    u8 reserved_2[2];
    s32 step;
} Round_Timer;
KS_SIZE(Round_Timer, 8);
KS_OFFSET(Round_Timer, step, 4);

extern Round_Timer round_timer;

// Seconds left (0-99; 255 while an infinite round is set up).
extern u8 Counter_hi;
// Frames left in the current second, reloaded from hoji_counter (60).
extern u8 Counter_low;
extern u8 hoji_counter;
// Tens and units digit shown.
extern u8 math_counter_hi;
extern u8 math_counter_low;
// 1 in an infinite round.
extern u8 mugen_flag;
// 1 once the last thirty seconds started flashing.
extern u8 flash_r_num;
extern s8 flash_timer;
extern s8 flash_col;
// Palette of the digits.
extern u8 counter_color;
// Palettes of the flashing digits, and the frames (less one) each is held
// above ten seconds and from ten down.
extern const u8 flash_color_tbl[4];
extern const s8 flash_timer_tbl[2];

// Round start (type 0 also draws the timer).
void count_cont_init(u8 type);
// One battle frame: counting and drawing.
void count_cont_main(void);
void counter_control(void);
// Draws the timer with digit palette atr (the frame redraw passes counter_color).
void counter_write(u8 atr);
void counter_flash(s8 Flash_Num);

// The car-bonus counter: starts at 50, sets Time_Over at 0.
void bcount_cont_init(void);
void bcount_cont_main(void);
void bcounter_control(void);
void bcounter_write(void);
// Counts one down (kind 0) or empties it (any other kind); the new count.
s16 bcounter_down(u8 kind);
