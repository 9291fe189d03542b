/*
 * Lets round management run without real sound, effects, tasks or pads. A fake here may log its
 * call through rec, answer from a g_sa_ variable, or do nothing; some also set at once a global
 * the flow may be waiting on, such as Next_Step or request_message. A test calls sa_fakes_reset
 * first, then scripts its answers and pads, runs the code and reads the log with sa_calls_with.
 * Answers set before the reset are lost.
 */
#include "sa_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "CPU.h"
#include "ENDING.h"
#include "Flash_LP.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "TASK.h"
#include "appear.h"
#include "count.h"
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
#include "se.h"
#include "spgauge.h"
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "VelSDK/common/flPAD.h"
#include "Win.h"
#include "bg.h"
#include "cmb_win.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "ldreq.h"
#include "menu.h"
#include "sc_sub.h"
#include "sel_pl.h"
#include "sound.h"

std::vector<std::string> g_sa_calls;
// The round's HUD objects' globals that round management writes.
s8 Message_Suicide[4];
u8 PB_Status;
u32 Disp_Score_Buff[BONUS_NUMBERS];
s32 g_sa_menu_task;
s16 g_sa_cpu_level;
s32 g_sa_normal_attack;
s16 g_sa_combo_goes_on[2];
s32 g_sa_button;
s32 g_sa_wipe_frames;
s32 g_sa_fail_84;
s32 g_sa_fail_b2;
s32 g_sa_fail_35;
s16 g_sa_bcounter;
s32 g_sa_extra_setting;
static s32 s_wipe_calls, s_revival_calls;

// Formats one log line and stores it as a string copy, so the local buffer can go. vsnprintf cuts
// a line at 255 characters rather than overrun buf.
static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_sa_calls.push_back(buf);
}

// Compares plain text from the start of the line, so "cpExitTask 1" also finds "cpExitTask 10". An
// empty prefix returns the whole log. The result holds copies in call order, so a later reset does
// not change it.
std::vector<std::string> sa_calls_with(const char *prefix) {
    std::vector<std::string> out;
    for (const std::string &c : g_sa_calls) {
        if (c.compare(0, strlen(prefix), prefix) == 0) {
            out.push_back(c);
        }
    }
    return out;
}

// Game globals owned by neighbours.
PLW plw[2];
SA_WORK super_arts[2];
s16 pcon_rno[4];
u8 pcon_dp_flag;
u16 Round_Result;
u8 test_flag;
u8 Game_pause;
u16 Game_timer;
u8 Mode_Type, Play_Type, Present_Mode;
s8 WINNER, LOSER, WGJ_Target;
u8 My_char[2];
s16 VS_Index[2];
u8 Continue_Coin[2];
u8 vib_sel[2];
_SAVE_W save_w[6];
BG bg_w;
MPP mpp_w;
static FLPAD s_pads[4];
// Both entries point at s_pads[0], so code that reads a pad through either one sees port 0.
FLPAD *flpad_adr[2] = {s_pads, s_pads};

s8 Demo_Flag, Stop_Combo, Champion;
u8 Training_ID, Disp_Attack_Data;
TrainingData2 tr_data[2];
u8 paring_counter[2];

s16 check_combo_end(s16 side) {
    rec("check_combo_end %d", side);
    return g_sa_combo_goes_on[side];
}
void combo_message_set(u8 pl, u8 kind, u8 x, u8 num, u8 hi, u8 low) {
    rec("combo_message_set %d %d %d %d %d %d", pl, kind, x, num, hi, low);
}
// pts is left out of the log, so a test can check the count and digit there but not the points.
void combo_pts_set(u8 pl, u8 x, u8 num, const s8 *pts, s8 digit) {
    rec("combo_pts_set %d %d %d %d", pl, x, num, digit);
}
void Score_Sub(void) { rec("Score_Sub"); }
void SsRequest(s32 code) { rec("SsRequest %d", code); }

