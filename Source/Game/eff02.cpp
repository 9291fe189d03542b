// Effect 02: the mark at the point of impact of a hit, a guard or a parry;
// also the shared steps of the damage mark A7.
#include "eff02.h"

#include <stdio.h>

#include "CHARSET.h"
#include "DEMO.h"
#include "Game.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "PulPul.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "bg.h"
#include "host/ks_sections.h"
#include "se.h"

// A kind the tables cannot show was logged once already (host-only memory).
KS_PORT_BSS static u8 s_bad_kind_logged;

// Tells whether a kind can index hmdt. hit_mark_setup uses kohm as an index with no test, so
// effect_02_init asks here before it takes a work from the pool.
s32 hit_mark_kind_ok(s32 kind) {
    if (kind >= 0 && kind < HMDT_ROWS) return 1;
    if (!s_bad_kind_logged) {
        // Set before logging, so a bad kind repeated on every hit prints only one line per run.
        s_bad_kind_logged = 1;
        fprintf(stderr, "game: hit mark kind %d is past the mark table\n", (int)kind);
    }
    return 0;
}

static WORK_Other *mark_work(s16 ix, s16 id) {
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    ewk->wu.be_flag = 1;
    ewk->wu.work_id = 64;
    ewk->wu.id = id;
    ewk->wu.my_col_mode = 0x4200;
    ewk->wu.my_family = 2;
    ewk->wu.cgromtype = 1;
    return ewk;
}

// Creates a mark and stores what its first pass will need. A return of 0 doesn't prove that a mark
// exists, because the demo case returns 0 without making one; -1 means a bad kind or a full pool.
s32 effect_02_init(WORK *wk, s8 dmgp, s8 mark, s8 dmrl) {
    if (Combo_Demo_Flag & 0x80) return 0;
    if (!hit_mark_kind_ok(wk->att.hit_mark)) return -1;
    s16 ix = pull_effect_work(2);
    if (ix == -1) return -1;
    WORK_Other *ewk = mark_work(ix, 2);
    WORK *w = &ewk->wu;
    w->kohm = wk->att.hit_mark;
    w->direction = wk->dir_atthit;
    // The damage fields are used as carriers: hit_mark_setup reads dm_vital and vital_old to
    // choose the row of a guarded hit.
    w->dm_vital = wk->kezuri_pow;
    w->vital_new = dmgp;
    w->vital_old = mark;
    w->dm_rl = dmrl;
    s16 x = wk->xyz[0].disp.pos, y = wk->xyz[1].disp.pos;
    w->position_x = x;
    w->position_y = y;
    w->xyz[0].disp.pos = x;
    w->xyz[1].disp.pos = y;
    w->xyz[2].disp.pos = 26;
    // Kept as an offset from wk, which hit_mark_setup adds back unless the row has its own
    // placement. With wk at 100 and the impact at 130, 30 is stored and the mark lands on 130
    // again.
    w->old_pos[0] = (s16)(wk->hit_mark_x - x);
    w->old_pos[1] = (s16)(wk->hit_mark_y - y);
    // Work id 1 is a fighter, which is what makes the PLW cast below valid.
    if (wk->work_id == 1) {
        ewk->my_master = wk;
        ewk->master_id = wk->id;
        ewk->master_work_id = 1;
        w->target_adrs = wk->target_adrs;
        w->my_col_code = wk->my_col_code;
        ewk->master_player = ((PLW *)wk)->player_number;
        w->dir_timer = ewk->master_player;
        // Tells hit_mark_setup that my_master is a fighter, so that it may read muriyari_ugoku
        // through a PLW cast.
        w->weight_level = 1;
    } else {
        WORK_Other *eff = (WORK_Other *)wk;
        // An effect without a master stands in as its own owner, so the target and colour can
        // still be read. The mark's my_master stays null in that case.
        WORK *owner = eff->my_master != nullptr ? eff->my_master : wk;
        ewk->my_master = eff->my_master;
        ewk->master_id = eff->master_id;
        ewk->master_work_id = eff->master_work_id;
        w->target_adrs = owner->target_adrs;
        w->my_col_code = owner->my_col_code;
        ewk->master_player = eff->master_player;
    }
    w->blink_timing = (u8)ewk->master_id;
    return 0;
}

// The fighter being hit: its number, or the mark's owner number when an
// effect was hit.
static s16 struck_number(WORK_Other *ewk) {
    // The work id is tested before the cast, since a target may be an effect with no
    // player_number.
    WORK *t = ewk->wu.target_adrs;
    if (t != nullptr && t->work_id == 1) return ((PLW *)t)->player_number;
    return ewk->master_player;
}

static void start_quake(s16 strength) {
    bg_w.quake_y_index = strength;
    pp_screen_quake(strength);
}

// A mark's sound goes through the code's own handler, which gives it the
// owner's side, the car stage's voices and the knocked-out target's variant.
static void mark_sound(WORK *w, u16 se) { sound_effect_request[se & 0x3FF](w, se); }

