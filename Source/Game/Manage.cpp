// Round management: the state machine of a battle from stage set-up to the
// match end, the difficulty clock, win records, battle music and the bonus
// games.
#include "Manage.h"

#include <string.h>

#include "CPU.h"
#include "EFFECT.h"
#include "ENDING.h"
#include "Entry.h"
#include "Game.h"
#include "Grade.h"
#include "HITCHECK.h"
#include "Next_CPU.h"
#include "OBJPOS.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "PulPul.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "TASK.h"
#include "Win.h"
#include "appear.h"
#include "eff08.h"
#include "eff14.h"
#include "eff35.h"
#include "eff56.h"
#include "eff58.h"
#include "eff76.h"
#include "eff81.h"
#include "eff84.h"
#include "eff92.h"
#include "effb2.h"
#include "effg0.h"
#include "effj4.h"
#include "bg.h"
#include "cmb_win.h"
#include "count.h"
#include "menu.h"
#include "sc_sub.h"
#include "se.h"
#include "sel_pl.h"
#include "sound.h"
#include "spgauge.h"

// --- Helpers ---------------------------------------------------------------

u8 Battle_Number_Option(void) {
    // Stored options and replays may carry up to 255; the marks, lamps and
    // challenger tables have room for four wins.
    u8 n = save_w[Present_Mode].Battle_Number[Play_Type & 1];
    return n > 3 ? 3 : n;
}

// The option counts from zero: 0 means one win decides the match, the limit of 3 means four.
s16 Wins_Needed(void) { return (s16)(Battle_Number_Option() + 1); }

static s16 mg_w(void) { return Winner_id & 1; }
static s16 mg_l(void) { return Loser_id & 1; }

// Looks at the side in Winner_id only, so Winner_id has to be settled and the win counted before
// this is asked.
s32 Match_Is_Won(void) { return PL_Wins[mg_w()] >= Wins_Needed(); }

static s32 mg_training(void) { return Mode_Type == 3 || Mode_Type == 4; }
static s32 mg_human(s16 side) { return Round_Operator[side & 1] != 0; }

static void mg_goto(u8 state, u8 step) {
    C_No[0] = state;
    C_No[1] = step;
    // The sub-steps are cleared with every change of state or step, because each handler expects
    // to start from 0. C_Timer is left alone, so a caller sets it itself, before or after.
    C_No[2] = C_No[3] = 0;
}

static void mg_step(u8 step) {
    C_No[1] = step;
    C_No[2] = C_No[3] = 0;
}

// Counts C_Timer down; 1 in the call in which it reaches 0.
static s32 mg_count(void) {
    // A timer of 3 answers 0, 0, 1. One that is already 0 or below ends on the first call, so a
    // forgotten timer cannot hang a step.
    if (--C_Timer > 0) {
        return 0;
    }
    C_Timer = 0;
    return 1;
}

// The same, ended at once by a skip.
static s32 mg_count_skip(void) {
    if (Scene_Cut) {
        C_Timer = 0;
        return 1;
    }
    return mg_count();
}

static s32 mg_count_cover(void) {
    // Unlike mg_count this leaves a finished timer at 0 and goes on answering 1.
    if (Cover_Timer > 0 && --Cover_Timer > 0) {
        return 0;
    }
    return 1;
}

static s32 mg_perfect_winner(void) {
    const WORK *w = &plw[mg_w()].wu;
    return w->vital_new == w->vitality;
}

// The mark of the round just won goes into the slot of the win about to be
// counted.
static void mg_set_mark(s16 side, u8 mark) { win_type[side & 1][PL_Wins[side & 1] & 3] = mark; }

void request_center_message(s16 Kind_of_Message) {
    // The states that ask for a message later wait for request_message to return to 0, so it
    // doubles as the busy flag of the message on screen.
    request_message = 1;
    message_index = (u8)Kind_of_Message;
}

void complete_victory_pause(void) { Complete_Victory = 1; }

// --- Round-start pacing -------------------------------------------------------

static s32 mg_lag_left(void) { return Lag_Ptr >= 0 && Lag_Ptr < (s16)sizeof Replay_w.lag; }

// Answers 1 when the round may start and 0 when the caller must ask again next frame. Recording
// stores the measured lag in the replay; playback counts the same lag down, so a stored 3 answers
// 0, 0, 1 and then loads the lag of the following round. In the remaining modes there is no wait.
s16 Wait_Seek_Time(void) {
    if (Play_Mode == 1) {
        if (Mode_Type == 2) {
            // The recording keeps 14 round lags; later rounds store nothing so
            // the record's check word behind them stays intact.
            if (mg_lag_left()) {
                Replay_w.lag[Lag_Ptr++] = Lag_Timer;
            }
            Lag_Timer = 1;
        } else {
            memset(Separate_Area, 0, sizeof Separate_Area);
            memset(Shell_Separate_Area, 0, sizeof Shell_Separate_Area);
        }
        return 1;
    }
    if (Play_Mode == 3 && !mg_training()) {
        memset(Separate_Area, 0, sizeof Separate_Area);
        memset(Shell_Separate_Area, 0, sizeof Shell_Separate_Area);
        if (--Lag_Timer != 0) {
            return 0;
        }
        // Past the recorded lags a round starts at once, as offline.
        Lag_Timer = mg_lag_left() ? Replay_w.lag[Lag_Ptr++] : 1;
        return 1;
    }
    return 1;
}

// --- Stage and round set-up ---------------------------------------------------

void Clear_1Stage_Work(void) {
    memset(Vital_Bonus, 0, sizeof Vital_Bonus);
    memset(Time_Bonus, 0, sizeof Time_Bonus);
    memset(Perfect_Bonus, 0, sizeof Perfect_Bonus);
    memset(Perfect_Counter, 0, sizeof Perfect_Counter);
    memset(Stage_SA_Finish, 0, sizeof Stage_SA_Finish);
    memset(Stage_Lost_Round, 0, sizeof Stage_Lost_Round);
    memset(Stage_Perfect_Finish, 0, sizeof Stage_Perfect_Finish);
    memset(Stage_Cheap_Finish, 0, sizeof Stage_Cheap_Finish);
    memset(Stage_Time_Finish, 0, sizeof Stage_Time_Finish);
    Disp_Cockpit = 0;
}

static void Game_Manage_1st(void) {
    Switch_Screen(0);
    EXE_obroll = 0;
    // The value is an index into Game_Manage_Jmp_Tbl: 11 runs Game_Manage_12th, the bonus games,
    // and 1 runs Game_Manage_2nd, the round start.
    mg_goto((bg_w.stage == 20 || bg_w.stage == 21) ? 11 : 1, 0);
    win_pause_go = 0;
    appear_work_clear();
    win_sp_flag = 0;
    BGM_No[0] = BGM_No[1] = 0;
    Appear_VREM = 0;
    Clear_1Stage_Work();
    All_Clear_Suicide();
    for (s16 s = 0; s < 2; s++) {
        Round_Operator[s] = 0;
        if (plw[s].wu.operator_) {
            Round_Operator[s] = 1;
            Final_Play_Type[s] = Play_Type;
        }
        Battle_VREM[s] = 0;
    }
    if (Play_Type == 0) {
        s16 p = Player_id & 1;
        // The difficulty clock goes on from the value Update_VS_Data saved after this player's
        // last match.
        Control_Time = (s16)SC_Personal_Time[p];
        paring_ctr_vs[0][p] = 0;
        paring_ctr_ori[p] = 0;
        // Remembered so that a match lost to the CPU can take back all points scored in this
        // stage.
        Stage_Stock_Score[p] = Score[p][0];
        memset(Request_Disp_Rank[COM_id & 1], -1, sizeof Request_Disp_Rank[0]);
        Break_Into_CPU = (EM_id == 17) ? 2 : 0;
    }
    eff_hit_flag_clear();
    Check_Stage_BGM();
    Pause_Family_On();
    Fade_Flag = 0;
    Clear_Flash_No();
    aurvin_flag = 0;
    grade_check_work_stage_init(0);
    grade_check_work_stage_init(1);
    if (mg_training()) {
        cpReadyTask(3, Menu_Task);
        // Game_Manage_2_1 later holds the round start until this task's routine number has become
        // 10.
        task[3].r_no[0] = 7;
        plw[New_Challenger & 1].wu.operator_ = 0;
        Operator_Status[New_Challenger & 1] = 0;
        Lever_LR[0] = Lever_LR[1] = 0;
    } else if (Mode_Type != 2) {
        cpReadyTask(4, Pause_Task);
    }
}

static void Game_Manage_2_0(void) {
    Switch_Screen(0);
    request_message = 0;
    SA_shadow_on = 0;
    if (Demo_Flag == 0) {
        mg_step(2);
        return;
    }
    if (!mg_count_cover()) {
        return;
    }
    if (Wait_Seek_Time() == 0) {
        // A value of 1 lets the cover count pass at once next frame, so only Wait_Seek_Time is
        // asked again.
        Cover_Timer = 1;
        return;
    }
    mg_step(1);
    Switch_Screen_Init();
}