u8 Allow_a_battle_f, Bonus_Type, C_No[4], Extra_Break, Introduce_Boss[2][2], Direction_Working[6];
s8 Break_Com[2][20], Break_Into, COM_id, Completion_Bonus[2][2], Continue_Count[2], Cover_Timer;
u8 CP_No[2][4], EM_History[2][10], E_No[4], G_No[4], M_No[4], End_PL, Order[148], Order_Dir[148], Order_Timer[148];
s8 EM_Rank, EM_id, Fade_Flag, Forbid_Break, Next_Step, Operator_Status[2], Player_Color[2], Player_id;
u8 Pause_ID, Play_Mode, SA_shadow_on, Scene_Cut, Stop_Update_Score, VREM_Country, Counter_hi;
s16 C_Timer, Control_Time, G_Timer, Limit_Time, Max_vitality, Round_Level, appear_type, omop_cockpit;
s8 Request_Break[2], Stock_Com_Arts[2], Stop_SG, Suicide[8], aurvin_flag, bg_app;
u16 Lever_LR[2], sag_inc_timer[2], gauge_stop_flag[2], vital_inc_timer, vital_dec_timer;
_REPLAY_W Replay_w;
Round_Timer round_timer;
_TASK task[11];
s16 Lag_Ptr;
s16 Lag_Timer;
s8 Reserve_Cut, Pause_Hit_Marks, Appear_VREM, New_Challenger, E_07_Flag[2];
s16 Sel_PL_Complete[2], Sel_Arts_Complete[2], Unit_Of_Timer;
u8 Exit_No, E_Number[2][4], Continue_Coin2[2], Stage_Continue[2];
s8 Rank_In[2][4], Continue_Count_Down[2], Request_Disp_Rank[2][4], Stock_Player_Color[2], Best_Grade[2];
s16 Stock_Com_Color[2];
u16 Result_Timer[2];
u8 Stock_My_char[2], Battle_Country;
s16 Separate_Area[2][3], Shell_Separate_Area[2][3];
u8 paring_ctr_vs[2][2], paring_ctr_ori[2], win_pause_go, win_sp_flag;
s16 Appear_end;
u8 flash_win_type[2][4], sync_win_type[2][4];

// Sound.
void Sound_SE(s16 code) { rec("Sound_SE %d", code); }
void SsBgmControl(s32 ignored, s32 v) { rec("SsBgmControl %d %d", ignored, v); }
void SsBgmFadeOut(s32 time) { rec("SsBgmFadeOut %d", time); }
void Stage_BGM(u16 stage, u16 round) { rec("Stage_BGM %d %d", stage, round); }
void Finish_SE(void) { rec("Finish_SE"); }
void SE_All_Off(void) { rec("SE_All_Off"); }

// Tasks and screens.
void cpReadyTask(u16 num, void (*func)(_TASK *)) { rec("cpReadyTask %d", num); }
void cpExitTask(u16 num) { rec("cpExitTask %d", num); }
void Menu_Task(_TASK *task_ptr) {}
void Pause_Task(_TASK *task_ptr) {}
// Counts before it compares: with g_sa_wipe_frames at 10, calls 1 to 9 after an init return 0 and
// the tenth returns 1. Later calls keep returning 1 until Switch_Screen_Init zeroes the counter;
// without that, the next wipe would end on its first call.
s32 Switch_Screen(u8 Wipe_Type) { return ++s_wipe_calls >= g_sa_wipe_frames; }
s32 Switch_Screen_Revival(u8 Wipe_Type) { return ++s_revival_calls >= g_sa_wipe_frames; }
void Switch_Screen_Init(void) {
    rec("Switch_Screen_Init");
    s_wipe_calls = s_revival_calls = 0;
}
// The timer drops by one on every call, and the wait ends when the old value was 1 or less. A held
// button ends it earlier, once the new value is within Limit: from 10 with Limit 4, the sixth call
// ends it with the button, the tenth without.
s32 Button_Cut_EX(s16 *Timer, s16 Limit) {
    s16 was = (*Timer)--;
    return was <= 1 || (*Timer <= Limit && g_sa_button);
}
// Returns the time left. A held button drops it to 0 at once; otherwise there is no floor, and a
// call at 0 gives -1.
s16 Cut_Cut_C_Timer(void) {
    if (g_sa_button) {
        C_Timer = 0;
        return 0;
    }
    return --C_Timer;
}
// Empty fakes like this one leave no log line, so a test cannot tell from the log whether they
// were called.
void Clear_Flash_No(void) {}
s32 Check_Extra_Setting(void) { return g_sa_extra_setting; }
void All_Clear_Suicide(void) {}
void FadeInit(void) {}
s32 FadeOut(u8 type, u8 step, u8 priority) {
    rec("FadeOut %d %d %d", type, step, priority);
    return 0;
}
void scfont_sqput(u16 x, u16 y, u8 atr, u8 page, u8 cx1, u8 cy1, u8 cx2, u8 cy2, u16 priority) {
    rec("scfont_sqput %d %d %d %d %d %d %d %d %d", x, y, atr, page, cx1, cy1, cx2, cy2, priority);
}
void Pause_Family_On(void) {}
void compel_bg_init_position(void) {}
void Ending_init(void) { rec("Ending_init"); }
void eff_hit_flag_clear(void) {}
void win_lose_work_clear(void) {}
void appear_work_clear(void) {}
void erase_extra_plef_work(void) {}

