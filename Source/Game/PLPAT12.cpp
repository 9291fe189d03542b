// Fighter 12's move table and its dispatch.
#include "PLPAT12.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"
#include "effd7.h"

// Gives fighter 12's attack routines their handlers and implements two of them here, the taunt and
// the bonus stage move. Both step through routine_no[3]: start, wait for frame type 20, fly, then
// play out the landing. While flying, both watch cmwk[7], which the start phase zeroes and a
// non-zero value turns into a jump of the animation stream.
const plpat_fn pl12_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRAREPPA,
    Att_SLIDE_and_JUMP,
    Att_PLUNVAR,
    Att_STRUVENDA,
    Att_TEMBRADOL,
    Att_STRUVENDA,
    Att_KUUCHUUSOLKARN,
    Att_GYRMALD,
    Att_HOMING_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL12_TOKUSHUKOUDOU,
    Att_PL12_BONUS_STAGE,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl12_extra_attack(PLW *wk) { run_extra_attack(wk, pl12_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl12_taunt_start(PLW *wk) {
    wk->wu.routine_no[3] = 1;
    wk->wu.rl_flag = wk->wu.rl_waza;
    hoken_muriyari_chakuchi(wk);
    wk->tk_success++;
    // Zeroed before the ball is created, so that a value left by an earlier move cannot trigger
    // phase 2.
    wk->wu.cmwk[6] = wk->wu.cmwk[7] = 0;
    wk->wu.mvxy.index = (u16)wk->as->data_ix;
    s16 anim = (s16)(wk->as->char_ix + 1);
    // Without its form of its own the fighter throws no ball; with a ball
    // still out (or no room for one) the other animation plays.
    if (!wk->metamorphose && effect_D7_init(wk) >= 0) anim = wk->as->char_ix;
    set_char_move_init(&wk->wu, 5, anim);
}

void Att_PL12_TOKUSHUKOUDOU(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    switch (wk->wu.routine_no[3]) {
    case 0: pl12_taunt_start(wk); break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 20) break;
        wk->wu.cg_type = 0;
        load_next(wk);
        wk->wu.routine_no[3] = 2;
        break;
    case 2:
        // Works as a one-shot signal: zeroing it below gives one stream jump, one cursor step and
        // one gauge gain per signal.
        if (wk->wu.cmwk[7] != 0) {
            char_move_cmj4(&wk->wu);
            wk->wu.mvxy.index++;
            wk->wu.cmwk[7] = 0;
            add_sp_arts_gauge_tokushu(wk);
        }
        // The result is not used, so types 20 and 30 below also count on the landing frame.
        fly(wk, 3);
        if (wk->wu.cg_type == 20) {
            wk->wu.cg_type = 0;
            setup_mvxy_data(&wk->wu, wk->wu.mvxy.index);
        } else if (wk->wu.cg_type == 30) {
            wk->wu.cg_type = 0;
            wk->tk_kizetsu = tk_cap_add(wk->tk_kizetsu, 4, 12);
        }
        break;
    case 3:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 64) tk_count(wk);
        break;
    }
}

// ---------------------------------------------------------------------------
// Own moves

static s16 &own_phase(PLW *wk) { return wk->wu.routine_no[3]; }

// Starts from the animation already in char_index, not from the action's char_ix, and loads no
// motion row itself, so the flight uses the motion data as it stands.
void Att_PL12_BONUS_STAGE(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    switch (own_phase(wk)) {
    case 0:
        wk->wu.cmwk[6] = wk->wu.cmwk[7] = 0;
        own_phase(wk) = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        set_char_move_init(&wk->wu, 5, wk->wu.char_index);
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 20) own_phase(wk) = 2;
        break;
    case 2:
        if (wk->wu.cmwk[7] != 0) {
            char_move_cmj4(&wk->wu);
            wk->wu.cmwk[7] = 0;
        }
        fly(wk, 3);
        break;
    case 3: char_move(&wk->wu); break;
    }
}
