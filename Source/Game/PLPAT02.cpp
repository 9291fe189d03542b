// Fighter 2's move table and its dispatch.
#include "PLPAT02.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

const plpat_fn pl02_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_VORLOBAST,
    Att_SHINTEMBRADOL,
    Att_KARROWVORLOBAST,
    Att_KUUCHUUSOLKARN,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL02_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl02_extra_attack(PLW *wk) { run_extra_attack(wk, pl02_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl02_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type != 64) return;
    wk->wu.cg_type = 0;
    wk->wu.routine_no[3] = 2;
    // Only the first three taunts of the fight speed up the stun recovery.
    if (wk->tk_success >= 3) return;
    wk->tk_success++;
    tk_recover_up(wk, 110);
    tk_count(wk);
}

void Att_PL02_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl02_taunt_powerup, true, nullptr); }

// ---------------------------------------------------------------------------
// Own moves

static s16 &own_phase(PLW *wk) { return wk->wu.routine_no[3]; }

// Extra animation steps of the charge by half the rapid-input count.
const s16 lgix_table[8] = {0, 1, 2, 3, 3, 4, 4, 5};

void Att_KARROWVORLOBAST(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    switch (own_phase(wk)) {
    case 0: plpat_special_start(wk); break;
    case 1: {
        char_move(&wk->wu);
        if (wk->wu.now_koc != 8 || wk->wu.char_index != 13) break;
        // Rapid input shortens the charge.
        const s16 lgp = wk->cp->lgp;
        const s16 n = lgp > 13 ? 5 : lgix_table[(lgp < 0 ? 0 : lgp) / 2];
        for (s16 i = 0; i < n; i++) char_move(&wk->wu);
        break;
    }
    }
}