// Bonus counter.
void bcount_cont_init(void) {}
void bcount_cont_main(void) {}
void bcounter_write(void) {}
// A nonzero kind empties the counter at once; zero takes one off, so 5 becomes 4. It does not stop
// at 0: the next call gives -1.
s16 bcounter_down(u8 kind) {
    g_sa_bcounter = kind ? 0 : (s16)(g_sa_bcounter - 1);
    return g_sa_bcounter;
}

// Effects.
void effect_work_quick_init(void) { rec("effect_work_quick_init"); }
void effect_work_kill_mod_plcol(void) { rec("effect_work_kill_mod_plcol"); }
s32 effect_08_init(s16 sc_num, s16 x, s16 y, s16 atr, s16 color_type) {
    rec("effect_08_init %d %d %d %d %d", sc_num, x, y, atr, color_type);
    return 0;
}
s32 effect_14_init(s16 id, s16 x, s16 y, s16 atr) {
    Disp_Bonus_Contents = 0;  // as the real creator does
    rec("effect_14_init %d %d %d %d", id, x, y, atr);
    return 0;
}
// Each scripted failure is used up by one call, which returns -1 and logs nothing. With
// g_sa_fail_35 at 2, the third call is the first to be logged, to set Next_Step and to return 0,
// so a test can see whether the caller tries again.
s32 effect_35_init(s16 wait_timer, s16 c_type) {
    if (g_sa_fail_35 > 0) {
        g_sa_fail_35--;
        return -1;
    }
    rec("effect_35_init %d %d", wait_timer, c_type);
    Next_Step = 1;
    return 0;
}
s32 effect_56_init(s16 type, s16 kill) {
    rec("effect_56_init %d %d", type, kill);
    return 0;
}
s32 effect_58_init(s16 id, s16 time0, s16 option) {
    rec("effect_58_init %d %d %d", id, time0, option);
    return 0;
}
s32 effect_76_init(s16 dir_old) {
    rec("effect_76_init %d", dir_old);
    return 0;
}
s32 effect_81_init(s16 Time) {
    rec("effect_81_init %d", Time);
    return 0;
}
// Clears request_message in the creating call itself, so no frame has to pass for it. A scripted
// failure returns before that and leaves the request standing.
s32 effect_84_init(void) {
    if (g_sa_fail_84 > 0) {
        g_sa_fail_84--;
        return -1;
    }
    rec("effect_84_init");
    request_message = 0;
    return 0;
}
s32 effect_92_init(s16 PL_id, s16 win_number) {
    rec("effect_92_init %d %d", PL_id, win_number);
    return 0;
}
// Same pattern as effect_35_init: only a successful call is logged and sets Next_Step.
s32 effect_B2_init(void) {
    if (g_sa_fail_b2 > 0) {
        g_sa_fail_b2--;
        return -1;
    }
    rec("effect_B2_init");
    Next_Step = 1;
    return 0;
}
s32 effect_G0_init(s16 order, s16 Time, u32 score, s16 Pos_Index) {
    rec("effect_G0_init %d %d %u %d", order, Time, score, Pos_Index);
    return 0;
}
s32 effect_J4_init(s16 data2) { return 0; }

