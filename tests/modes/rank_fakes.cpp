// Recording fakes of everything the ranking screen and the name entry call,
// and the neighbour globals they read.
#include "rank_fakes.h"
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include "DEMO.h"
#include "EFFECT.h"
#include "ENDING.h"
#include "Entry.h"
#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "eff58.h"
#include "eff67.h"
#include "eff76.h"
#include "host/ks_input.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "se.h"
#include "sel_pl.h"
#include "sound.h"
#include "texcash.h"

std::vector<std::string> g_rank_calls;
std::vector<Obj67> g_objs;
std::vector<std::string> g_letters;
// With 2, the first Switch_Screen after Switch_Screen_Init returns 0 and the second returns 1. A
// test may change it, but after rank_fakes_reset, which puts 2 back.
int g_switch_frames = 2;
static int s_switch_count;

// Formats one call and appends a copy of the text to g_rank_calls. vsnprintf cuts the text at 159
// characters plus the closing zero, so a longer call is shortened rather than written past the
// buffer.
static void rec(const char *fmt, ...) {
    char buf[160];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_rank_calls.push_back(buf);
}

// Counts exact matches of the whole text, arguments included: "Sound_SE" does not find "Sound_SE
// 5". Each comparison adds 0 or 1 to n.
int rank_calls_of(const std::string &call) {
    int n = 0;
    for (const std::string &c : g_rank_calls) n += c == call;
    return n;
}

// Neighbour globals.
RANK_DATA Ranking_Data[20];
// These types and sizes are written out by hand, so they have to agree with the declarations in
// the headers, or the file does not compile. rank_fakes_reset takes its lengths from them through
// sizeof.
s8 Request_Disp_Rank[2][4];
BG bg_w;
u8 D_No[4];
u8 G_No[4];
s8 Demo_Type;
s8 Demo_Flag;
s8 Cover_Timer;
s8 Suicide[8];
// The three arrays run in parallel: one index, from 0 to 147, picks the entry of the same object
// in each. effect_76_init below reads them without a range check.
u8 Order[148], Order_Timer[148], Order_Dir[148];
u8 My_char[2];
u32 Score[2][3];
u8 Continue_Coin[2];
GradeFinalData judge_final[2][2];
s8 Best_Grade[2];
u16 Stock_Win_Record[2];
u8 Stock_My_char[2];
s8 Stock_Player_Color[2];
s8 Break_Com[2][20];
uint16_t p1sw_0, p1sw_1, p2sw_0, p2sw_1;
s8 Naming_Cut[2];
s8 end_no_cut;
s8 end_scene_no_cut;

// Brings the recorded lists, the wipe's count and the neighbours' values back to a known start.
// Anything a test sets up has to come after this call, or it is wiped again.
void rank_fakes_reset(void) {
    g_rank_calls.clear();
    g_objs.clear();
    g_letters.clear();
    g_switch_frames = 2;
    s_switch_count = 0;
    memset(Ranking_Data, 0, sizeof Ranking_Data);
    memset(Request_Disp_Rank, 0, sizeof Request_Disp_Rank);
    // The cast to void pointer tells the compiler that clearing the structure byte by byte is
    // intended; judge_final below needs the same.
    memset((void *)&bg_w, 0, sizeof bg_w);
    memset(D_No, 0, sizeof D_No);
    memset(G_No, 0, sizeof G_No);
    Demo_Type = Demo_Flag = Cover_Timer = 0;
    memset(Suicide, 0, sizeof Suicide);
    memset(Order, 0, sizeof Order);
    memset(Order_Timer, 0, sizeof Order_Timer);
    memset(Order_Dir, 0, sizeof Order_Dir);
    memset(My_char, 0, sizeof My_char);
    memset(Score, 0, sizeof Score);
    memset(Continue_Coin, 0, sizeof Continue_Coin);
    memset((void *)judge_final, 0, sizeof judge_final);
    memset(Best_Grade, 0, sizeof Best_Grade);
    memset(Stock_Win_Record, 0, sizeof Stock_Win_Record);
    memset(Stock_My_char, 0, sizeof Stock_My_char);
    memset(Stock_Player_Color, 0, sizeof Stock_Player_Color);
    memset(Break_Com, 0, sizeof Break_Com);
    p1sw_0 = p1sw_1 = p2sw_0 = p2sw_1 = 0;
    memset(Naming_Cut, 0, sizeof Naming_Cut);
    end_no_cut = 0;
    end_scene_no_cut = 0;
}

