/*
 * Starts a stage from one known state and plays it by calling Game_Management once per frame.
 * round_stage_setup fills the globals; round_run_until then steps frames and, before each one,
 * clears the screen requests that would hold the flow up. round_settle only writes the result into
 * the conclusion globals and the fighters' life, so the frames that react to it come from a
 * further round_run_until.
 */
#include "round_script.h"

#include <string.h>

#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "PLS02.h"
#include "SysDir.h"
#include "appear.h"
#include "bg.h"
#include "cmb_win.h"
#include "count.h"
#include "sa_fakes.h"
#include "sel_pl.h"

void round_stage_setup(u8 rounds) {
    // Must come first: it zeroes plw, My_char, save_w, pcon_rno and bg_w, which the lines below
    // then fill.
    sa_fakes_reset();
    combo_cont_init();
    memset(Score, 0, sizeof Score);
    memset(PL_Wins, 0, sizeof PL_Wins);
    memset(Round_Operator, 0, sizeof Round_Operator);
    memset(Battle_VREM, 0, sizeof Battle_VREM);
    memset(win_type, 0, sizeof win_type);
    memset(flash_win_type, 0, sizeof flash_win_type);
    memset(sync_win_type, 0, sizeof sync_win_type);
    memset(Straight_Counter, 0, sizeof Straight_Counter);
    memset(Lost_Round, 0, sizeof Lost_Round);
    memset(Super_Arts_Finish, 0, sizeof Super_Arts_Finish);
    memset(Perfect_Finish, 0, sizeof Perfect_Finish);
    memset(Straight_Flag, 0, sizeof Straight_Flag);
    memset(Win_Record, 0, sizeof Win_Record);
    memset(VS_Win_Record, 0, sizeof VS_Win_Record);
    memset(SC_Personal_Time, 0, sizeof SC_Personal_Time);
    memset(C_No, 0, sizeof C_No);
    memset(G_No, 0, sizeof G_No);
    memset(E_No, 0, sizeof E_No);
    Round_num = 0;
    Winner_id = Loser_id = 0;
    Conclusion_Flag = Conclusion_Type = 0;
    Complete_Victory = 0;
    Perfect_Flag = 0;
    Music_Fade = 0;
    Shin_Razmu_BGM = 0;
    PB_Music_Off = 0;
    BGM_No[0] = BGM_No[1] = 0;
    End_Training = 0;
    Break_Into = 0;
    Cover_Timer = 0;
    Scene_Cut = 0;
    Stop_Combo = 0;
    Mode_Type = 0;
    Play_Type = 0;
    Play_Mode = 0;
    Present_Mode = 1;
    save_w[1].Battle_Number[0] = save_w[1].Battle_Number[1] = rounds;
    save_w[1].Time_Limit = 99;
    Player_id = 0;
    COM_id = 1;
    EM_id = 5;
    My_char[0] = 3;
    My_char[1] = 5;
    Demo_Flag = 1;
    omop_cockpit = 1;
    Max_vitality = 160;
    for (int s = 0; s < 2; s++) {
        plw[s].wu.vitality = plw[s].wu.vital_new = 160;
    }
    plw[0].wu.operator_ = 1;
    plw[1].wu.operator_ = 0;
    Appear_end = 2;
    pcon_rno[0] = 0;
    pcon_rno[1] = 1;
    Limit_Time = 1061;
    Control_Time = 500;
    bg_w.stage = 3;
    // full goes to 0 before h is set; the other order would wipe out the 40.
    round_timer.size.full = 0;
    round_timer.size.h = 40;
}

int round_run_until(const std::function<bool()> &pred, int limit) {
    for (int n = 0; n < limit; n++) {
        if (pred()) {
            return n;
        }
        // The screen objects finish on the frame after they are asked for:
        // the centre message, the tally lines and the judges' flags.
        request_message = 0;
        Order_Dir[80] = 0;
        // (s8)255 is -1, so a value of -1 is left alone and another value becomes 0 before the
        // next frame.
        if (Event_Judge_Gals != (s8)255) {
            Event_Judge_Gals = 0;
        }
        Game_Management();
    }
    // A last look after the final frame: with limit 3, a condition that comes true in the third
    // call gives 3, not -1.
    return pred() ? limit : -1;
}

void round_to_fight(void) {
    round_run_until([] { return C_No[0] == 2; });
}

void round_settle(u8 kind, s8 winner, s16 winner_life) {
    Conclusion_Flag = 1;
    Conclusion_Type = kind;
    Winner_id = winner;
    // The xor swaps the sides, 0 to 1 and 1 to 0. A KO needs winner to be 0 or 1, because the same
    // xor picks the plw entry below.
    Loser_id = winner ^ 1;
    plw[winner & 1].wu.vital_new = winner_life;
    if (kind == 0) {
        plw[winner ^ 1].wu.vital_new = 0;
    }
    Complete_Victory = 1;
}
