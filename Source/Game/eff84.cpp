// Effect 84: the centre-message controller. It waits for a request of the
// round management, puts the message up (pausing the fight for the KO
// messages), and after the request's delay kills it and reports back.
#include "eff84.h"

#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff56.h"

// Kill flags of the centre messages, by class.
s8 Message_Suicide[4];

// Delays by request number 1..4.
const s16 eff84_delay_tbl[4] = {90, 50, 50, 50};

s32 effect_84_init(void) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 84;
    return 0;
}

s32 car_bonus_stage(void) { return Bonus_Game_Flag == 20 && bg_w.stage == 20; }

static void eff84_show(WORK *w) {
    switch (message_index) {
    case 0:
    case 1:
        effect_56_init(message_index, 0);
        Game_pause = 1;
        break;
    case 2:
        Game_pause = 1;
        effect_56_init(2, 0);
        if (car_bonus_stage()) w->old_rno[0] = 90;
        break;
    case 3: effect_56_init(3, 3); break;
    default: effect_56_init(4, 2); break;
    }
}

void effect_84_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (Suicide[0]) {
        push_effect_work(w);
        return;
    }
    switch (w->routine_no[0]) {
    case 0:
        if (request_message == 0) return;
        w->routine_no[0] = 1;
        w->routine_no[1] = 0;
        // A request outside 1..4 takes the shortest delay.
        w->old_rno[0] = request_message >= 1 && request_message <= 4 ? eff84_delay_tbl[request_message - 1] : 50;
        break;
    case 1:
        if (w->routine_no[1] == 0) {
            w->routine_no[1] = 1;
            eff84_show(w);
            return;
        }
        if (--w->old_rno[0] > 0) return;
        Message_Suicide[message_index == 3 ? 3 : message_index >= 4 ? 2 : 0] = 1;
        dead_voice_request();
        request_message = 0;
        w->routine_no[0] = 0;
        Game_pause = 0;
        break;
    default: push_effect_work(w); break;
    }
}
