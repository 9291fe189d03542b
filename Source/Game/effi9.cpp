// Effect I9: records a projectile's display positions, newest first, in a
// buffer work of list 7 (never moved), for the after-images J0 to draw from.
#include "effi9.h"

#include <string.h>

#include "PAUSE.h"
#include "SLOWF.h"
#include "effj0.h"

// Creates two works: the recorder, which runs, and a list 7 work whose space holds the positions.
// The first pass of effect_I9_move fills the buffer and creates the after-images; later passes add
// the shot's newest position at the front. Recording ends when the shot's routine_no[0] or [1]
// passes 1, on dead_f, or when the life runs out. One idle pass follows, then both slots go back
// together.
s32 effect_I9_init(WORK_Other *shot, s16 total, s16 interval, s16 life) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    s16 bix = pull_effect_work(7);
    if (bix == -1) {
        // The recorder is useless without a buffer, so the slot already taken is handed back.
        push_effect_work(EFFECT_SLOT(ix));
        return -1;
    }
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    const WORK *s = &shot->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 189;
    w->my_family = s->my_family;
    w->cgromtype = s->cgromtype;
    w->my_col_mode = s->my_col_mode;
    w->my_col_code = s->my_col_code;
    w->extra_col = s->my_col_code;
    w->cg_number = s->cg_number;
    w->blink_timing = (u8)s->id;
    ewk->master_work_id = shot->master_work_id;
    ewk->master_id = shot->master_id;
    ewk->master_player = shot->master_player;
    ewk->my_master = &shot->wu;
    w->dmcal_d = total;
    w->dmcal_m = interval;
    w->dir_timer = life;
    w->target_adrs = EFFECT_SLOT(bix);
    w->target_adrs->be_flag = 1;
    return 0;
}

static const WORK *shot_of(WORK_Other *rec) { return rec->my_master; }

void init_image_buff(WORK_Other *rec) {
    s16(*b)[2] = image_buff_of(rec);
    // Fills the whole buffer so that an image whose delay reaches past the recorded passes finds
    // the shot's starting place.
    for (s32 i = 0; i < I9_BUFFER_ENTRIES; i++) {
        b[i][0] = shot_of(rec)->position_x;
        b[i][1] = shot_of(rec)->position_y;
    }
}

void push_image_buff(WORK_Other *rec) {
    s16(*b)[2] = image_buff_of(rec);
    memmove(&b[1], &b[0], (I9_BUFFER_ENTRIES - 1) * sizeof b[0]);
    b[0][0] = shot_of(rec)->position_x;
    b[0][1] = shot_of(rec)->position_y;
}

static void end_recorder(WORK_Other *rec) {
    rec->wu.disp_flag = 0;
    rec->wu.routine_no[0] = 2;
}

static s32 shot_frozen(const WORK *shot) { return EXE_flag || Game_pause || shot->hit_stop > 0; }

void effect_I9_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *shot = shot_of(ewk);
    switch (w->routine_no[0]) {
    case 0:
        w->routine_no[0] = 1;
        init_image_buff(ewk);
        push_image_buff(ewk);
        // Longest delay first: total 4 and interval 3 give delays 12, 9, 6 and 3.
        for (s16 i = w->dmcal_d; i > 0; i--) effect_J0_init(ewk, (WORK_Other *)ewk->my_master, (s16)(i * w->dmcal_m));
        return;
    case 1:
        push_image_buff(ewk);
        if (w->dead_f == 1) {
            end_recorder(ewk);
            return;
        }
        if (shot->routine_no[0] > 1 || shot->routine_no[1] > 1) {
            end_recorder(ewk);
            return;
        }
        if (!shot_frozen(shot) && --w->dir_timer < 1) end_recorder(ewk);
        return;
    case 2: w->routine_no[0] = 3; return;
    default:
        // Goes first because the pointer to the buffer is read from the recorder's own work.
        push_effect_work(w->target_adrs);
        push_effect_work(w);
        return;
    }
}
