// Fighter 16's move table and its dispatch.
#include "plpat17.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"
#include "bg.h"
#include "Game.h"
#include "effi3.h"
#include "effl8.h"

// Attack routines of one fighter: a move table, a taunt, a leap to the wall behind the fighter and
// a move that starts an effect. The leap, Att_PL17_AT1, uses set_kabe_move_spd for its first
// speeds and, in phase 5, kabe_check to stop at the wall. Both measure from the current camera
// centre, so the wall moves with the camera. The phase lives in routine_no[3], and rl_save serves
// as the flag that the wall was reached.
const plpat_fn pl17_exatt_table[18] = {
    Att_STRUVENDA,
    Att_PL17_AT1,
    Att_VORLOBAST2,
    Att_PL17_AT2,
    Att_KUUCHUUSKORNWADE,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL17_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl17_extra_attack(PLW *wk) { run_extra_attack(wk, pl17_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl17_taunt_powerup(PLW *wk) {
    switch (wk->wu.cg_type) {
    case 10:
        wk->wu.cg_type = 0;
        wk->tk_dageki = tk_cap_add(wk->tk_dageki, 10, 10);
        tk_count(wk);
        break;
    case 20:
        wk->wu.cg_type = 0;
        wk->tk_dageki = tk_cap_add(wk->tk_dageki, 10, 20);
        break;
    case 30:
        wk->wu.cg_type = 0;
        wk->wu.routine_no[3] = 2;
        // Phase 2 is set before this test, so the taunt moves on even when three successes have
        // already been counted.
        if (wk->tk_success >= 3) break;
        wk->tk_success++;
        tk_recover_up(wk, 110);
        break;
    }
}

void Att_PL17_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl17_taunt_powerup, true, nullptr); }

// ---------------------------------------------------------------------------
// Own moves

static s16 &own_phase(PLW *wk) { return wk->wu.routine_no[3]; }

// The wall behind the fighter lies 142 pixels from the camera centre.
static s16 back_wall(const WORK *wk) {
    const s16 c = get_center_position();
    // With the centre at 512 the wall is at 370 when rl_flag is set and at 654 when it is clear.
    return (s16)(wk->rl_flag ? c - 142 : c + 142);
}

s32 set_kabe_move_spd(WORK *wk, s16 tm) {
    const s16 c = get_center_position();
    // The target lies 50 pixels beyond the wall, so the flight crosses the wall before its end.
    // With the centre at 512 and rl_flag set, it aims at 320 and the wall is at 370.
    const s16 x = (s16)(wk->rl_flag ? c - 192 : c + 192);
    cal_all_speed_data(wk, tm, x, (s16)(wk->xyz[1].disp.pos + 120), 2, 2);
    // The target is to the left when rl_flag is set and to the right when it is clear. Turning the
    // sign in the second case makes the speed mean backwards relative to the facing in both.
    if (!wk->rl_flag) {
        wk->mvxy.a[0].sp = -wk->mvxy.a[0].sp;
        wk->mvxy.d[0].sp = -wk->mvxy.d[0].sp;
    }
    wk->mvxy.kop[0] = 1;
    return 1;
}

s32 kabe_check(WORK *wk) {
    if (wk->xyz[1].disp.pos <= 84) return 0;
    const s16 wall = back_wall(wk);
    const s16 x = wk->xyz[0].disp.pos;
    // Being exactly on the wall counts as reaching it: with the wall at 370 and rl_flag set, 371
    // fails, while 370 and 360 pass and end at 370.
    if (wk->rl_flag ? x > wall : x < wall) return 0;
    wk->xyz[0].disp.pos = wall;
    return 1;
}

static void load_next_flat(PLW *wk) {
    load_next(wk);
    MVXY *m = &wk->wu.mvxy;
    m->a[1].sp = m->d[1].sp = 0;
    m->kop[1] = 0;
}

static void pl17_phase5(PLW *wk) {
    if (fly(wk, 2)) {
        if (take_type(wk, 21)) {
            reset_mvxy_data(&wk->wu);
            own_phase(wk) = 2;
        } else if (take_type(wk, 26)) {
            own_phase(wk) = 3;
        } else if (take_type(wk, 30)) {
            wk->wu.mvxy.d[1].sp = 0;
        }
    }
    // Second half of the wall contact, one call after kabe_check succeeded. Phase 2 replaces
    // whatever fly or the frame types chose above, and x is taken again from the wall because the
    // camera may have moved since.
    if (wk->rl_save) {
        wk->rl_save = 0;
        own_phase(wk) = 2;
        wk->wu.xyz[0].disp.pos = back_wall(&wk->wu);
    }
    // A phase changed earlier in this call, by landing, a frame type or the flag above, skips the
    // wall test.
    if (own_phase(wk) != 5 || !kabe_check(&wk->wu)) return;
    char_move_cmj4(&wk->wu);
    reset_mvxy_data(&wk->wu);
    wk->rl_save = 1;
}

void Att_PL17_AT1(PLW *wk) {
    // Kept for comparison, since the phase can change inside char_move as well as through the
    // frame types.
    const s16 before = own_phase(wk);
    switch (before) {
    case 0:
        wk->scr_pos_set_flag = 0;
        own_phase(wk) = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        reset_mvxy_data(&wk->wu);
        setup_mvxy_data(&wk->wu, (u16)wk->as->r_no);
        // Later load_next calls continue from data_ix, not from the row just set up.
        wk->wu.mvxy.index = (u16)wk->as->data_ix;
        // The height is set to the floor, except on the car in bonus game 20, where the fighter
        // keeps its height.
        if (!(Bonus_Game_Flag == 20 && wk->bs2_on_car)) wk->wu.xyz[1].cal = 0;
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        // Must follow both the facing, which selects the target side, and setup_mvxy_data, whose
        // speeds it replaces.
        set_kabe_move_spd(&wk->wu, 28);
        // A leftover value would make the first phase 5 call jump to the wall and enter phase 2.
        wk->rl_save = 0;
        break;
    case 1:
        char_move(&wk->wu);
        if (take_type(wk, 10)) {
            own_phase(wk) = 3;
            effect_I3_init(wk, 2);
        }
        // As in phase 2: a phase moved on by the frame type or by the stream
        // starts with one step of its speeds.
        if (own_phase(wk) != before) add_mvxy_speed(&wk->wu);
        break;
    case 2:
        char_move(&wk->wu);
        if (take_type(wk, 20)) {
            load_next(wk);
            own_phase(wk) = 3;
        } else if (take_type(wk, 30)) {
            load_next_flat(wk);
            own_phase(wk) = 4;
        }
        if (own_phase(wk) != before) add_mvxy_speed(&wk->wu);
        break;
    case 3:
        // When fly reports the end of the flight, the frame types are not looked at and the phase
        // it was given, 2, takes over.
        if (!fly(wk, 2)) break;
        if (take_type(wk, 20)) load_next(wk);
        else if (take_type(wk, 21)) {
            reset_mvxy_data(&wk->wu);
            own_phase(wk) = 2;
        } else if (take_type(wk, 25)) {
            own_phase(wk) = 5;
        }
        break;
    case 4:
        char_move(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        add_mvxy_speed(&wk->wu);
        if (take_type(wk, 20)) {
            load_next(wk);
            own_phase(wk) = 3;
        } else if (take_type(wk, 21)) {
            reset_mvxy_data(&wk->wu);
            own_phase(wk) = 2;
        } else if (take_type(wk, 30)) {
            load_next_flat(wk);
        }
        break;
    case 5: pl17_phase5(wk); break;
    }
}

void Att_PL17_AT2(PLW *wk) {
    switch (own_phase(wk)) {
    case 0: plpat_special_start(wk); break;
    case 1:
        char_move(&wk->wu);
        if (take_type(wk, 10)) effect_L8_init(wk);
        break;
    }
}