static void Game_Manage_2_1(void) {
    if (C_No[2] == 0) {
        if (Switch_Screen_Revival(0)) {
            // Training has to wait for the menu task first; every other mode goes straight on to
            // the round set-up.
            if (mg_training()) {
                C_No[2] = 1;
            } else {
                mg_step(2);
            }
        }
        return;
    }
    if (task[3].r_no[0] == 10) {
        mg_step(2);
    }
}

static void mg_clear_round_flags(void) {
    Extra_Break = 0;
    Complete_Victory = 0;
    Conclusion_Flag = 0;
    Perfect_Flag = 0;
    Round_Result = 0;
    Reserve_Cut = 0;
    Next_Step = 0;
    judge_flag = 0;
    Stop_Combo = 0;
    if (Demo_Flag) {
        Stop_SG = 0;
    }
    Complete_Judgement = 0;
    Music_Fade = 0;
    CP_No[0][0] = CP_No[1][0] = 0;
}

static void Game_Manage_2_2(void) {
    // Game_Manage_9th raised these flags at the end of the previous round. They are lowered before
    // effect_84_init makes new objects for this one.
    Suicide[0] = Suicide[6] = 0;
    memset(Message_Suicide, 0, sizeof Message_Suicide);
    if (effect_84_init() != 0) {
        return; // pool full: again next frame
    }
    mg_step(3);
    Forbid_Break = 0;
    mg_clear_round_flags();
    Pause_Hit_Marks = 0;
    count_end = 0;
    sag_inc_timer[0] = sag_inc_timer[1] = 0;
    // Score at the start of the round. Update_VS_Data puts it back for the loser of a round that
    // does not decide the match.
    Stock_Score[0] = Score[0][0];
    Stock_Score[1] = Score[1][0];
    grade_check_work_round_init(0);
    grade_check_work_round_init(1);
}

static void Game_Manage_2_3(void) {
    // Both entrances and the background's own entrance must be over before the round call.
    if (Appear_end < 2 || bg_app != 0) {
        return;
    }
    appear_work_clear();
    win_sp_flag = 0;
    if (pcon_rno[0] == 0 && pcon_rno[1] == 1) {
        // The round call is the only one to finish the round start: with the
        // pool full it is asked for again next frame.
        if (effect_B2_init() == 0) {
            mg_step(4);
        }
    }
}

static void mg_boss_music(void) {
    if (Play_Type != 0) {
        return;
    }
    s16 p = Player_id & 1;
    // Check_Stage_BGM stays silent for exactly these opponents until bit 0x80 is set. Setting the
    // bit first and then calling it starts their music when the fight begins; the bit also stops
    // later rounds from starting it again here.
    s32 boss = EM_id == 0 || (EM_id == 1 && My_char[p] == 0);
    if (boss && !(Introduce_Boss[p][1] & 0x80)) {
        Introduce_Boss[p][1] |= 0x80;
        Check_Stage_BGM();
    }
}

static void Game_Manage_2_4(void) {
    switch (C_No[2]) {
    case 0:
        // Only the first round has the opening fade. Later rounds go directly to the wait for
        // Next_Step.
        if (Round_num != 0) {
            C_No[2] = 3;
            break;
        }
        C_No[2] = 1;
        C_Timer = 3;
        Forbid_Break = 1;
        FadeInit();
        FadeOut(0, 255, 1);
        Disp_Cockpit = 1;
        if (mg_training()) {
            Score[0][2] = Score[1][2] = 0;
            Game_pause = 0;
            memset(pcon_rno, 0, sizeof pcon_rno);
            appear_type = 0;
            erase_extra_plef_work();
            compel_bg_init_position();
            win_lose_work_clear();
        }
        break;
    case 1:
        FadeOut(0, 255, 1);
        if (mg_count()) {
            C_No[2] = 2;
            Clear_Flash_No();
        }
        break;
    case 2:
        C_No[2] = 3;
        Forbid_Break = 0;
        break;
    default:
        // mg_clear_round_flags zeroed this in step 2, so a signal left over from the previous
        // round cannot start the fight early.
        if (Next_Step == 0) {
            break;
        }
        mg_goto(2, 0);
        Allow_a_battle_f = 1;
        vital_inc_timer = 50;
        vital_dec_timer = 40;
        sag_inc_timer[0] = sag_inc_timer[1] = 0;
        mg_boss_music();
        if (Demo_Flag == 0) {
            effect_58_init(10, 60, 0);
        }
        break;
    }
}

static void Game_Manage_2nd(void) {
    switch (C_No[1]) {
    case 0: Game_Manage_2_0(); break;
    case 1: Game_Manage_2_1(); break;
    case 2: Game_Manage_2_2(); break;
    case 3: Game_Manage_2_3(); break;
    default: Game_Manage_2_4(); break;
    }
}

// --- Conclusion ---------------------------------------------------------------

static void mg_lost_round(s16 side) {
    Lost_Round[side & 1]++;
    Stage_Lost_Round[side & 1]++;
}

// Counts rounds a player lost, by the way the round ended. Type 0 counts only when the winner is
// not a human, type 1 counts for Player_id, and any other type also records a time finish. With
// equal life the last case counts nothing, since the judges have yet to name a winner.
void chkComWins(void) {
    switch (Conclusion_Type) {
    case 0:
        if (!mg_human(mg_w())) {
            mg_lost_round(mg_l());
        }
        break;
    case 1:
        mg_lost_round(Player_id);
        break;
    default:
        if (plw[0].wu.vital_new != plw[1].wu.vital_new) {
            Stage_Time_Finish[mg_w()]++;
            if (!mg_human(mg_w())) {
                mg_lost_round(mg_l());
            }
        }
        break;
    }
}

void Check_Conclusion_Type(void) { chkComWins(); }

static void Game_Manage_3rd(void) {
    // The battle itself runs elsewhere; this state only waits for Conclusion_Flag and then closes
    // the fight. With Demo_Flag at 0 it never moves on.
    if (Demo_Flag == 0 || Conclusion_Flag == 0) {
        return;
    }
    mg_goto(3, 0);
    Forbid_Break = (s8)255;
    Allow_a_battle_f = 0;
    count_end = 1;
    if (Play_Type != 1) {
        chkComWins();
    }
}

void Setup_Win_Mark(void) {
    // The tests run in order of precedence: bit 0x200 gives mark 7 even when a bit for mark 4 is
    // set as well, and a round with none of these bits gets mark 1.
    if (Round_Result & 0x200) {
        mg_set_mark(mg_w(), 7);
        SsRequest(121);
    } else if ((Round_Result & 0x180) || ((Round_Result & 0x800) && Shin_Razmu_BGM == 0)) {
        Control_Music_Fade(150);
        mg_set_mark(mg_w(), 4);
    } else if (Round_Result & 0x800) {
        // Skips the music fade this once; with the flag cleared, the next finish of this kind
        // fades as usual.
        Shin_Razmu_BGM = 0;
        mg_set_mark(mg_w(), 4);
    } else {
        mg_set_mark(mg_w(), 1);
        SsRequest(121);
    }
    SsRequest(140);
    Finish_SE();
}

void Check_Perfect(s16 PL_id) {
    // Has to run after the ordinary mark is set, because mark 3 replaces it, and before PL_Wins
    // goes up, because the mark's slot is the current win count.
    if (mg_training() || !mg_perfect_winner()) {
        return;
    }
    Perfect_Flag = 1;
    Perfect_Counter[PL_id & 1]++;
    Round_Result |= 2;
    mg_set_mark(PL_id, 3);
}

void Update_BI_Term(void) {
    s16 w = mg_w();
    // A finish with sa_healing set counts as a super art and nothing else. Otherwise a perfect and
    // a super art can both be counted for one round, while a finish with bit 0x200 that is not
    // perfect ends the tally early.
    if (plw[w].sa_healing) {
        Super_Arts_Finish[w]++;
        Stage_SA_Finish[w]++;
        return;
    }
    if (mg_perfect_winner()) {
        Perfect_Finish[w]++;
        Stage_Perfect_Finish[w]++;
    } else if (Round_Result & 0x200) {
        Cheap_Finish[w]++;
        Stage_Cheap_Finish[w]++;
        return;
    }
    if (Round_Result & 0x980) {
        Super_Arts_Finish[w]++;
        Stage_SA_Finish[w]++;
    }
}

void setFinishType(void) {
    if (Play_Type == 1) {
        return;
    }
    s16 w = mg_w();
    // Runs before the win is counted, so one win short of the goal means that this round decides
    // the match.
    if (Mode_Type == 0 && PL_Wins[w] == Wins_Needed() - 1 && VS_Index[w] > 8 && plw[w].wu.operator_ &&
        E_Number[mg_l()][0] != 2) {
        E_Number[mg_l()][0] = 99;
    }
    Update_BI_Term();
}

