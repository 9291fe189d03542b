// Fighter 18's move table and its dispatch.
#include "plpat19.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"
#include "effl0.h"

const plpat_fn pl19_exatt_table[18] = {
    Att_VORLOBAST,
    Att_AIRDASH,
    Att_KUUCHUUHISSATU,
    Att_VORLOBAST,
    Att_VORLOBAST,
    Att_EX__K_V_T,
    Att_METAMORPHOSE,
    Att_AIR_O_M_Z,
    Att_VORLOBAST,
    Att_SKORNWADE,
    Att_SLIDE_and_JUMP,
    Att_SA__K_V_T,
    Att_DUMMY,
    Att_DUMMY,
    Att_pl19_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl19_extra_attack(PLW *wk) { run_extra_attack(wk, pl19_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static bool plainly_displayed(const PLW *wk) { return wk->wu.disp_flag == 1 && wk->wu.my_col_mode == 0x4200; }

void Att_pl19_TOKUSHUKOUDOU(PLW *wk) {
    switch (wk->wu.routine_no[3]) {
    case 0: {
        wk->wu.routine_no[3] = 1;
        wk->wu.rl_flag = wk->wu.rl_waza;
        hoken_muriyari_chakuchi(wk);
        s16 anim = 63;
        if (wk->sa->ok == -1) anim = 62;
        else if (!plainly_displayed(wk)) anim = 64;
        if (anim != 63) wk->wu.routine_no[3] = 2;
        set_char_move_init(&wk->wu, 5, anim);
        break;
    }
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 40) {
            wk->wu.cg_type = 0;
            add_sp_arts_gauge_tokushu(wk);
        } else if (wk->wu.cg_type == 255) {
            tk_count(wk);
            effect_L0_init(&wk->wu, 180);
        }
        break;
    case 2: char_move(&wk->wu); break;
    }
}
