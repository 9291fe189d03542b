// Both fighters of the minimal fight set in the fight phase, standing 88
// pixels either side of a camera centred at 512, both human-operated, no
// pending input, no round decided.
#pragma once
#include <gtest/gtest.h>

#include <string.h>

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "Game.h"
#include "HITCHECK.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "bg.h"
#include "count.h"
#include "fight_setup.h"

class PlayerFixture : public ::testing::Test {
  protected:
    // The character data both fighters are bound to.
    virtual ks_fix_chardata chardata() { return ks_fix_minimal_fight_set(); }
    // A button or lever word left by an earlier test would start an attack
    // or a walk in the next; the command slots keep their own state.
    static void clear_input_words(WORK_CP *cp) {
        cp->sw_lvbt = cp->sw_new = cp->sw_old = cp->sw_now = 0;
        cp->sw_off = cp->sw_chg = cp->old_now = 0;
        cp->lgp = 0;
        cp->ca14 = cp->ca25 = cp->ca36 = cp->calf = cp->calr = 0;
        cp->lever_dir = 0;
    }
    // The first command slot the fighter's set uses (-1: none).
    static int first_command_slot(const WORK_CP *cp) {
        for (int i = 0; i < 56; i++)
            if (cp->waza_flag[i] != -1) return i;
        return -1;
    }
    void SetUp() override {
        ASSERT_TRUE(fight_setup(chardata()));
        memset(super_arts, 0, sizeof super_arts);
        memset(piyori_type, 0, sizeof piyori_type);
        memset(pcon_rno, 0, sizeof pcon_rno);
        pcon_dp_flag = 0;
        Game_pause = 0;
        EXE_flag = 0;
        Game_timer = 0;
        bg_app = bg_app_stop = 0;
        round_timer.size.full = 0x3000;
        bg_w.bgw[1].wxy[0].disp.pos = 512;
        for (int i = 0; i < 2; i++) {
            PLW *p = &plw[i];
            p->cp = &wcp[i];
            clear_input_words(&wcp[i]);
            p->wu.routine_no[0] = 4;
            p->wu.routine_no[2] = 1;
            p->wu.xyz[0].disp.pos = (s16)(i == 0 ? 424 : 600);
            p->wu.vital_new = p->wu.vital_old = 160;
            p->wu.disp_flag = 1;
            set_char_move_init(&p->wu, 0, KS_FIX_CD_STAND);
        }
        // Each side's record of where the other stood last frame.
        for (int i = 0; i < 2; i++) plw[i].wu.old_pos[0] = plw[i].wu.xyz[0].disp.pos;
        pcon_rno[0] = 1;
    }
};