void Update_Level_Control(void) {
    s16 w = mg_w(), l = mg_l();
    if (mg_human(w) && !mg_human(l)) {
        // The difficulty clock rises by 40 when a human beats the CPU, up to Limit_Time, and falls
        // by 40 when the CPU wins, down to 0: from 30 it goes to 0, not -10. Between two humans it
        // stands still.
        s32 t = Control_Time + 40;
        Control_Time = (s16)(t < Limit_Time ? t : Limit_Time);
    } else if (!mg_human(w)) {
        Control_Time -= 40;
        if (Control_Time < 0) {
            Control_Time = 0;
        }
    }
}

s16 Judge_Next_Disposal(void) {
    s16 need = Wins_Needed();
    // True when a win for both sides would finish the match for both at once, for example at 1 to
    // 1 with two wins needed. The judges then have to decide.
    return !mg_training() && PL_Wins[0] == PL_Wins[1] && PL_Wins[0] >= need - 1;
}

static void mg_win_counted(void) {
    // The win goes in first, because the calls below ask Match_Is_Won to tell a round from a
    // match.
    PL_Wins[mg_w()]++;
    Update_Level_Control();
    Update_VS_Data();
    Ck_Win_Record();
}

static void Game_Manage_4th(void) {
    s16 w = mg_w();
    if (Conclusion_Type == 0) {
        mg_goto(6, 0);
        Setup_Win_Mark();
        Check_Perfect(w);
        setFinishType();
        mg_win_counted();
        return;
    }
    if (Conclusion_Type == 1) {
        SsRequest(121);
        SsRequest(139);
        // Asked before any win is added. If both sides stand one win short, no win is given and
        // state 4, the judges, follows.
        if (Judge_Next_Disposal()) {
            mg_goto(4, 0);
            return;
        }
        mg_goto(5, 0);
        Round_Result |= 0x400;
        setFinishType();
        for (s16 s = 0; s < 2; s++) {
            // Both sides get mark 5 in their own slot, and each slot is taken from the win count
            // before it rises.
            mg_set_mark(s, 5);
            PL_Wins[s]++;
        }
        s16 need = Wins_Needed();
        // Winner_id is replaced by the side that reached the goal. Outside training only one side
        // can: at 1 to 0 with two needed the result is 2 to 1, and level scores at match point
        // went to the judges above.
        if (PL_Wins[0] >= need || PL_Wins[1] >= need) {
            Winner_id = PL_Wins[0] >= need ? 0 : 1;
            Loser_id = Winner_id ^ 1;
            Update_VS_Data();
            Ck_Win_Record();
        }
        return;
    }
    SsRequest(143);
    // Time ran out with equal life, so nobody is ahead and the judges decide. Training has no
    // judges and falls through to the ordinary ending.
    if (!mg_training() && plw[0].wu.vital_new == plw[1].wu.vital_new) {
        mg_goto(4, 0);
        return;
    }
    mg_goto(6, 0);
    Round_Result |= 1;
    setFinishType();
    mg_set_mark(w, 1);
    // Comes after mark 1 so that a perfect can replace it, and before the count that moves on to
    // the next slot.
    Check_Perfect(w);
    mg_win_counted();
}

// --- Judges -------------------------------------------------------------------

void Judge_Winner(void) {
    grade_makeup_judgement_gals();
    if (judge_gals[0].grade != judge_gals[1].grade) {
        Winner_id = judge_gals[0].grade > judge_gals[1].grade ? 0 : 1;
    } else if (Play_Type == 0) {
        Winner_id = Player_id & 1;
    } else {
        Winner_id = Champion & 1;
    }
    Loser_id = Winner_id ^ 1;
    if (!mg_human(mg_w())) {
        mg_lost_round(mg_l());
    }
    Stop_Combo = 1;
    Switch_Screen_Init();
    SsBgmFadeOut(2048);
}

// The judges' scene: announce, pick the winner, cover the screen, move the background and fighters
// to the judging layout, uncover it and hand over to the winner state. The winner is already fixed
// in step 3, before the screen is covered; the win itself is counted only in the last step.
static void Game_Manage_5th(void) {
    switch (C_No[1]) {
    case 0:
        if (Complete_Victory) {
            C_Timer = 30;
            Event_Judge_Gals = 0;
            mg_step(1);
        }
        break;
    case 1:
        if (Button_Cut_EX(&C_Timer, 10)) {
            request_center_message(3);
            SsRequest(154);
            mg_step(2);
        }
        break;
    case 2:
        if (request_message == 0) {
            C_Timer = 30;
            mg_step(3);
        }
        break;
    case 3:
        if (Button_Cut_EX(&C_Timer, 10)) {
            Judge_Winner();
            mg_step(4);
        }
        break;
    case 4:
        // Everything that would visibly jump is changed only once the screen is fully covered.
        if (Switch_Screen(0)) {
            Cover_Timer = 5;
            Suicide[6] = 1;
            judge_flag = 1;
            effect_J4_init(255);
            compel_bg_init_position();
            memset(pcon_rno, 0, sizeof pcon_rno);
            appear_type = 3;
            mg_step(5);
        }
        break;
    case 5:
        Switch_Screen(0);
        if (mg_count_cover()) {
            pcon_rno[1] = 3;
            pcon_rno[2] = 1;
            Clear_Flash_No();
            Switch_Screen_Init();
            mg_step(6);
        }
        break;
    case 6:
        if (Switch_Screen_Revival(0)) {
            C_Timer = 60;
            Stop_SG = 0;
            BGM_No[0] = 3;
            BGM_Timer[0] = 1;
            mg_step(7);
        }
        break;
    default:
        if (C_Timer > 0 && !mg_count()) {
            break;
        }
        if (Wait_Seek_Time() == 0) {
            // Keeps this step asking every frame until the recorded lag has run out.
            C_Timer = 1;
            break;
        }
        C_Timer = 30;
        // Enters Game_Manage_7th at step 7, which shows the judges' result first and only then
        // returns to that state's step 0.
        mg_goto(6, 7);
        // Marks a judged match; mg_challenger_refused turns such a match down.
        Round_Result |= 0x8000;
        Complete_Judgement = 1;
        mg_set_mark(mg_w(), 6);
        setFinishType();
        Check_Perfect(mg_w());
        PL_Wins[mg_w()]++;
        Update_Level_Control();
        // Ck_Win_Record is not called here. Step 8 of Game_Manage_7th does it for judged matches,
        // so the record rises once.
        Update_VS_Data();
        break;
    }
}

// --- Double KO and winner -------------------------------------------------------

static void mg_end_training(void) {
    // State 12 is the empty Game_Manage_13th, so round management stands idle while End_Training
    // is set.
    mg_goto(12, 0);
    End_Training = 1;
}

static void Game_Manage_6th(void) {
    if (C_No[1] == 0) {
        if (!Complete_Victory) {
            return;
        }
        mg_step(1);
        C_Timer = 60;
        pcon_rno[1] = 3;
        pcon_rno[2] = 0;
        grade_makeup_round_para_dko();
        if (!mg_training() && omop_cockpit) {
            effect_58_init(6, 1, (s16)(100 + Winner_id));
            // The wins are already counted, so the slot just filled is the count minus one: the
            // second win lights lamp 1.
            effect_92_init(0, (s16)(PL_Wins[0] - 1));
            effect_92_init(1, (s16)(PL_Wins[1] - 1));
        }
        return;
    }
    if (!mg_count()) {
        return;
    }
    if (mg_training()) {
        mg_end_training();
        return;
    }
    mg_goto(7, 0);
    Round_num++;
    Quick_Entry();
}

s32 Check_Disp_Combo(void) { return cmb_all_stock || cmb_calc_now[0] || cmb_calc_now[1]; }

void Disp_Winner(void) {
    // Between players the picture depends on the winning fighter, 7 plus its number. Against the
    // CPU it is 5 when the human won and 6 when the CPU did.
    if (Play_Type == 1) {
        effect_56_init((s16)(7 + My_char[mg_w()]), 1);
        SsRequest(141);
    } else if (mg_human(mg_w())) {
        effect_56_init(5, 1);
        SsRequest(141);
    } else {
        effect_56_init(6, 1);
        SsRequest(142);
    }
}

