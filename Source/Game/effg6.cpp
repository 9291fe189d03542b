// Effect G6: a trail that follows a fighter through a state, puffing G9
// while its conditions hold.
#include "effg6.h"

#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "eff03.h"
#include "effg9.h"

// Watches one fighter and spawns puffs at its position, while drawing nothing itself. The init
// snapshots the fighter's routine numbers and damage count, and setup loads the row of effg6_data
// for the kind on the first move. After that, each pass tests the end conditions, then the pauses,
// the life and the interval, and only then calls puff. Ending just sets state 2, and the slot is
// freed on the next pass.
s32 effect_G6_init(PLW *wk, s16 kind) {
    if (kind < 0 || kind >= effinit_data_rows[30]) return -1;
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 166;
    w->type = (u8)kind;
    w->rl_flag = wk->wu.rl_flag;
    w->cgromtype = 1;
    w->my_family = 2;
    w->my_col_mode = 0x4200;
    w->my_col_code = 0x2020;
    // conditions_hold compares these, and dm_vital below, with the fighter's live values to notice
    // that the state has changed or a hit has landed.
    for (s32 i = 0; i < 3; i++) w->old_rno[i] = wk->wu.routine_no[i];
    w->dm_vital = wk->wu.dm_count_up;
    eff_take_master(ewk, &wk->wu);
    w->blink_timing = wk->wu.blink_timing;
    return 0;
}

// Trail fields: flags in dir_step, frames left in dir_timer, offsets in
// next_x/next_y, the puffs' speeds in mvxy, the interval mask in vital_old,
// their display flag in vitality and their animation in direction.
static void setup(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const s16 *row = effg6_data[w->type];
    w->routine_no[0] = 1;
    w->dir_step = row[0];
    w->dir_timer = row[1];
    // Only the x offset is mirrored by facing; the speeds below are taken as they stand.
    w->next_x = w->rl_flag ? (s16)-row[2] : row[2];
    w->next_y = row[3];
    w->mvxy.a[0].sp = row[4] * 256;
    w->mvxy.a[1].sp = row[5] * 256;
    // One table word holds two values: 0x0107 would give interval mask 7 and display flag 1.
    w->vital_old = (s16)(row[6] & 0xFF);
    w->vitality = (s16)((row[6] >> 8) & 0xFF);
    w->direction = row[7];
}

// Each flag bit switches on one test, and a clear bit leaves that change ignored. The first failed
// test ends the trail.
static s32 conditions_hold(const WORK *w, const PLW *pl) {
    s16 f = w->dir_step;
    if ((f & 0x01) && pl->wu.xyz[1].disp.pos != w->old_pos[1]) return 0;
    if ((f & 0x02) && pl->wu.disp_flag == 0) return 0;
    if ((f & 0x04) && pl->wu.dm_count_up != w->dm_vital) return 0;
    if ((f & 0x08) && (pl->wu.routine_no[0] != w->old_rno[0] || pl->wu.routine_no[1] != w->old_rno[1] ||
                       pl->wu.routine_no[2] != w->old_rno[2]))
        return 0;
    return 1;
}

static void puff(WORK_Other *ewk, const PLW *pl) {
    WORK *w = &ewk->wu;
    // The fighter's bare position is kept for the stillness test; the offset goes only into xyz,
    // which must be set before effect_G9_init copies it.
    w->old_pos[0] = pl->wu.xyz[0].disp.pos;
    w->old_pos[1] = pl->wu.xyz[1].disp.pos;
    w->xyz[0].disp.pos = (s16)(pl->wu.xyz[0].disp.pos + w->next_x);
    w->xyz[1].disp.pos = (s16)(pl->wu.xyz[1].disp.pos + w->next_y);
    w->xyz[2].disp.pos = pl->wu.position_z;
    effect_G9_init(ewk);
}

void effect_G6_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const PLW *pl = (const PLW *)ewk->my_master;
    switch (w->routine_no[0]) {
    case 0: setup(ewk); [[fallthrough]];
    case 1: {
        // Tested ahead of the pauses, so a trail can end while the game is held.
        if (w->dead_f == 1 || !conditions_hold(w, pl)) {
            w->routine_no[0] = 2;
            return;
        }
        if (EXE_flag || Game_pause) return;
        if (w->dir_step & 0x10) {
            // A timer of 3 lets three passes through and ends the trail on the fourth. Passes
            // without a puff count too.
            if (w->dir_timer < 1) {
                w->routine_no[0] = 2;
                return;
            }
            w->dir_timer -= 1;
        }
        // A mask of 3 lets one timer value in four through, and 0 lets all through. blink_timing
        // shifts which one.
        if (((players_timer + w->blink_timing) & w->vital_old) != 0) return;
        s32 still = pl->wu.xyz[0].disp.pos == w->old_pos[0] && pl->wu.xyz[1].disp.pos == w->old_pos[1];
        if (w->dir_step & 0x20) {
            // With flag 0x20, standing still ends the trail, except in hit stop, when puffs go on.
            // Without the flag, a still fighter only suspends them.
            if (pl->wu.hit_stop == 0 && still) {
                w->routine_no[0] = 2;
                return;
            }
        } else if (still) {
            return;
        }
        puff(ewk, pl);
        return;
    }
    default: push_effect_work(w); return;
    }
}
