// Fighter 1's move table and its dispatch.
#include "PLPAT01.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"
#include "bg.h"
#include "Game.h"
#include "effi3.h"

// Picks attack routines 16 to 33 for this fighter and adds two of its own, a taunt that builds two
// counters in steps and a running grab fitted to the opponent. The grab runs in phase 1, leaves
// the ground on a type 20 frame, flies in phase 2 and finishes its animation in phase 3 after
// landing.
const plpat_fn pl01_exatt_table[18] = {
    Att_STRUVENDA,
    Att_TEMBRADOL,
    Att_VORLOBAST,
    Att_VORLOBAST2,
    Att_STRUVENDA,
    Att_GYRMALD2,
    Att_GYRMALD,
    Att_NM_OKIAGARI,
    Att_PL01_DDT,
    Att_HOMING_JUMP,
    Att_SLIDE_and_JUMP,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL01_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl01_extra_attack(PLW *wk) { run_extra_attack(wk, pl01_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl01_taunt_powerup(PLW *wk) {
    // The type is cleared once used, so a gain counts once although its animation frame lasts
    // several game frames.
    if (wk->wu.cg_type == 30) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = (s16)(wk->tk_dageki + 2);
        wk->tk_nage = (s16)(wk->tk_nage + 2);
    } else if (wk->wu.cg_type == 20) {
        wk->wu.cg_type = 0;
        wk->tk_dageki = (s16)(wk->tk_dageki + 3);
        wk->tk_nage = (s16)(wk->tk_nage + 2);
    }
    // Limited after the gain and on every call: a tk_dageki of 11 that gains 3 becomes 14 and is
    // cut back to 12.
    wk->tk_dageki = tk_cap(wk->tk_dageki, 12);
    wk->tk_nage = tk_cap(wk->tk_nage, 16);
    if (wk->wu.cg_type == 64) tk_count(wk);
}

void Att_PL01_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl01_taunt_powerup, false, nullptr); }

// ---------------------------------------------------------------------------
// Own moves

// Running grab by opponent: {height to reach, catch box number}.
const s16 pl01_ddt_dat[20][2] = {
    {46, 11}, {32, 12}, {28, 13}, {16, 14}, {36, 15}, {16, 16}, {60, 17}, {20, 18}, {24, 19}, {12, 20},
    {16, 14}, {28, 13}, {28, 13}, {46, 11}, {28, 13}, {24, 21}, {18, 22}, {52, 23}, {18, 16}, {38, 24},
};

void Att_PL01_DDT(PLW *wk) {
    // Indexes pl01_ddt_dat, so the opponent's number must lie in 0 to 19.
    const s16 em = ((const PLW *)wk->wu.target_adrs)->player_number;
    switch (wk->wu.routine_no[3]) {
    case 0: plpat_start_cursor(wk, wk->as->data_ix); break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 20) break;
        load_next(wk);
        // Comes after load_next, which would otherwise overwrite the computed y speed. The height
        // follows the opponent: 60 for number 6, but 12 for number 9.
        cal_initial_speed_y(&wk->wu, wk->as->r_no, pl01_ddt_dat[em][0]);
        wk->wu.routine_no[3] = 2;
        break;
    case 2:
        // On the landing frame fly returns false and has already set phase 3, so the catch box is
        // exchanged only in the air.
        if (fly(wk, 3)) use_catch_box(wk, pl01_ddt_dat[em][1]);
        break;
    case 3: char_move(&wk->wu); break;
    }
}