static void Game_Manage_7_2(void) {
    if (!Button_Cut_EX(&C_Timer, 0x7fff)) {
        return;
    }
    // The result waits until no combo is being counted or shown; a timer of 1 makes the step look
    // again next frame.
    if (Check_Disp_Combo()) {
        C_Timer = 1;
        return;
    }
    mg_step(3);
    // A plain type 0 round win that leaves the match open gets 50 frames and no winner message.
    // All other endings outside training get the message and 90 frames.
    if (mg_training() || (!Match_Is_Won() && Conclusion_Type == 0)) {
        C_Timer = 50;
    } else {
        C_Timer = 90;
        Disp_Winner();
    }
    // Fades early when the CPU has taken the match without a perfect. Music_Fade keeps
    // Game_Manage_81_0 and Check_Fade_Out_BGM from starting a second fade.
    if (!Perfect_Flag && !Music_Fade && !Round_Operator[mg_w()] && Match_Is_Won()) {
        Music_Fade = 1;
        SsBgmFadeOut(182);
    }
}

// Steps 0 to 3 show the round's winner, with 4 to 6 added for a perfect, and lead to the tally in
// state 7. Steps 7 to 9 are entered only from the judges: they run the result scene and then go
// back to step 0, so a judged round passes through the usual display as well.
static void Game_Manage_7th(void) {
    switch (C_No[1]) {
    case 0:
        if (!Complete_Victory) {
            break;
        }
        C_Timer = 1;
        grade_makeup_round_parameter(mg_w());
        if (!mg_training() && omop_cockpit) {
            effect_58_init(6, 1, (s16)(100 + Winner_id));
            effect_92_init(mg_w(), (s16)(PL_Wins[mg_w()] - 1));
        }
        mg_step(1);
        break;
    case 1:
        if (mg_count()) {
            C_Timer = 10;
            mg_step(2);
        }
        break;
    case 2:
        Game_Manage_7_2();
        break;
    case 3:
        if (!mg_count()) {
            break;
        }
        Message_Suicide[1] = 1;
        if (mg_training()) {
            mg_end_training();
        } else if (Perfect_Flag) {
            mg_step(4);
            C_Timer = 10;
        } else {
            mg_goto(7, 0);
            Event_Judge_Gals = (s8)255;
        }
        break;
    case 4:
        if (mg_count()) {
            request_center_message(4);
            effect_58_init(6, 1, 155);
            effect_58_init(6, 60, 156);
            mg_step(5);
        }
        break;
    case 5:
        // Cleared from outside once the perfect message has gone.
        if (request_message == 0) {
            C_Timer = 6;
            Event_Judge_Gals = (s8)255;
            mg_step(6);
        }
        break;
    case 6:
        if (mg_count_skip()) {
            mg_goto(7, 0);
        }
        break;
    case 7:
        if (mg_count()) {
            Event_Judge_Gals = 3;
            mg_step(8);
        }
        break;
    case 8:
        // The value 3 set in step 7 has to be brought back to 0 by the judges' scene before this
        // step goes on.
        if (Event_Judge_Gals == 0) {
            C_Timer = 30;
            if (Match_Is_Won()) {
                Ck_Win_Record();
            }
            mg_step(9);
        }
        break;
    default:
        if (mg_count()) {
            mg_step(0);
        }
        break;
    }
}

// --- Round end and tally ------------------------------------------------------------

void Pool_Score(s16 PL_id) {
    s16 w = mg_w();
    if (Perfect_Flag) {
        Perfect_Bonus[w] += 50000;
    }
    if (Max_vitality > 0) {
        // The division comes before the last product, so the bonus moves in steps of 500: 81 of
        // 160 gives 50 percent and 25000 points. It adds up over the rounds of a stage, and
        // Clear_1Stage_Work resets it.
        Vital_Bonus[w] += (u32)(plw[PL_id & 1].wu.vital_new * 100 / Max_vitality * 500);
    }
    if (save_w[Present_Mode].Time_Limit == -1) {
        // Without a time limit no time is left over to reward. Otherwise each unit on the clock is
        // worth 300 points, so 45 gives 13500.
        Time_Bonus[w] = 0;
    } else {
        Time_Bonus[w] += (u32)(round_timer.size.h * 300);
    }
}

u32 Setup_Comp_Bonus(void) {
    s16 w = mg_w(), l = mg_l();
    if (Play_Type == 1) {
        return PL_Wins[l] == 0 ? 30000 : 0;
    }
    // Against the CPU a match without a lost round raises the streak, and a lost round ends it. A
    // streak of 3 becomes 4 and pays entry 3; from 11 on the last entry is paid again.
    if (PL_Wins[l] != 0) {
        Straight_Counter[w] = 0;
        return 0;
    }
    s16 n = Straight_Counter[w] + 1;
    if (n > 11) {
        n = 11;
    }
    Straight_Counter[w] = (u8)n;
    return Comp_Bonus_Data[n - 1];
}

void Additional_Bonus(s16 PL_id) {
    s16 w = mg_w();
    // Stored as well as added, because the tally shows this number later.
    Complete_Bonus = Setup_Comp_Bonus();
    u32 *score = &Score[PL_id & 1][Play_Type & 1];
    score_add_capped(score, Vital_Bonus[w]);
    score_add_capped(score, Perfect_Bonus[w]);
    score_add_capped(score, Time_Bonus[w]);
    score_add_capped(score, Complete_Bonus);
}

void Check_Entry_Again(void) {
    // Reopens the way for a new challenger, unless a special match is due or the winner is six or
    // more opponents into the ladder. Game_Manage_8th repeats the test after the tally, which has
    // closed it again.
    if (Battle_VREM[mg_w()] == 0 && (Play_Type == 1 || VS_Index[WINNER & 1] < 6)) {
        Forbid_Break = 0;
        Extra_Break = 0;
    }
}

void Be_Continue(void) {
    s16 l = LOSER & 1;
    if (Mode_Type == 0) {
        // The loser is owed this countdown. A finish that held break-ins back
        // may still hold them when the CPU side keeps a former player's
        // ladder (the break-in check above then leaves it), and nothing after
        // the match clears it: a continue press would only wait, unanswered.
        Extra_Break = 0;
        Continue_Count_Down[l] = 0;
        Continue_Count[l] = 9;
        E_Number[l][0] = 5;
        E_Number[l][1] = E_Number[l][2] = E_Number[l][3] = 0;
    } else {
        // Loser_Sub has just cleared the operator. Outside mode 0 there is no continue countdown,
        // so the loser is simply put back in control.
        plw[l].wu.operator_ = 1;
    }
}

void Loser_Sub(void) {
    s16 l = LOSER & 1;
    // A side that is already out, or the CPU, is left as it is. This also makes a second
    // Quick_Entry for the same match harmless.
    if (plw[l].wu.operator_ == 0) {
        return;
    }
    plw[l].wu.operator_ = 0;
    Operator_Status[l] = 0;
    Sel_PL_Complete[l] = 0;
    Sel_Arts_Complete[l] = 0;
    if (Play_Type == 0) {
        // Losing makes the next try one level easier, but never below 0.
        Round_Level = Round_Level > 0 ? Round_Level - 1 : 0;
        Stage_Continue[l]++;
    }
    Be_Continue();
}

void Quick_Entry(void) {
    Check_Entry_Again();
    // A round that leaves the match open stops here. LOSER is only set once a match is won, so
    // Loser_Sub must not run earlier.
    if (!Match_Is_Won()) {
        return;
    }
    Loser_Sub();
}

// Between two humans the winner keeps its best match grade for the grade
// ranking. It is taken once the won match has been graded: before that the
// record still holds the previous match's grade (0 for a first match).
static void mg_keep_best_grade(void) {
    if (Play_Type != 1) {
        return;
    }
    s16 w = mg_w();
    s8 g = (s8)judge_item[w][1].grade;
    if (g > Best_Grade[w]) {
        Best_Grade[w] = g;
    }
}

static void mg_tally_line(u8 line, u8 timer, u8 row) {
    Order[line] = 1;
    Order_Timer[line] = timer;
    Order_Dir[line] = row;
    effect_76_init(line);
}

static void mg_tally_number(u8 n, s16 timer, u32 value, s16 row) {
    Order[n] = 0;
    effect_G0_init(n, timer, value, row);
}

// Lays out the bonus tally. Lines appear 5 frames apart: without a perfect at 6, 11 and 16, with
// one at 6, 11, 16 and 21. Rows are counted as lines are added, so no gap is left when the perfect
// line is missing.
static void Game_Manage_81_0(void) {
    s16 w = mg_w();
    if (Match_Is_Won() && Music_Fade == 0) {
        Music_Fade = 1;
        SsBgmFadeOut(546);
    }
    C_Timer = 20;
    Forbid_Break = (s8)255;
    mg_tally_line(74, 1, 0);
    u8 t = 6, row = 1;
    s16 num_row = 0;
    if (Perfect_Flag) {
        mg_tally_line(76, t, row);
        mg_tally_number(81, t, Perfect_Bonus[w], num_row);
        t += 5, row++, num_row++;
    }
    mg_tally_line(78, t, row);
    mg_tally_number(83, t, Vital_Bonus[w], num_row);
    t += 5, row++, num_row++;
    mg_tally_line(79, t, row);
    mg_tally_number(84, t, Time_Bonus[w], num_row);
    t += 5, row++, num_row++;
    mg_tally_line(75, t, row);
    mg_tally_number(80, t, Complete_Bonus, num_row);
    // Used as a handshake with number 80: step 1 waits until it is back at 0.
    Order_Dir[80] = 1;
    C_No[2] = 1;
}

