// Slow-motion finish: EXE_flag tells every part of the battle whether this
// frame runs the logic (0) or stands still.
#include "SLOWF.h"

#include "Game.h"
#include "PAUSE.h"

s16 EXE_flag;
s16 SLOW_timer;
s16 SLOW_flag;

void init_slow_flag(void) { EXE_flag = SLOW_flag = SLOW_timer = 0; }

void set_conclusion_slow(void) { SLOW_timer = 95; }

void set_EXE_flag(void) {
    if (Game_pause) {
        return;
    }
    if (SLOW_timer) {
        s16 t = --SLOW_timer;
        if (t == 0) {
            SLOW_flag = 0;
        } else if (t > 255) {
            SLOW_flag = 3;
        } else {
            SLOW_flag = slow_timer_to_flag[t / 8];
        }
    }
    EXE_flag = (s16)(Game_timer % (SLOW_flag + 1));
}