// The common first pass of 02 (is_a7 0) and A7.
void hit_mark_setup(WORK_Other *ewk, s32 is_a7) {
    WORK *w = &ewk->wu;
    w->routine_no[0] = 1;
    w->char_table[0] = _ef01_char_table;
    const HMDT *row = &hmdt[w->kohm];
    // A mark of 2 swaps to the row's kezu kind when dm_vital is nonzero, or else to its deff kind.
    // The row is then fetched again, because the sound, colour and animation below must come from
    // the new kind.
    if (!is_a7 && w->vital_old == 2) {
        w->kohm = w->dm_vital != 0 ? row->kezu : row->deff;
        row = &hmdt[w->kohm];
    }
    // Fighter 13 answers the two guard sounds with its own, on sound-only
    // marks too.
    u16 se = row->se;
    if (!is_a7 && struck_number(ewk) == 13 && (se == 266 || se == 267)) se = 280;
    // A row without an animation only sounds and shakes. The quake starts at once, as no later
    // pass will count its delay, and the work goes back to the pool, so nothing may touch it after
    // this.
    if (row->hits == 0) {
        if (se != 0) mark_sound(w, se);
        Last_Called_SE = se;
        if (row->quake != 0) start_quake(gqdt[row->quake][1]);
        push_effect_work(w);
        return;
    }
    w->disp_flag = (row->status & 0x08) ? 2 : 1;
    // Replaces the number stored at creation with that of the struck fighter; it picks the explem2
    // column below.
    if (row->status & 0x40) w->dir_timer = struck_number(ewk);
    if (row->col != 0) {
        w->my_col_code = hcct[row->col];
    } else if ((row->status & 0x80) && w->target_adrs != nullptr) {
        w->my_col_code = (s16)(w->target_adrs->my_col_code + (is_a7 ? 1 : 0));
    }
    if (se != 0) mark_sound(w, se);
    Last_Called_SE = se;
    // Must be settled before the placement below, which mirrors the horizontal offset by rl_flag.
    if (row->status & 0x04) w->rl_flag = w->dm_rl;
    s16 x = w->xyz[0].disp.pos, y = w->xyz[1].disp.pos;
    const EXPLEM *e = nullptr;
    if (row->status & 0x10) {
        e = (row->status & 0x20) ? &explem2[row->emhix][w->dir_timer] : &explem[row->myhix];
        // With x at 200 and hx at 12, the mark goes to 212, or to 188 when rl_flag is set.
        x = (s16)(x + (w->rl_flag ? -e->hx : e->hx));
        y = (s16)(y + e->hy);
    } else if (!is_a7) {
        x = (s16)(x + w->old_pos[0]);
        y = (s16)(y + w->old_pos[1]);
    }
    if (!is_a7 && w->weight_level && ewk->my_master != nullptr) x = (s16)(x + ((PLW *)ewk->my_master)->muriyari_ugoku);
    if (row->status & 0x02) {
        x = (s16)(x + random_16() - 7);
        // Scatters the height by -3 to 4, so repeated hits don't stack on one spot.
        y = (s16)(y + (random_16() & 7) - 3);
    }
    w->position_x = x;
    w->position_y = y;
    w->position_z = w->xyz[2].disp.pos;
    // From here these two fields hold the quake's delay in frames and its strength, which
    // hit_mark_run uses up.
    w->scr_mv_x = gqdt[row->quake][0];
    w->scr_mv_y = gqdt[row->quake][1];
    s16 anim;
    if (e != nullptr) {
        anim = e->chix;
    } else {
        anim = row->hits;
        if (row->dir) {
            // A direction outside 0 to 15 takes entry 0 in place of reading past the table.
            s16 d = hit_mark_dir_table[(w->direction >= 0 && w->direction < 16) ? w->direction : 0];
            // The sign of an entry means mirrored and its size is the step from the base
            // animation. With hits 20, an entry of -3 sets rl_flag and plays animation 23.
            if (d < 0) {
                w->rl_flag = 1;
                d = (s16)-d;
            }
            anim = (s16)(anim + d);
        }
        w->dir_old = anim;
    }
    set_char_move_init(w, 0, anim);
    if (w->char_index == 75) {
        w->my_mr_flag = 1;
        w->my_mr.size.x = 127;
        w->my_mr.size.y = 63;
        if (ewk->master_id == 1) w->my_col_code += 16;
    }
    if (!Pause_Hit_Marks) sort_push_request8(w);
}

static void hide_to(WORK *w, s16 state) {
    w->disp_flag = 0;
    w->routine_no[0] = state;
}

// Later passes of 02 and A7.
void hit_mark_run(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // An ended mark is hidden in state 1, passes through state 2, and is returned to the pool on
    // the call after that.
    switch (w->routine_no[0]) {
    case 1:
        if (w->dead_f == 1 || Suicide[6]) {
            hide_to(w, 2);
            return;
        }
        // Tested after the end conditions, so a mark can still be removed while marks are paused,
        // though it neither moves nor draws.
        if (Pause_Hit_Marks) return;
        // With the game stopped, the animation and quake delay stand still, but the mark is still
        // drawn.
        if (!EXE_flag && !Game_pause) {
            char_move(w);
            if (w->cg_type == 255) {
                hide_to(w, 2);
                return;
            }
            // A delay of 3 starts the quake on the third running frame, and a delay of 0 starts
            // none. An animation that ends earlier returns above and drops the quake.
            if (w->scr_mv_x > 0 && --w->scr_mv_x == 0) start_quake(w->scr_mv_y);
        }
        sort_push_request8(w);
        return;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
}

void effect_02_move(WORK_Other *ewk) {
    // hit_mark_setup sets the state to 1, so the setup runs once, and each later call goes to
    // hit_mark_run.
    if (ewk->wu.routine_no[0] == 0) {
        hit_mark_setup(ewk, 0);
        return;
    }
    hit_mark_run(ewk);
}