static void Game_Manage_8_1(void) {
    switch (C_No[2]) {
    case 0:
        Game_Manage_81_0();
        break;
    case 1:
        if (Order_Dir[80] == 0) {
            C_Timer = 20;
            C_No[2] = 2;
        }
        break;
    case 2:
        if (mg_count_skip()) {
            // The score display was frozen in step 0 of Game_Manage_8th so that the bonuses
            // already added did not show. It is released together with the four numbers.
            Stop_Update_Score = 0;
            Order_Dir[80] = 1;
            Order[80] = Order[81] = Order[83] = Order[84] = 1;
            Sound_SE(100);
            C_No[2] = 3;
        }
        break;
    default:
        // The same handshake a second time, now for the end of the count.
        if (Order_Dir[80] == 0) {
            mg_step(2);
            C_Timer = 50;
        }
        break;
    }
}

static void mg_round_end_to_next(void) {
    mg_goto(8, 0);
    C_Timer = 30;
}

static void Game_Manage_8th(void) {
    switch (C_No[1]) {
    case 0: {
        Round_num++;
        Quick_Entry();
        Stop_Update_Score = 1;
        s32 won = Match_Is_Won();
        // A CPU winner outside modes 1 and 5 earns no bonus and gets no tally, just a wait of 30
        // frames.
        if (mg_human(mg_w()) || Mode_Type == 1 || Mode_Type == 5) {
            Pool_Score(mg_w());
            // The round's bonuses are pooled but not paid; they are added to the score only when
            // the match is won.
            if (!won) {
                mg_step(3);
                C_Timer = 1;
            } else {
                mg_step(1);
                Additional_Bonus(WINNER);
                grade_makeup_stage_parameter(WINNER);
                grade_makeup_stage_parameter(LOSER);
                // Has to come last, because it reads the grades just made.
                Check_Break_Into_CPU(WINNER);
            }
        } else {
            mg_step(3);
            C_Timer = 30;
            if (won) {
                grade_makeup_stage_parameter(WINNER);
                grade_makeup_stage_parameter(LOSER);
            }
        }
        if (won) {
            mg_keep_best_grade();
        }
        break;
    }
    case 1:
        Game_Manage_8_1();
        break;
    case 2: {
        // Ended early by a break request from the losing side or by a skip.
        s32 cut = Request_Break[mg_w() ^ 1] || Scene_Cut;
        if (!cut && !mg_count()) {
            break;
        }
        if (Battle_VREM[mg_w()] == 0 && (Play_Type == 1 || VS_Index[WINNER & 1] < 6)) {
            Forbid_Break = 0;
        }
        Disp_Cockpit = 0;
        Suicide[2] = 1;
        gauge_stop_flag[0] = gauge_stop_flag[1] = 1;
        mg_round_end_to_next();
        break;
    }
    default:
        if (mg_count_skip()) {
            mg_goto(8, 0);
        }
        break;
    }
}

// --- Next round or match end -------------------------------------------------------

static void Game_Manage_9th(void) {
    switch (C_No[1]) {
    case 0:
        if (!Match_Is_Won()) {
            mg_step(1);
            C_Timer = 60;
            Stop_Combo = 1;
            BGM_Timer[1] = 1;
            break;
        }
        mg_goto(9, 0);
        C_Timer = 75;
        cpExitTask(4);
        // Battle_VREM was set by Check_Break_Into_CPU. The win scene in state 9 is then replaced
        // by state 10, which announces the extra opponent.
        if (Play_Type != 1 && mg_human(WINNER) && Battle_VREM[WINNER & 1]) {
            mg_goto(10, 0);
        }
        break;
    case 1:
        if (mg_count_skip()) {
            mg_step(2);
            Game_pause = 1;
            Switch_Screen_Init();
            if (judge_flag) {
                SsBgmFadeOut(2048);
            }
        }
        break;
    default:
        // The round is torn down only when the screen is covered. After that the state machine
        // returns to the round start, and the wins and Round_num carry over.
        if (!Switch_Screen(0)) {
            break;
        }
        // Served by BGM_Control later in the same call, so the stage music restarts for the new
        // round.
        BGM_No[0] = 1;
        BGM_Timer[0] = 1;
        G_No[2] = 5;
        G_No[3] = 0;
        G_Timer = 4;
        Cover_Timer = 5;
        mg_goto(1, 0);
        Suicide[0] = Suicide[6] = 1;
        judge_flag = 0;
        break;
    }
}

void Check_Naming(s16 PL_id) {
    s16 s = PL_id & 1;
    // Ranks are kept only for a side whose entry state is 2 or 3; for the other states they are
    // wiped with -1.
    if (E_Number[s][0] != 2 && E_Number[s][0] != 3) {
        memset(Rank_In[s], -1, sizeof Rank_In[s]);
    }
}

// VS_Index went up when the win was recorded, so more than 9 means ten ladder matches are won.
s32 Check_Ending_Sub(void) { return Play_Type != 1 && VS_Index[WINNER & 1] > 9; }

s32 Check_Ending(void) {
    if (!Check_Ending_Sub()) {
        return 0;
    }
    s16 w = WINNER & 1;
    G_No[1] = 8;
    E_No[0] = 10;
    Break_Com[w][0] = 1;
    Extra_Break = 0;
    Pause_ID = (u8)w;
    End_PL = My_char[w];
    plw[w].wu.operator_ = 0;
    Operator_Status[w] = 0;
    SsBgmControl(0, 0);
    Control_Time = 481;
    Ending_init();
    Stock_My_char[w] = My_char[w];
    Stock_Player_Color[w] = Player_Color[w];
    if (!Direction_Working[Present_Mode] && !Check_Extra_Setting()) {
        // Finishing the game opens the extra colour of this fighter on both sides in modes 1 to 4;
        // fighter 0 opens the extra options of the current mode as well. The remainder keeps the
        // index within 20 fighters.
        u8 f = My_char[w] % 20;
        for (s16 k = 1; k <= 4; k++) {
            save_w[k].PL_Color[0][f] = save_w[k].PL_Color[1][f] = 1;
        }
        if (f == 0) {
            save_w[Present_Mode].Extra_Option = 1;
        }
    }
    return 1;
}

static void mg_game_task_scene(u8 scene, u8 entry) {
    G_No[1] = scene;
    G_No[2] = G_No[3] = 0;
    memset(M_No, 0, sizeof M_No);
    E_No[0] = entry;
    E_No[1] = E_No[2] = E_No[3] = 0;
}

static void Game_Manage_10th(void) {
    switch (C_No[1]) {
    case 0:
        if (Button_Cut_EX(&C_Timer, 0x7fff)) {
            mg_step(1);
            Cover_Timer = 25;
            pulpul_stop();
            Stop_Combo = 1;
            Game_pause = 1;
            Switch_Screen_Init();
        }
        break;
    case 1:
        if (!Switch_Screen(0)) {
            break;
        }
        // Objects are removed under the cover, so their disappearance is not seen.
        effect_work_quick_init();
        judge_flag = 0;
        SE_All_Off();
        if (Mode_Type == 0) {
            Check_Naming(0);
            Check_Naming(1);
        }
        memset(pcon_rno, 0, sizeof pcon_rno);
        appear_type = 1;
        Continue_Coin2[WINNER & 1] = 0;
        if (mg_human(WINNER) || Mode_Type == 1 || Mode_Type == 5) {
            mg_game_task_scene(3, 5);
            // Must follow the win scene's set-up, because an ending overwrites the scene and entry
            // numbers chosen there.
            Check_Ending();
            Continue_Coin2[WINNER & 1] = 0;
        } else {
            // A CPU winner leads to scene 4 instead, where the beaten player's entry state takes
            // over.
            mg_game_task_scene(4, 6);
            E_07_Flag[0] = E_07_Flag[1] = 0;
        }
        Clear_Flash_No();
        mg_step(2); // handed over: nothing more
        break;
    default:
        break;
    }
}

// Announces the extra opponent for 90 and then 60 frames, covers the screen and passes control to
// game scene 11. Step 5 does nothing, so the hand-over happens once.
static void Game_Manage_11th(void) {
    switch (C_No[1]) {
    case 0:
        Forbid_Break = (s8)255;
        EM_Rank = 2;
        VREM_Country = Battle_Country;
        C_Timer = 90;
        effect_81_init(30);
        mg_step(1);
        break;
    case 1:
        if (mg_count()) {
            C_Timer = 60;
            mg_step(2);
        }
        break;
    case 2:
        if (mg_count()) {
            mg_step(3);
        }
        break;
    case 3:
        Switch_Screen_Init();
        mg_step(4);
        break;
    case 4:
        if (Switch_Screen(0)) {
            G_No[1] = 11;
            G_No[2] = G_No[3] = 0;
            E_No[0] = 9;
            E_No[1] = E_No[2] = E_No[3] = 0;
            effect_work_kill_mod_plcol();
            Cover_Timer = 21;
            mg_step(5);
        }
        break;
    default:
        break;
    }
}

