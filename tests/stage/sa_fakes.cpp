#include "sa_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "CPU.h"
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
s32 g_sa_menu_task;
s16 g_sa_cpu_level;
s32 g_sa_normal_attack;
s16 g_sa_combo_goes_on[2];

static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_sa_calls.push_back(buf);
}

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
void combo_pts_set(u8 pl, u8 x, u8 num, const s8 *pts, s8 digit) {
    rec("combo_pts_set %d %d %d %d", pl, x, num, digit);
}
void Score_Sub(void) { rec("Score_Sub"); }
void SsRequest(s32 code) { rec("SsRequest %d", code); }

s32 Check_Menu_Task(void) { return g_sa_menu_task; }
s16 Setup_Lv10(s16 xx) { return g_sa_cpu_level; }
s32 check_normal_attack(u8 waza) { return g_sa_normal_attack; }
u8 old_my_char_check(u8 fighter, u8 mode) { return (u8)(fighter + 100); }
void waitVsyncDummy(void) { rec("waitVsyncDummy"); }
int32_t xb_PADSetVibration(int32_t pad, int32_t strength, int32_t frames) {
    rec("xb_PADSetVibration %d %d %d", pad, strength, frames);
    return 1;
}

void sa_pad_present(s32 port, s32 present) {
    s_pads[port].kind = present ? 0x8001 : 0x8000;
    s_pads[port].conn.xbox.handle = present ? &s_pads[port] : nullptr;
}

void sa_fakes_reset(void) {
    g_sa_calls.clear();
    g_sa_menu_task = 0;
    g_sa_cpu_level = 0;
    g_sa_normal_attack = 1;
    memset(plw, 0, sizeof plw);
    memset(super_arts, 0, sizeof super_arts);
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
}
