// Fighter 9's move table and its dispatch.
#include "PLPAT09.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"
#include "EFFECT.h"
#include "eff13.h"

const plpat_fn pl09_exatt_table[18] = {
    Att_VORLOBAST,
    Att_TEMBRADOL,
    Att_KUUCHUUSOLKARN,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_KUUCHUUSKORNWADE,
    Att_SKORNWADE,
    Att_SKORNWADE_EX,
    Att_SP_MURNAXDAMA,
    Att_PL09_EX_FELSKIWA,
    Att_PL09_EX_OMBRETH,
    Att_DUMMY,
    Att_PL09_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl09_extra_attack(PLW *wk) { run_extra_attack(wk, pl09_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

// Stun drain per frame of the meditation by its repetition count.
const s16 pl09_tk_table[14] = {0, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700};

static void pl09_drain_stun(PLW *wk) {
    PiyoriType *py = wk->py;
    const s64 drain = (s64)pl09_tk_table[wk->tk_success] * py->recover / 100;
    py->now.timer = (s32)(py->now.timer - drain);
    if (py->now.quantity.h <= 0) py->now.timer = 0;
}

void Att_PL09_TOKUSHUKOUDOU(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    switch (wk->wu.routine_no[3]) {
    case 0:
        wk->tk_success = 0;
        wk->wu.routine_no[3] = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        hoken_muriyari_chakuchi(wk);
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 40) {
            wk->wu.cg_type = 0;
            add_sp_arts_gauge_tokushu(wk);
        } else if (wk->wu.cg_type == 20) {
            wk->wu.cg_type = 0;
            if (wk->tk_success < 13) wk->tk_success++;
        }
        pl09_drain_stun(wk);
        if (wk->wu.cg_type == 30) {
            wk->wu.cg_type = 0;
            wk->wu.routine_no[3] = 2;
        }
        break;
    case 2:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 64) tk_count(wk);
        break;
    }
}

// ---------------------------------------------------------------------------
// Own moves

static s16 &own_phase(PLW *wk) { return wk->wu.routine_no[3]; }

void Att_SP_MURNAXDAMA(PLW *wk) {
    switch (own_phase(wk)) {
    case 0:
        plpat_special_start(wk);
        wk->wu.mvxy.index = (u16)wk->as->r_no;
        break;
    case 1:
        char_move(&wk->wu);
        if (!take_type(wk, 20)) break;
        load_next(wk);
        own_phase(wk) = 2;
        break;
    case 2:
        if (take_type(wk, 20)) load_next(wk);
        if (take_type_one_switch(wk)) own_phase(wk) = 3;
        else fly(wk, 3);
        break;
    case 3:
        char_move(&wk->wu);
        if (take_type(wk, 20)) load_next(wk);
        if (take_type_one_switch(wk)) own_phase(wk) = 2;
        break;
    }
}

void Att_PL09_EX_OMBRETH(PLW *wk) {
    switch (own_phase(wk)) {
    case 0:
        plpat_start_cursor(wk, wk->as->r_no);
        wk->sa->dtm_mul = 16;
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 20) break;
        load_next(wk);
        add_mvxy_speed(&wk->wu);
        own_phase(wk) = 2;
        break;
    case 2: fly(wk, 3); break;
    case 3: char_move(&wk->wu); break;
    }
}

void Att_PL09_EX_FELSKIWA(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    switch (own_phase(wk)) {
    case 0:
        plpat_special_start(wk);
        wk->sa->dtm_mul = 2;
        break;
    case 1: char_move(&wk->wu); break;
    }
}

// ---------------------------------------------------------------------------
// Rocks

// Effect 13 kinds of the rocks: row 0 the small set, row 1 the large set.
const u8 felskiwa_stand_by[2][8] = {{24, 25, 26, 27, 28, 29, 30, 30}, {31, 32, 33, 34, 35, 34, 33, 31}};
// Starting words of each rock (three position words, two speed words, a
// direction word); the small set uses three rows, the large set five.
s16 felskiwa_pos_hosei[4][6] = {
    {8, 112, 2, 4, 64, 48}, {48, 104, -2, 40, 52, 96}, {-48, 100, 2, -40, 56, 144}, {0, 0, 0, 0, 0, 0}};
s16 felskiwa_pos_hosei2[8][6] = {
    {72, 100, 2, 68, 80, 48}, {32, 132, -2, 32, 56, 96}, {8, 112, 2, 4, 76, 144}, {-32, 130, -2, -32, 52, 192},
    {-64, 100, 2, -64, 78, 48}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};

// The rocks of the super art: five of the large set (data non-zero) or three
// of the small set, each of a random kind; then the live rocks found in the
// fighter's projectile slots, in slot order, take the set's starting words.
s32 set_felskiwa(PLW *wk, s16 data) {
    const s32 large = data != 0;
    const s32 count = large ? 5 : 3;
    const s16(*rows)[6] = large ? felskiwa_pos_hosei2 : felskiwa_pos_hosei;
    for (s32 i = 0; i < count; i++) effect_13_init(&wk->wu, felskiwa_stand_by[large][random_16() & 7]);
    s32 given = 0;
    for (s16 slot = 0; slot < 8 && given < count; slot++) {
        WORK_Other *rock = nullptr;
        if (!get_my_shell_ix(&wk->wu, slot, &rock)) continue;
        WORK *r = &rock->wu;
        if (r->id != 13 || r->type < 24 || r->type > 59) continue;
        const s16 *w = rows[given++];
        r->old_pos[0] = w[0];
        r->old_pos[1] = w[1];
        r->old_pos[2] = w[2];
        r->scr_mv_x = w[3];
        r->scr_mv_y = w[4];
        r->direction = w[5];
    }
    return 0;
}
