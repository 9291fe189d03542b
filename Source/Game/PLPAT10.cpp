// Fighter 10's move table and its dispatch.
#include "PLPAT10.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

const plpat_fn pl10_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TORVANDEL,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST,
    Att_SLIDE_and_JUMP,
    Att_TORVANDEL,
    Att_VORLOBAST,
    Att_PL10_MACH_SLIDE2,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL10_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl10_extra_attack(PLW *wk) { run_extra_attack(wk, pl10_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl10_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type == 20) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = (s16)(wk->tk_dageki + 10);
        wk->tk_nage = (s16)(wk->tk_nage + 2);
    }
    wk->tk_dageki = tk_cap(wk->tk_dageki, 10);
    wk->tk_nage = tk_cap(wk->tk_nage, 2);
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL10_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl10_taunt_powerup, false, nullptr); }

// ---------------------------------------------------------------------------
// Own moves

static s16 &own_phase(PLW *wk) { return wk->wu.routine_no[3]; }

// The slide's next row without its vertical part.
static void load_next_flat(PLW *wk) {
    load_next(wk);
    MVXY *m = &wk->wu.mvxy;
    m->a[1].sp = m->d[1].sp = 0;
    m->kop[1] = 0;
}

void Att_PL10_MACH_SLIDE2(PLW *wk) {
    switch (own_phase(wk)) {
    case 0:
        own_phase(wk) = 1;
        hoken_muriyari_chakuchi(wk);
        wk->wu.rl_flag = wk->wu.rl_waza;
        wk->rl_save = wk->wu.rl_waza;
        reset_mvxy_data(&wk->wu);
        wk->wu.mvxy.index = (u16)wk->as->r_no;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 30) {
            load_next_flat(wk);
            own_phase(wk) = 3;
        }
        // A phase moved on by the frame type or by the stream starts with
        // one step of its speeds.
        if (own_phase(wk) != 1) add_mvxy_speed(&wk->wu);
        break;
    case 3:
        char_move(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        move_along(wk, wk->rl_save);
        // Only against the field edge does the slide end its frame early.
        if (!wk->micchaku_flag) break;
        char_move_z(&wk->wu);
        if (wk->wu.cg_type == 21) {
            reset_mvxy_data(&wk->wu);
            own_phase(wk) = 1;
        } else if (wk->wu.cg_type == 30) {
            load_next_flat(wk);
        }
        break;
    }
}