static void Game_Manage_12th(void);
static void Game_Manage_13th(void) {}

// Indexed by C_No[0] from 0, while the function names count from 1: state 7 is Game_Manage_8th.
// Numbers given to mg_goto are always the index.
static void (*const Game_Manage_Jmp_Tbl[13])(void) = {
    Game_Manage_1st, Game_Manage_2nd, Game_Manage_3rd,  Game_Manage_4th,  Game_Manage_5th,
    Game_Manage_6th, Game_Manage_7th, Game_Manage_8th,  Game_Manage_9th,  Game_Manage_10th,
    Game_Manage_11th, Game_Manage_12th, Game_Manage_13th,
};

s32 Game_Management(void) {
    // A break-in stops everything, including the music timers further down.
    if (Break_Into) {
        return 0;
    }
    // Cleared on every call, so a finished state has to set it again each time it wants to report
    // the end.
    MANAGE_X = 0;
    if (C_No[0] < 13) {
        Game_Manage_Jmp_Tbl[C_No[0]]();
    }
    BGM_Fade_Sub();
    BGM_Control();
    return MANAGE_X;
}

// --- Difficulty, records and music ---------------------------------------------

static void mg_hold_999(u16 *record) {
    if (*record < 999) {
        (*record)++;
    }
}

void Update_VS_Data(void) {
    s16 w = mg_w(), l = mg_l();
    if (!Match_Is_Won()) {
        Score[l][0] = Stock_Score[l]; // the lost round's points are taken away
        return;
    }
    WINNER = (s8)w;
    LOSER = (s8)l;
    Stock_My_char[l] = My_char[l];
    Stock_Player_Color[l] = Player_Color[l];
    if (Play_Type != 0) {
        return;
    }
    if (mg_human(w)) {
        // Carried over to the next stage, where Game_Manage_1st reads it back.
        SC_Personal_Time[w] = (u16)Control_Time;
        Stage_Continue[w] = 0;
        memset(Request_Disp_Rank[l], -1, sizeof Request_Disp_Rank[l]);
        Stock_Com_Color[w] = -1;
        Stock_Com_Arts[w] = -1;
        s16 ix = VS_Index[w];
        if (ix >= 0 && ix < 10) {
            EM_History[w][ix] = (u8)EM_id;
        }
        Result_Timer[w] += 30;
        if (EM_id == 17) {
            // The extra opponent is not part of the ladder: its entry remembers the position at
            // which it was beaten, and VS_Index does not move.
            Break_Com[w][17] = (s8)VS_Index[w];
        } else {
            VS_Index[w]++;
            Break_Com[w][EM_id % 20] = 1;
        }
        if (PL_Wins[l] != 0) {
            Straight_Counter[w] = 0;
            Straight_Flag[w] = 1;
        }
        // The counterpart of the step down in Loser_Sub, held at 7.
        Round_Level = Round_Level + 1 < 7 ? Round_Level + 1 : 7;
    } else {
        Score[l][0] = Stage_Stock_Score[l]; // the whole stage's points
        SC_Personal_Time[l] = (u16)Control_Time;
        Win_Record[l] = 0;
        Straight_Counter[l] = 0;
        Straight_Flag[l] = 1;
    }
}

void Ck_Win_Record(void) {
    if (!Match_Is_Won()) {
        return;
    }
    s16 w = mg_w();
    // Mode 1 keeps its own totals for each side. Mode 0 between two players counts a run of wins,
    // so the loser's run is reset.
    if (Mode_Type == 1) {
        mg_hold_999(&VS_Win_Record[w]);
    } else if (Mode_Type == 0 && Play_Type == 1) {
        Win_Record[mg_l()] = 0;
        mg_hold_999(&Win_Record[w]);
        Stock_Win_Record[w] = Win_Record[w];
    }
}

s16 Check_BI_Grade(s16 PL_id) {
    s16 s = PL_id & 1;
    s16 n = VS_Index[s];
    // With no match behind it a side passes. Otherwise each of up to 16 stage grades has to be 9
    // or better.
    if (n <= 0) {
        return 1;
    }
    if (n > 16) {
        n = 16;
    }
    for (s16 i = 0; i < n; i++) {
        if (judge_final[s][0].vs_cpu_grade[i] < 9) {
            return 0;
        }
    }
    return 1;
}

static s32 mg_challenger_refused(s16 s) {
    const GradeFinalData *fd = &judge_final[s][0];
    if (Round_Result & 0x8000) {
        return 1;
    }
    // Refused if the extra opponent was already met, a continue was used, a round was lost on the
    // way, or the winner has not just won ladder match 7 or 8. VS_Index already includes the match
    // just won.
    if (Break_Com[s][17] || Continue_Coin[s] || (VS_Index[s] != 7 && VS_Index[s] != 8) || Straight_Flag[s]) {
        return 1;
    }
    if (judge_final[Player_id & 1][0].sp_point <= 1) {
        return 1;
    }
    // The number of super art finishes required depends on the wins-per-match option, since longer
    // matches give more chances.
    if (Super_Arts_Finish[s] < BIC_SA_Data[0][Battle_Number_Option()]) {
        return 1;
    }
    // One grade for each ladder match won so far, and all of them have to be above 8.
    s16 lines = VS_Index[s] == 8 ? 8 : 7;
    for (s16 i = 0; i < lines; i++) {
        if (fd->vs_cpu_grade[i] <= 8) {
            return 1;
        }
    }
    return 0;
}

s16 Check_Break_Into_CPU(s16 PL_id) {
    s16 s = PL_id & 1;
    // Both answers are withdrawn first, so a refusal also cancels what an earlier match had
    // granted.
    Break_Into_CPU = 0;
    Battle_VREM[s] = 0;
    if (mg_challenger_refused(s)) {
        return 0;
    }
    Break_Into_CPU = 2;
    Battle_VREM[s] = 1;
    return 1;
}

void BGM_Control(void) {
    // Each request is taken back before it is served, so it runs once. The timer in cases 1 and 3
    // is counted but not tested: a request is carried out on the first call.
    switch (BGM_No[0]) {
    case 1:
        BGM_Timer[0]--;
        /* fall through */
    case 2:
        BGM_No[0] = 0;
        if (Play_Type == 0 && EM_id == 17) {
            Stage_BGM(17, Round_num);
        } else {
            Stage_BGM((u16)bg_w.stage, Round_num);
        }
        break;
    case 3:
        BGM_No[0] = 0;
        BGM_Timer[0]--;
        Sound_SE(56);
        break;
    case 4:
        BGM_No[0] = 0;
        Sound_SE(56);
        break;
    default:
        break;
    }
}

void BGM_Fade_Sub(void) {
    // Phase 1 waits in silence, phase 2 raises the volume from -128 to 0 by one every second
    // frame, roughly 255 frames in all.
    if (BGM_No[1] == 1) {
        if (--BGM_Timer[1] == 0) {
            BGM_No[1] = 2;
            BGM_Timer[1] = 1;
            BGM_Vol = -128;
        }
    } else if (BGM_No[1] == 2) {
        if (--BGM_Timer[1] == 0) {
            BGM_Timer[1] = 2;
            BGM_Vol++;
            if (BGM_Vol >= 0) {
                BGM_Vol = 0;
                BGM_No[1] = 0;
            }
        }
        // While a fade-out is running the volume belongs to that fade, so only the counters go on
        // here.
        if (Music_Fade == 0) {
            SsBgmControl(0, BGM_Vol);
        }
    }
}

void Setup_BGM_Fade_In(s16 Time) {
    if (PB_Music_Off) {
        return;
    }
    BGM_No[1] = 1;
    // Kept in eight bits, so the wait can be at most 255 frames.
    BGM_Timer[1] = (u8)Time;
}

void Control_Music_Fade(s16 Time) {
    Setup_BGM_Fade_In(Time);
    // Silences the music at once; the call above has already set the time after which it rises
    // again.
    SsBgmControl(0, -128);
}

void Check_Fade_Out_BGM(s16 Time) {
    if (Music_Fade == 0 && Match_Is_Won()) {
        Music_Fade = 1;
        SsBgmFadeOut(Time);
    }
}

