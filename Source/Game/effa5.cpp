// Effect A5: the select timer. It counts Select_Timer down in BCD, one unit
// every Unit_Of_Timer frames, and reports Time_Over 30 frames after it ran
// out; Time_Stop 2 sets it back to its first state (the step of that frame
// still runs).
#include "effa5.h"

#include "Game.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "eff57.h"
#include "sel_pl.h"

s32 effect_A5_init(void) {
    WORK_Other *ew = sel_obj_new(105, 0, 0, 1, 8336, 0, 0);
    if (ew == nullptr) return -1;
    return 0;
}

// One unit of the count; 1 when the timer has just run out.
static s32 effa5_count(WORK *w) {
    if (--Unit_Of_Timer != 0) return 0;
    Unit_Of_Timer = 50;
    bcdext = 0;
    Select_Timer = (s8)sbcd(1, (u8)Select_Timer);
    if (Select_Timer != 0) return 0;
    w->dir_timer = 30;
    return 1;
}

// 1 while the timer sleeps: in the trainings and while a challenger breaks in.
static s32 Check_Sleep_A5(void) { return Present_Mode == 4 || Present_Mode == 5 || Break_Into; }

void effect_A5_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (Check_Sleep_A5()) return;
    switch (w->routine_no[0]) {
    case 0:
        if (Time_Stop == 0) w->routine_no[0] = 1;
        break;
    case 1:
        if (Time_Stop == 2) w->routine_no[0] = 0;
        if (effa5_count(w)) w->routine_no[0]++;
        break;
    case 2:
        // A stop sends the timer back to its first state, but this frame's
        // step still runs: the grace's last frame still reports the time
        // over (and the state then steps from 0 to 1).
        if (Time_Stop == 2) w->routine_no[0] = 0;
        if (Select_Timer != 0) {
            w->routine_no[0] = 1;
            Unit_Of_Timer = 50;
            break;
        }
        if (--w->dir_timer == 0) {
            Time_Over = 1;
            w->routine_no[0]++;
        }
        break;
    default:
        if (Time_Stop == 2) w->routine_no[0] = 0;
        Time_Over = 1;
        if (Select_Timer != 0) {
            w->routine_no[0] = 1;
            Unit_Of_Timer = 50;
        }
        break;
    }
}