s32 Check_Menu_Task(void) { return g_sa_menu_task; }
s16 Setup_Lv10(s16 xx) { return g_sa_cpu_level; }
s32 check_normal_attack(u8 waza) { return g_sa_normal_attack; }
// The offset makes a converted number easy to tell from a raw one: fighter 3 gives 103. The cast
// wraps past 255, so 156 would give 0.
u8 old_my_char_check(u8 fighter, u8 mode) { return (u8)(fighter + 100); }
void waitVsyncDummy(void) { rec("waitVsyncDummy"); }
int32_t xb_PADSetVibration(int32_t pad, int32_t strength, int32_t frames) {
    rec("xb_PADSetVibration %d %d %d", pad, strength, frames);
    return 1;
}

// The handle is given the pad's own address simply to be non-null. port indexes s_pads and must be
// 0 to 3.
void sa_pad_present(s32 port, s32 present) {
    s_pads[port].kind = present ? 0x8001 : 0x8000;
    s_pads[port].conn.xbox.handle = present ? &s_pads[port] : nullptr;
}

// Keeps the kind of a present pad and clears just the handle, so code that looks at kind alone
// would take it for connected.
void sa_pad_disconnected(s32 port) {
    s_pads[port].kind = 0x8001;
    s_pads[port].conn.xbox.handle = nullptr;
}

// Brings back the default answers as well as the state. C_No, G_No and E_No are not touched here;
// round_stage_setup clears them itself.
void sa_fakes_reset(void) {
    g_sa_calls.clear();
    g_sa_menu_task = 0;
    g_sa_cpu_level = 0;
    g_sa_normal_attack = 1;
    memset(plw, 0, sizeof plw);
    memset(super_arts, 0, sizeof super_arts);
    memset(remake_power, 0, sizeof remake_power);
    // Has to follow the memsets, which wipe these pointers. Each fighter is tied to the entries of
    // its own side.
    for (s32 s = 0; s < 2; s++) {
        plw[s].wu.id = (s16)s;
        plw[s].wu.work_id = 1;
        plw[s].sa = &super_arts[s];
        plw[s].cb = &combo_type[s];
        plw[s].rp = &remake_power[s];
    }
    memset(pcon_rno, 0, sizeof pcon_rno);
    pcon_dp_flag = 0;
    Round_Result = 0;
    test_flag = 0;
    Game_pause = 0;
    Game_timer = 0;
    Mode_Type = Play_Type = Present_Mode = 0;
    WINNER = LOSER = WGJ_Target = 0;
    memset(My_char, 0, sizeof My_char);
    memset(VS_Index, 0, sizeof VS_Index);
    memset(Continue_Coin, 0, sizeof Continue_Coin);
    memset(vib_sel, 0, sizeof vib_sel);
    memset(save_w, 0, sizeof save_w);
    memset(&bg_w, 0, sizeof bg_w);
    memset(&mpp_w, 0, sizeof mpp_w);
    for (s32 i = 0; i < 4; i++) {
        mpp_w.xb_player_port[i] = -1;
    }
    memset(s_pads, 0, sizeof s_pads);
    g_sa_combo_goes_on[0] = g_sa_combo_goes_on[1] = 0;
    Demo_Flag = 1;
    Stop_Combo = Champion = 0;
    Training_ID = Disp_Attack_Data = 0;
    memset(tr_data, 0, sizeof tr_data);
    memset(paring_counter, 0, sizeof paring_counter);
    g_sa_button = 0;
    g_sa_wipe_frames = 10;
    g_sa_fail_84 = g_sa_fail_b2 = g_sa_fail_35 = 0;
    g_sa_bcounter = 0;
    g_sa_extra_setting = 0;
    s_wipe_calls = s_revival_calls = 0;
}