// Kept as a structure in g_objs instead of as text, so a test can check single fields. The price
// is that its order relative to the calls in g_rank_calls is lost.
s32 effect_67_init(s16 id, s16 X, s16 Y, s16 time0, s16 Char_Index, s16 Priority, s16 no, s16 col) {
    g_objs.push_back({id, X, Y, time0, Char_Index, Priority, no, col});
    return 0;
}
// Records the three order values as they are at this moment, which shows whether the caller set
// them before creating the object. With Order 1, timer 10 and direction 4 at index 3, the text is
// "effect_76_init 3 order 1 timer 10 dir 4".
s32 effect_76_init(s16 dir_old) {
    rec("effect_76_init %d order %d timer %d dir %d", dir_old, Order[dir_old], Order_Timer[dir_old],
        Order_Dir[dir_old]);
    return 0;
}
s32 effect_58_init(s16 id, s16 time0, s16 option) {
    rec("effect_58_init %d %d %d", id, time0, option);
    return 0;
}
void bg_etc_write(s16 type) { rec("bg_etc_write %d", type); }
void Setup_BG_General(void) { rec("Setup_BG_General"); }
// Leaves no record, so a test cannot count the draws from g_rank_calls.
void BG_Draw_System(void) {}
void make_texcash_work(s16 ix) { rec("make_texcash_work %d", ix); }
void System_all_clear_Level_B(void) { rec("System_all_clear_Level_B"); }
void SsBgmFadeOut(s32 time) { rec("SsBgmFadeOut %d", time); }
void Setup_Demo_PL(void) { rec("Setup_Demo_PL"); }
void Setup_Demo_Arts(void) { rec("Setup_Demo_Arts"); }
void Setup_Demo_Stage(void) { rec("Setup_Demo_Stage"); }
void Push_LDREQ_Queue_Player(s16 id, s16 ix) { rec("Push_LDREQ_Queue_Player %d %d", id, ix); }
void Push_LDREQ_Queue_BG(s16 ix) { rec("Push_LDREQ_Queue_BG %d", ix); }
void Clear_Personal_Data(s16 PL_id) { rec("Clear_Personal_Data %d", PL_id); }
// Restarts the count that Switch_Screen advances. Without this call a second wipe would report
// done at once, as the count of the first would still stand.
void Switch_Screen_Init(void) {
    rec("Switch_Screen_Init");
    s_switch_count = 0;
}
s32 Switch_Screen(u8 type) {
    rec("Switch_Screen %d", type);
    // The count goes up before the comparison, so a g_switch_frames of 1 or less is done on the
    // first call. Once done, it goes on returning 1 until the next init or reset.
    return ++s_switch_count >= g_switch_frames;
}
void Game01_Sub(void) { rec("Game01_Sub"); }
void Sound_SE(s16 code) { rec("Sound_SE %d", code); }
void Purge_mmtm_area(s16 list) { rec("Purge_mmtm_area %d", list); }
void Make_texcash_of_list(s16 list) { rec("Make_texcash_of_list %d", list); }
void SSPutDec(u16 x, u16 y, u8 atr, u8 dec, u8 size) { rec("SSPutDec %d %d %d %d %d", x, y, atr, dec, size); }
void scfont_sqput(u16 x, u16 y, u8 atr, u8 page, u8 cx1, u8 cy1, u8 cx2, u8 cy2, u16 priority) {
    rec("scfont_sqput %d %d %d %d %d %d %d %d %d", x, y, atr, page, cx1, cy1, cx2, cy2, priority);
}
// Letters have a list of their own, which keeps the repeated drawing of a name out of the call
// record.
void naming_set(u8 pl, u8 place, u8 atr, u8 chr) {
    char buf[64];
    snprintf(buf, sizeof buf, "%d %d %d %d", pl, place, atr, chr);
    g_letters.push_back(buf);
}