void Check_Stage_BGM(void) {
    s16 p = Player_id & 1;
    if (Play_Type == 1) {
        Stage_BGM((u16)bg_w.stage, Round_num);
        return;
    }
    if (EM_id == 17) {
        Stage_BGM(17, Round_num);
        return;
    }
    if (EM_id != 0 && EM_id != 1) {
        Stage_BGM((u16)bg_w.stage, Round_num);
        return;
    }
    // For opponent 0, and for opponent 1 against fighter 0, nothing plays until bit 0x80 is set.
    // mg_boss_music sets it at the start of the fight and calls here again.
    if (EM_id == 1 && My_char[p] != 0) {
        Stage_BGM((u16)bg_w.stage, Round_num);
    }
    if (Introduce_Boss[p][1] & 0x80) {
        Stage_BGM((u16)bg_w.stage, Round_num);
    }
}

// --- Bonus games -------------------------------------------------------------------

static s16 mg_player(void) { return Player_id & 1; }

u32 Setup_Final_Score(s16 Type) {
    u32 bonus;
    if (Type == 21) {
        bonus = (u32)(Bonus_Game_result * 1000);
        // The first perfect is read from the stocked result, so Game_Manage_12_2 has to store that
        // before calling.
        if (Stock_Bonus_Game_Result > 19) {
            bonus += Ball_Perfect_PTS[0][Bonus_Stage_Level % 5];
        }
        if (Bonus_Game_ex_result > 19) {
            bonus += Ball_Perfect_PTS[1][Bonus_Stage_Level % 5];
        }
    } else {
        Bonus_Score = Bonus_Game_result == 2 ? 30000 : Bonus_Game_result == 3 ? 50000 : 0;
        // With result 2 and Counter_hi 15 this is 30000 + 15000 = 45000. The second part is also
        // counted up on screen, and the sum is kept for a skip.
        Bonus_Score_Plus = Bonus_Score + (u32)(Counter_hi * 1000);
        bonus = Bonus_Score_Plus;
    }
    // Works on a copy. The player's score is unchanged; the total only tells a skip where the
    // count would have ended.
    u32 total = Score[mg_player()][0];
    score_add_capped(&total, bonus);
    return total;
}

void Check_Bonus_Perfect(void) {
    PB_Status = 0;
    // Has to run before the count, which takes Bonus_Game_result down to 0.
    if (Bonus_Game_result > 19) {
        PB_Status |= 1;
    }
    if (Bonus_Game_ex_result > 19) {
        PB_Status |= 2;
    }
}

void Flash_Bonus_Perfect(void) {
    if (PB_Status >= 1 && PB_Status <= 3) {
        Suicide[5] = 1;
    }
}

static void mg_show_score(u8 ix, u32 value, s16 x, s16 y) {
    Disp_Score_Buff[ix] = value;
    effect_14_init(ix, x, y, 15);
}

void Disp_Bonus_Perfect(void) {
    s16 level = Bonus_Stage_Level % 5;
    // The perfect lines have numbers of their own: the counted score above
    // them stays on the screen.
    if (PB_Status & 1) {
        effect_08_init(6, 0, 5, 15, 0);
        Disp_Score_Buff[BONUS_NUM_PERFECT_1] = Ball_Perfect_PTS[0][level];
        effect_14_init(BONUS_NUM_PERFECT_1, 35, 15, 15);
    }
    // A second perfect on its own takes the first one's place at 5; with both, it moves down to 9.
    if (PB_Status == 2) {
        effect_08_init(6, 0, 5, 26, 1);
        Disp_Score_Buff[BONUS_NUM_PERFECT_2] = Ball_Perfect_PTS[1][level];
        effect_14_init(BONUS_NUM_PERFECT_2, 35, 15, 26);
    } else if (PB_Status == 3) {
        effect_08_init(6, 0, 9, 26, 1);
        Disp_Score_Buff[BONUS_NUM_PERFECT_2] = Ball_Perfect_PTS[1][level];
        effect_14_init(BONUS_NUM_PERFECT_2, 35, 19, 26);
    }
    SsRequest(102 + Winner_id);
}

// What of the bonus result is already on the screen (Disp_Bonus_Contents):
// a skip shows nothing a second time. Effect 14's creator clears the flag,
// so it is set after the numbers are made.
enum { BONUS_SHOWN_SCORE = 1, BONUS_SHOWN_PERFECT = 2 };

// The skip's score number: the value always becomes the final one, the
// number itself is made only when none is shown yet.
static void mg_skip_score(u32 value, u8 shown) {
    if (shown) {
        Disp_Score_Buff[BONUS_NUM_SCORE] = value;
    } else {
        mg_show_score(BONUS_NUM_SCORE, value, 35, 11);
    }
}

// Jumps to the end of the bonus count. The score is set to the total worked out beforehand instead
// of being added to, so whatever was already counted does not come in twice. The sub-steps chosen
// at the end lie outside the skippable range, so a second press cannot run this again.
void Bonus_Cut_Sub(void) {
    s16 p = mg_player();
    u8 shown = Disp_Bonus_Contents;
    Sound_SE(100);
    Bonus_Game_result = 0;
    Score[p][0] = Final_Bonus_Score > KS_SCORE_CAP ? KS_SCORE_CAP : Final_Bonus_Score;
    if (!shown) {
        effect_08_init(7, 0, 1, 15, 0);
    }
    if (Bonus_Type == 21) {
        mg_skip_score((u32)(Stock_Bonus_Game_Result * 1000), shown);
        if (!(shown & BONUS_SHOWN_PERFECT)) {
            Disp_Bonus_Perfect();
        }
        Flash_Bonus_Perfect();
        C_No[2] = 3;
    } else {
        bcounter_down(1);
        mg_skip_score(Bonus_Score_Plus, shown);
        C_No[2] = 4;
    }
    // Lands in the default branch of sub-step 3, which passes on without paying the perfect points
    // a second time; they are part of the final score.
    C_No[3] = 99;
    C_Timer = 90;
}

static s32 mg_bonus_skip(void) {
    if (!Scene_Cut) {
        return 0;
    }
    Bonus_Cut_Sub();
    return 1;
}

static void mg_bonus_next_step(u8 step) {
    mg_step(step);
    // Fighters may act from here on, and the screen holds no bonus result yet.
    Allow_a_battle_f = 1;
    Disp_Bonus_Contents = 0;
}

static void Game_Manage_12_0(void) {
    Suicide[0] = Suicide[5] = Suicide[6] = 0;
    // The result cells flash by the perfects: none are known yet, whatever
    // an earlier bonus of the credit found.
    PB_Status = 0;
    if (effect_84_init() != 0) {
        return;
    }
    request_message = 0;
    mg_clear_round_flags();
    memset(Message_Suicide, 0, sizeof Message_Suicide);
    for (s16 s = 0; s < 2; s++) {
        Round_Operator[s] = plw[s].wu.operator_ != 0;
    }
    Stage_Stock_Score[mg_player()] = Score[mg_player()][0];
    // The two bonus games share this state but not its steps: type 20 uses 6 to 9, any other type
    // 1 to 5.
    if (Bonus_Type == 20) {
        mg_step(6);
        Time_Stop = 1;
        Time_Over = 0;
        Exit_No = 0;
        Unit_Of_Timer = 0;
        bcount_cont_init();
    } else {
        mg_step(1);
    }
}

static void Game_Manage_12_1(void) {
    bcount_cont_main();
    if (Next_Step) {
        // Shared by steps 1 and 6, so it moves on by one: to 2 for one game and 7 for the other.
        mg_bonus_next_step((u8)(C_No[1] + 1));
    }
}

static void mg_bonus_result_common(void) {
    C_Timer = 30;
    Allow_a_battle_f = 0;
    Forbid_Break = (s8)255;
}

static void Game_Manage_12_2(void) {
    bcount_cont_main();
    if (!Bonus_Game_Complete) {
        return;
    }
    mg_bonus_result_common();
    mg_step(3);
    Completion_Bonus[mg_player()][1] = (s8)0x80;
    // The count-up uses Bonus_Game_result as its counter, so the original is kept for the final
    // score, a skip and the restore afterwards.
    Stock_Bonus_Game_Result = Bonus_Game_result;
    Bonus_Score = 0;
    Final_Bonus_Score = Setup_Final_Score(21);
    effect_58_init(6, 10, 169);
    grade_makeup_bonus_parameter(mg_player());
    Check_Bonus_Perfect();
    // Without a perfect the announcement in step 3 is left out and the count begins after 30
    // frames.
    if (PB_Status == 0) {
        mg_step(4);
    } else {
        C_Timer = 20;
    }
    cpExitTask(4);
}

// Announces the perfect with the message and effects used after a perfect round, then goes on to
// the count.
static void Game_Manage_12_3(void) {
    switch (C_No[2]) {
    case 0:
        if (Cut_Cut_C_Timer() <= 0) {
            C_Timer = 10;
            request_center_message(4);
            effect_58_init(6, 1, 155);
            effect_58_init(6, 60, 156);
            C_No[2] = 1;
        }
        break;
    case 1:
        if (request_message == 0) {
            C_Timer = 6;
            C_No[2] = 2;
        }
        break;
    case 2:
        if (mg_count()) {
            C_Timer = 20;
            C_No[2] = 3;
        }
        break;
    default:
        if (Cut_Cut_C_Timer() <= 0) {
            mg_step(4);
            C_Timer = 30;
        }
        break;
    }
}

