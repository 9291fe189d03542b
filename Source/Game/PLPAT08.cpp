// Fighter 8's move table and its dispatch.
#include "PLPAT08.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"

// Picks attack routines 16 to 33 for this fighter and adds its own taunt and a healing move. The
// healing raises vital_new while frames of certain types are shown, up to vitality, and the player
// can cut it short with buttons.
const plpat_fn pl08_exatt_table[18] = {
    Att_TEMBRADOL,
    Att_GYRMALD,
    Att_GYRMALD,
    Att_TEMBRAREPPA,
    Att_TEMBRAREPPA,
    Att_PL08_HEALING,
    Att_DUMMY,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL08_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl08_extra_attack(PLW *wk) { run_extra_attack(wk, pl08_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl08_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type != 64) return;
    wk->wu.cg_type = 0;
    wk->wu.routine_no[3] = 2;
    // Gains 6 up to 24, so four taunts fill the counter from 0.
    wk->tk_kizetsu = tk_cap_add(wk->tk_kizetsu, 6, 24);
    tk_count(wk);
}

void Att_PL08_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl08_taunt_powerup, true, nullptr); }

// 1 when at least two of the three buttons are pressed.
const u8 pl08_hcs_tbl[8] = {0, 0, 0, 1, 0, 1, 1, 1};

// Each group of three buttons is tested alone. Bits 0x50 give index 5 and count as two, but 0x110
// gives index 1 in both groups and does not count.
static bool two_of_three(u16 sw) { return pl08_hcs_tbl[(sw >> 4) & 7] || pl08_hcs_tbl[(sw >> 8) & 7]; }

void Att_PL08_HEALING(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    if (wk->wu.routine_no[3] == 0) {
        wk->wu.routine_no[3] = 1;
        hoken_muriyari_chakuchi(wk);
        set_char_move_init(&wk->wu, 5, wk->as->char_ix);
        return;
    }
    char_move(&wk->wu);
    // Two punches or two kicks pressed cut the healing short.
    if (wk->wu.cmwk[0] != 0 && two_of_three(wk->cp->sw_now)) {
        // Cleared so that the cut happens once, even if the buttons stay pressed.
        wk->wu.cmwk[0] = 0;
        char_move_cmms(&wk->wu);
    }
    if (!pcon_dp_flag) {
        // The type is not cleared, so the gain repeats on each game frame: a type 22 frame shown
        // for four game frames restores 8. While pcon_dp_flag is set the animation runs on without
        // any gain.
        switch (wk->wu.cg_type) {
        case 20: wk->wu.vital_new = (s16)(wk->wu.vital_new + 1); break;
        case 22: wk->wu.vital_new = (s16)(wk->wu.vital_new + 2); break;
        case 24: wk->wu.vital_new = (s16)(wk->wu.vital_new + 3); break;
        }
    }
    // Acts only when the gain passes the limit: 159 plus 2 gives 161, which is cut to a vitality
    // of 160 and sets sa_healing. Landing exactly on 160 does not set it yet.
    if (wk->wu.vital_new > wk->wu.vitality) {
        wk->wu.vital_new = wk->wu.vitality;
        wk->sa_healing = 1;
    }
}
