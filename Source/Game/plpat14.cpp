// Fighter 14's move table and its dispatch.
#include "plpat14.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

// Attack routines of one fighter: eighteen handlers in a table, a taunt whose hook raises two
// bonuses, and three moves built as phase machines. The table is entered by routine number, so
// routine 23 gives entry 7, Att_PL14_AT1. The moves keep their phase in routine_no[3] and must
// start at 0, where they set up animation and speed row. After that the animation drives them: its
// frame types load speed rows or change the phase.
const plpat_fn pl14_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_KUUCHUUSKORNWADE,
    Att_TEMBRAREPPA,
    Att_SLIDE_and_JUMP,
    Att_KUUCHUUSOLKARN,
    Att_PL14_AT1,
    Att_STRUVENDA,
    Att_PL14_AT2,
    Att_VORLOBAST,
    Att_PL14_AT3,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL14_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl14_extra_attack(PLW *wk) { run_extra_attack(wk, pl14_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl14_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type != 64) return;
    // Clearing the type keeps a later call on the same animation frame from granting the bonuses
    // again.
    wk->wu.cg_type = 0;
    wk->tk_dageki = tk_cap_add(wk->tk_dageki, 14, 14);
    wk->tk_kizetsu = tk_cap_add(wk->tk_kizetsu, 9, 9);
    tk_count(wk);
}

void Att_PL14_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl14_taunt_powerup, false, nullptr); }

// ---------------------------------------------------------------------------
// Own moves

static s16 &own_phase(PLW *wk) { return wk->wu.routine_no[3]; }

static void pl14_start_along(PLW *wk) {
    own_phase(wk) = 1;
    hoken_muriyari_chakuchi(wk);
    wk->wu.rl_flag = wk->wu.rl_waza;
    // Travel direction is kept apart from facing: phase 2 rewrites rl_flag on each call, while
    // move_along still gets the direction saved here.
    wk->rl_save = wk->wu.rl_waza;
    reset_mvxy_data(&wk->wu);
    // Only the row index is stored; the speeds stay reset until a type 20 frame calls load_next.
    wk->wu.mvxy.index = (u16)wk->as->r_no;
    set_char_move_init(&wk->wu, 5, wk->as->char_ix);
}

void Att_PL14_AT1(PLW *wk) {
    switch (own_phase(wk)) {
    case 0: pl14_start_along(wk); break;
    case 1:
        char_move(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        move_along(wk, wk->rl_save);
        if (take_type(wk, 20)) load_next(wk);
        else if (take_type(wk, 21)) reset_mvxy_data(&wk->wu);
        else if (take_type(wk, 10)) {
            own_phase(wk) = 2;
            load_next(wk);
        }
        break;
    case 2: {
        // Sampled before char_move and cal_mvxy_speed can change the speed, so a fighter that
        // began the call at rest is not taken as held when its position is unchanged.
        const bool moving = wk->wu.mvxy.a[0].sp != 0;
        char_move(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        move_along(wk, wk->rl_save);
        wk->wu.rl_flag = wk->wu.rl_waza;
        // Held against something: the frame ends at once.
        if (moving && wk->old_pos_data[0] == wk->old_pos_data[1]) char_move_z(&wk->wu);
        if (take_type(wk, 20)) {
            load_next(wk);
        } else if (take_type(wk, 21)) {
            reset_mvxy_data(&wk->wu);
            char_move_z(&wk->wu);
        }
        break;
    }
    }
}

void Att_PL14_AT2(PLW *wk) {
    switch (own_phase(wk)) {
    case 0:
        own_phase(wk) = 1;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        wk->wu.mvxy.index = (u16)wk->as->r_no;
        break;
    case 1:
        char_move(&wk->wu);
        if (take_type(wk, 20)) load_next(wk);
        else if (take_type(wk, 30)) add_next(wk);
        else if (take_type(wk, 10)) own_phase(wk) = 2;
        break;
    case 2:
        // Type 40 goes back to phase 1, which applies no speeds, so the fighter hangs until a type
        // 10 frame resumes the flight. Phase 3 is set by no line here: it is the landing phase
        // handed to fly.
        if (fly(wk, 3) && take_type(wk, 40)) own_phase(wk) = 1;
        break;
    case 3: char_move(&wk->wu); break;
    }
}

// Flying grab's catch box by opponent.
const s16 pl14_TOVRAS_dat[20] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 7, 6, 6, 4, 6, 14, 15, 16, 17, 18};

static void pl14_load_next_flat(PLW *wk) {
    load_next(wk);
    MVXY *m = &wk->wu.mvxy;
    // Without vertical speed and acceleration the loaded row moves the fighter only horizontally.
    m->a[1].sp = m->d[1].sp = 0;
    m->kop[1] = 0;
}

void Att_PL14_AT3(PLW *wk) {
    // Read on every call, so the target must be a player numbered 0 to 19 even in phases that use
    // no box. Opponent 10 gives box 7.
    const s16 box = pl14_TOVRAS_dat[((const PLW *)wk->wu.target_adrs)->player_number];
    switch (own_phase(wk)) {
    case 0: plpat_start_cursor(wk, wk->as->r_no); break;
    case 1:
        char_move(&wk->wu);
        if (take_type(wk, 20)) {
            load_next(wk);
            own_phase(wk) = 2;
        } else if (take_type(wk, 30)) {
            pl14_load_next_flat(wk);
            own_phase(wk) = 3;
        }
        // A phase moved on by a frame type or by the stream starts with one
        // step of its speeds.
        if (own_phase(wk) != 1) add_mvxy_speed(&wk->wu);
        break;
    case 2:
        // Tested before fly, so the call that enters phase 4 makes no flight step. Phase 4 only
        // animates and leaves the speeds for the return to phase 2.
        if (take_type_one_switch(wk)) {
            own_phase(wk) = 4;
        } else if (fly(wk, 1) && take_type(wk, 20)) {
            load_next(wk);
        }
        use_catch_box(wk, box);
        break;
    case 3:
        char_move(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        add_mvxy_speed(&wk->wu);
        if (take_type(wk, 20)) {
            load_next(wk);
            own_phase(wk) = 2;
        } else if (take_type(wk, 21)) {
            reset_mvxy_data(&wk->wu);
            own_phase(wk) = 1;
        } else if (take_type(wk, 30)) {
            pl14_load_next_flat(wk);
        }
        break;
    case 4:
        char_move(&wk->wu);
        if (take_type_one_switch(wk)) own_phase(wk) = 2;
        use_catch_box(wk, box);
        break;
    }
}