static void mg_bonus_count_tick(void) {
    s16 p = mg_player();
    // Shown bonus and real score rise together by 1000, so they agree even if the count is cut
    // short.
    Bonus_Score += 1000;
    score_add_capped(&Score[p][0], 1000);
    Disp_Score_Buff[0] = Bonus_Score;
    Sound_SE(100);
}

static void mg_ball_perfect_points(void) {
    s16 p = mg_player(), level = Bonus_Stage_Level % 5;
    if (PB_Status & 1) {
        score_add_capped(&Score[p][0], Ball_Perfect_PTS[0][level]);
    }
    if (PB_Status & 2) {
        score_add_capped(&Score[p][0], Ball_Perfect_PTS[1][level]);
    }
    Flash_Bonus_Perfect();
}

static void mg_ball_count_done(void) {
    // Without a perfect, part 0 follows after 20 frames and closes the count. With one, part 1
    // shows the perfect lines and part 2 pays them.
    C_No[2] = 3;
    if (PB_Status == 0) {
        C_No[3] = 0;
        C_Timer = 20;
    } else {
        C_No[3] = 1;
        C_Timer = 10;
    }
}

static void Game_Manage_12_4(void) {
    // A skip works until the perfect points are paid. Part 99, set by a skip, and the final wait
    // are excluded.
    s32 skippable = C_No[2] <= 2 || (C_No[2] == 3 && C_No[3] <= 2);
    if (skippable && mg_bonus_skip()) {
        return;
    }
    switch (C_No[2]) {
    case 0:
        if (mg_count()) {
            C_Timer = 20;
            effect_08_init(7, 0, 1, 15, 0);
            mg_show_score(0, Bonus_Score, 35, 11);
            Disp_Bonus_Contents = BONUS_SHOWN_SCORE;
            C_No[2] = 1;
        }
        break;
    case 1:
        if (mg_count()) {
            C_Timer = 1;
            Bonus_Score = 0;
            C_No[2] = 2;
        }
        break;
    case 2:
        if (!mg_count()) {
            break;
        }
        // One count every 3 frames: a result of 15 makes 15 steps and 15000 points.
        if (Bonus_Game_result > 0) {
            mg_bonus_count_tick();
            Bonus_Game_result--;
            C_Timer = 3;
        } else if (Bonus_Score != 0 || (PB_Status & 2)) {
            mg_ball_count_done();
        } else {
            // Nothing was counted and no second perfect: straight on.
            C_No[2] = 4;
            C_Timer = 30;
        }
        break;
    case 3:
        if (!mg_count()) {
            break;
        }
        switch (C_No[3]) {
        case 1:
            C_No[3] = 2;
            C_Timer = 10;
            Disp_Bonus_Perfect();
            Disp_Bonus_Contents = BONUS_SHOWN_SCORE | BONUS_SHOWN_PERFECT;
            break;
        case 2:
            C_No[3] = 3;
            C_Timer = 40;
            mg_ball_perfect_points();
            break;
        case 0:
            // Puts back the result that the count used up.
            Bonus_Game_result = Stock_Bonus_Game_Result;
            /* fall through */
        default:
            C_No[2] = 4;
            C_Timer = 30;
            break;
        }
        break;
    default:
        if (Cut_Cut_C_Timer() <= 0) {
            mg_step(5);
            C_Timer = 10;
            Forbid_Break = 0;
            Suicide[5] = 1;
            Check_Fade_Out_BGM(546);
        }
        break;
    }
}

// The last wait: 10 frames, then 20 more (skippable); then the bonus stage is over.
static void Game_Manage_12_5(void) {
    switch (C_No[2]) {
    case 0:
        if (mg_count()) {
            C_Timer = 20;
            C_No[2] = 1;
        }
        break;
    case 1:
        if (mg_count_skip()) {
            C_No[2] = 2;
            MANAGE_X = 1;
        }
        break;
    default:
        // Repeated because Game_Management clears the flag on every call.
        MANAGE_X = 1;
        break;
    }
}

void Check_Time_Over(void) {
    // Runs beside the bonus game using its sub-step: 0 waits for the time to run out, 1 shows the
    // message for 60 frames, 2 stays quiet so that the message comes only once.
    if (C_No[2] == 0) {
        if (Time_Over) {
            C_Timer = 60;
            request_center_message(2);
            SsRequest(143);
            C_No[2] = 1;
        }
    } else if (C_No[2] == 1) {
        if (mg_count()) {
            Game_pause = 0;
            Suicide[5] = 1;
            C_No[2] = 2;
        }
    }
}

static void Game_Manage_12_7(void) {
    bcount_cont_main();
    Check_Time_Over();
    if (!Bonus_Game_Complete) {
        return;
    }
    mg_bonus_result_common();
    mg_step(8);
    Completion_Bonus[mg_player()][0] = (s8)0x80;
    Final_Bonus_Score = Setup_Final_Score(20);
    grade_makeup_bonus_parameter(mg_player());
    effect_58_init(6, 10, 169);
}

static void Game_Manage_12_8(void) {
    s16 p = mg_player();
    // Sub-step 0 has its own rule for skipping, further down.
    if (C_No[2] >= 1 && C_No[2] <= 3 && mg_bonus_skip()) {
        return;
    }
    switch (C_No[2]) {
    case 0:
        if (C_No[3] == 0) {
            // Reused as the signal that the result picture is ready, so the value that started the
            // game has to be cleared before the picture is made.
            Next_Step = 0;
            // Only the picture ends its wait: with the pool full it is asked
            // for again next frame.
            if (effect_35_init(60, 10) != 0) {
                break;
            }
            C_No[3] = 1;
        } else if (C_No[3] == 1) {
            if (Next_Step) {
                C_Timer = 20;
                C_No[3] = 2;
            }
        } else {
            // Only the last 10 frames of the result picture can be skipped.
            if (Scene_Cut && C_Timer <= 10) {
                Bonus_Cut_Sub();
                break;
            }
            if (mg_count()) {
                C_No[2] = 1;
                C_No[3] = 0;
                C_Timer = 30;
            }
        }
        break;
    case 1:
        if (!mg_count()) {
            break;
        }
        C_Timer = 20;
        // The fixed part of the bonus is paid in one go; only the counter's part is counted up
        // afterwards.
        score_add_capped(&Score[p][0], Bonus_Score);
        effect_08_init(7, 0, 1, 15, 0);
        mg_show_score(0, Bonus_Score, 35, 11);
        Disp_Bonus_Contents = BONUS_SHOWN_SCORE;
        if (Bonus_Game_result == 0) {
            // Nothing remains to be counted, so this goes past the numbered cases to the closing
            // wait, with 120 frames to read the result.
            C_No[2] = 99;
            C_Timer = 120;
        } else {
            C_No[2] = 2;
        }
        break;
    case 2:
        if (mg_count()) {
            C_Timer = 1;
            C_No[2] = 3;
        }
        break;
    case 3:
        if (!mg_count()) {
            break;
        }
        score_add_capped(&Score[p][0], 1000);
        Bonus_Score += 1000;
        Disp_Score_Buff[0] = Bonus_Score;
        Sound_SE(100);
        C_Timer = 3;
        // The counter goes down by one call for each 1000 points, and the count ends when it
        // reports 0 or less.
        if (bcounter_down(0) <= 0) {
            C_No[2] = 4;
        }
        break;
    case 4:
        if (mg_count()) {
            C_No[2] = 5;
            C_Timer = 30;
        }
        break;
    default:
        if (Cut_Cut_C_Timer() <= 0) {
            mg_step(9);
            C_Timer = 10;
            Forbid_Break = 0;
            Suicide[5] = (s8)0x80;
            Check_Fade_Out_BGM(546);
        }
        break;
    }
}

static void Game_Manage_12th(void) {
    switch (C_No[1]) {
    case 0: Game_Manage_12_0(); break;
    case 1: Game_Manage_12_1(); break;
    case 2: Game_Manage_12_2(); break;
    case 3: Game_Manage_12_3(); break;
    case 4: Game_Manage_12_4(); break;
    case 5: Game_Manage_12_5(); break;
    case 6: Game_Manage_12_1(); break;
    case 7: Game_Manage_12_7(); break;
    case 8: Game_Manage_12_8(); break;
    // Step 9 ends here: both games share the same closing wait.
    default: Game_Manage_12_5(); break;
    }
    if (Bonus_Type == 20) {
        // Written after the step has run, so the display shows this frame's counter.
        bcounter_write();
    }
}
