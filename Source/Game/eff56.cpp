// Effect 56: one centre message, drawn from the score font with a colour
// cycle, then held in the plain colour until its class is killed.
#include "eff56.h"

#include "EFFECT.h"
#include "Manage.h"
#include "sc_sub.h"

u8 ci_col;
u8 ci_pointer;
u8 ci_timer;

const u8 eff56_cycle_normal[12][2] = {{22, 2}, {21, 2}, {20, 2}, {21, 2}, {22, 2}, {21, 2},
                                      {20, 2}, {21, 2}, {22, 2}, {21, 2}, {20, 2}, {20, 255}};
const u8 eff56_cycle_car[2][2] = {{20, 12}, {20, 255}};

// Fields: type the message kind, old_rno[0] the kill class, old_rno[1] 1 on
// the car bonus stage's cycle.

s32 effect_56_init(s16 type, s16 kill) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 56;
    w->type = (u8)type;
    w->old_rno[0] = (s16)(kill & 3);
    return 0;
}

static void eff56_draw(const WORK *w) {
    if (w->type <= 6)
        ci_set(w->type, ci_col);
    else
        nw_set((u8)(w->type - 7), ci_col);
}

static void eff56_next_step(WORK *w) {
    const u8(*cycle)[2] = w->old_rno[1] ? eff56_cycle_car : eff56_cycle_normal;
    u8 last = w->old_rno[1] ? 1 : 11;
    if (ci_pointer > last) ci_pointer = last;
    ci_col = cycle[ci_pointer][0];
    ci_timer = cycle[ci_pointer][1];
    ci_pointer++;
    if (ci_timer == 255) w->routine_no[0] = 2;
}

void effect_56_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        w->old_rno[1] = car_bonus_stage() ? 1 : 0;
        ci_col = w->old_rno[1] ? 20 : 21;
        ci_timer = w->old_rno[1] ? 12 : 2;
        ci_pointer = 0;
        /* fall through */
    case 1:
        eff56_draw(w);
        if (--ci_timer == 0) eff56_next_step(w);
        break;
    case 2:
        if (Message_Suicide[w->old_rno[0]]) {
            push_effect_work(w);
            return;
        }
        ci_col = 20;
        eff56_draw(w);
        break;
    default: push_effect_work(w); break;
    }
}
