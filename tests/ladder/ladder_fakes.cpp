#include "ladder_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "cmb_win.h"
#include "eff79.h"
#include "host/ks_input.h"
#include "ldreq.h"
#include "se.h"
#include "sel_pl.h"

std::vector<std::string> g_calls;
std::map<std::string, int> g_answer;

void fake_rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_calls.push_back(buf);
}

std::vector<int> fake_sounds(void) {
    std::vector<int> out;
    for (const std::string &c : g_calls)
        if (c.rfind("Sound_SE ", 0) == 0) out.push_back(atoi(c.c_str() + 9));
    return out;
}

std::vector<std::string> fake_calls_of(const char *prefix) {
    std::vector<std::string> out;
    for (const std::string &c : g_calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

int fake_answer(const char *name) {
    auto it = g_answer.find(name);
    return it == g_answer.end() ? 0 : it->second;
}

// Neighbour globals.
PLW plw[2];
u8 paring_counter[2];
s8 paring_bonus_r[2];
s8 Time_Stop, Time_Over;
s8 Moving_Plate[2], Moving_Plate_Counter[2];
s16 Sel_PL_Complete[2];
s16 ID;
u8 Aborigine;
_SAVE_W save_w[6];
u8 Present_Mode;
BG bg_w;
uint16_t p1sw_0, p2sw_0, p1sw_1, p2sw_1;
s8 Operator_Status[2];
u8 Bonus_Type;
s8 Stock_Com_Arts[2];
s16 Random_ix16;

// The table random numbers by the game's own rule, over its table.
int random_16(void) {
    Random_ix16 = (s16)((Random_ix16 + 1) & 63);
    return random_tbl_16[Random_ix16];
}

void Sound_SE(s16 code) { fake_rec("Sound_SE %d", code); }
void Push_LDREQ_Queue_BG(s16 ix) { fake_rec("Push_LDREQ_Queue_BG %d", ix); }
void Push_LDREQ_Queue_Player(s16 id, s16 ix) { fake_rec("Push_LDREQ_Queue_Player %d %d", id, ix); }
void Setup_ID(void) {
    Player_id = Operator_Status[0] ? 0 : 1;
    COM_id = (s8)(Player_id ^ 1);
}

void fakes_reset(void) {
    g_calls.clear();
    g_answer.clear();
    memset(plw, 0, sizeof plw);
    paring_counter[0] = paring_counter[1] = 0;
    paring_bonus_r[0] = paring_bonus_r[1] = 0;
    Time_Stop = Time_Over = 0;
    memset(Moving_Plate, 0, 2);
    memset(Moving_Plate_Counter, 0, 2);
    memset(Sel_PL_Complete, 0, sizeof Sel_PL_Complete);
    ID = 0;
    Aborigine = 0;
    memset(save_w, 0, sizeof save_w);
    Present_Mode = 1;
    memset(&bg_w, 0, sizeof bg_w);
    p1sw_0 = p2sw_0 = p1sw_1 = p2sw_1 = 0;
    Operator_Status[0] = 1;
    Operator_Status[1] = 0;
    Bonus_Type = 0;
    memset(Stock_Com_Arts, 0, 2);
    Random_ix16 = 0;
    // The ladder's own records.
    Player_id = 0;
    COM_id = 1;
    memset(My_char, 0, sizeof My_char);
    memset(Super_Arts, 0, sizeof Super_Arts);
    memset(Player_Color, 0, sizeof Player_Color);
    memset(Candidate_Buff, 0, sizeof Candidate_Buff);
    memset(EM_Candidate, 0, sizeof EM_Candidate);
    memset(Break_Com, 0, sizeof Break_Com);
    memset(EM_History, 0, sizeof EM_History);
    memset(VS_Index, 0, sizeof VS_Index);
    memset(EM_List, 0, sizeof EM_List);
    memset(Temporary_EM, 0, sizeof Temporary_EM);
    memset(Last_Selected_EM, 0, sizeof Last_Selected_EM);
    memset(Sel_EM_Complete, 0, sizeof Sel_EM_Complete);
    EM_id = 0;
    memset(Last_My_char, 0, sizeof Last_My_char);
    Com_Color_Shot = 0;
    memset(Completion_Bonus, 0, sizeof Completion_Bonus);
    memset(Introduce_Boss, 0, sizeof Introduce_Boss);
    Battle_Country = VREM_Country = 0;
}
