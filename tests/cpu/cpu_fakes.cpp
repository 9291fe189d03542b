// Recording fakes of every neighbour of the CPU spine; the modules under test
// are built from source beside them.
#include "cpu_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "Game.h"
#include "Grade.h"
#include "Init.h"
#include "Manage.h"
#include "PLMAIN.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "eff16.h"
#include "effb1.h"
#include "effc2.h"
#include "effh0.h"
#include "effh9.h"
#include "effi8.h"
#include "host/ks_input.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "sel_pl.h"
#include "texcash.h"
#include "support/ks_test_exit.h"

// The two players the tests drive. fx_reset points each at its own fx_sa entry and at the other
// player as target, so these links hold only after a reset.
PLW fx_plw[2];
SA_WORK fx_sa[2];
// Scripted results for the four random functions, one queue for each. fx_draw_log records the
// order in which they were taken.
fx_draw_queue fx_draws;
std::vector<std::string> fx_draw_log;
std::vector<std::string> fx_calls;
// Make each faked mode set Disposal_Again or write fx_mode_word into Lever_Buff. Neither has any
// effect while fx_mode_hook is set.
int fx_mode_sets_again;
int fx_mode_puts_word;
u16 fx_mode_word;
s32 fx_check_guard;
// Fixed amounts added to a random draw by the faked timer setups, so a test can choose the limit
// and still see the draw in the log.
s32 fx_stand_timer, fx_squat_timer;
std::vector<std::pair<int, u16>> fx_recorded;
// The work effect_C2_init hands out. Null makes that call report failure.
WORK *fx_car;
std::vector<std::vector<u16>> fx_words;
// When set, replaces the body of every faked mode and receives the mode's name, so one function
// can serve them all.
void (*fx_mode_hook)(PLW *wk, const char *mode);

// Neighbours' globals.
u8 Play_Mode, Present_Mode, Allow_a_battle_f;
s8 Demo_Flag;
s16 Control_Time, Bonus_Game_Flag;
_SAVE_W save_w[6];
u8 Replay_Status[2];
uint16_t p1sw_0, p2sw_0;
u8 pcon_dp_flag;
u8 CC_Value[2];
uint8_t Country;
s8 Break_Into_CPU, EM_Rank;
s16 Bonus_Stage_Level;
u8 My_char[2];
GradeFinalData judge_final[2][2];
s16 Random_ix16, Random_ix32, Random_ix16_ex, Random_ix32_ex;
s16 Random_ix16_com, Random_ix32_com, Random_ix16_ex_com, Random_ix32_ex_com;

// Removes and returns the oldest scripted value. An empty queue gives 0, so a test that scripts
// nothing still gets repeatable draws.
static int take(std::vector<int> &q) {
    if (q.empty()) return 0;
    int v = q.front();
    q.erase(q.begin());
    return v;
}

// The value comes from the queue alone; the counters only record which index would have moved.
// Play_Mode 0 advances the plain one, any other mode the _com one. A draw of 3 from r16 is logged
// as "r16=3".
static int fx_draw(const char *name, std::vector<int> &q, s16 *plain, s16 *own) {
    int v = take(q);
    (*(Play_Mode == 0 ? plain : own))++;
    fx_draw_log.push_back(std::string(name) + "=" + std::to_string(v));
    return v;
}

int random_16_com(void) { return fx_draw("r16", fx_draws.r16, &Random_ix16, &Random_ix16_com); }
int random_32_com(void) { return fx_draw("r32", fx_draws.r32, &Random_ix32, &Random_ix32_com); }
int random_16_ex_com(void) { return fx_draw("r16ex", fx_draws.r16ex, &Random_ix16_ex, &Random_ix16_ex_com); }
int random_32_ex_com(void) { return fx_draw("r32ex", fx_draws.r32ex, &Random_ix32_ex, &Random_ix32_ex_com); }

// Indexed by the four lever bits. Combinations holding both bits of a pair (1 and 2, or 4 and 8)
// are reduced to a possible one: 3 becomes 2, 7 becomes 5, 12 becomes 8 and 15 becomes 0.
static const u16 fx_correct[16] = {0, 1, 2, 2, 4, 5, 6, 5, 8, 9, 10, 9, 8, 5, 10, 0};
// Only the low four bits are corrected and the rest pass through, so 0x0107 becomes 0x0105.
u16 check_illegal_lever_data(u16 sw) { return (u16)((sw & ~15u) | fx_correct[sw & 15]); }

void Check_Replay_Status(s16 PL_id, u8 Status) {
    // Stores the player's switch word as it stands at the moment of the call, so a test can tell
    // whether it was written before or after recording.
    fx_recorded.push_back({PL_id, PL_id == 0 ? p1sw_0 : p2sw_0});
    (void)Status;
}

// Must not return, since callers are compiled on that promise. The message goes to stderr with a
// fixed prefix, then the process ends with status 1.
[[noreturn]] void ks_fatal(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    fprintf(stderr, "stopped: ");
    vfprintf(stderr, fmt, ap);
    fprintf(stderr, "\n");
    va_end(ap);
    ks_test_exit_now(1);
}

// Ignores the middle argument and always yields the given pointer moved by off bytes, so tests
// read the built-in data.
const void *xb_retail_or(const void *p, uint32_t, int32_t off) { return (const u8 *)p + off; }

// Each entry has the form "name(arg)", for example "Com_Guard(1)", which lets tests compare whole
// call sequences.
static void call(const char *name, long arg) { fx_calls.push_back(std::string(name) + "(" + std::to_string(arg) + ")"); }

// Builds one recording mode. The call is logged before the hook runs, so the log is complete
// either way. The hook's early return then skips the two switches.
#define FX_MODE(name)                                                                                        \
    void name(PLW *wk) {                                                                                     \
        call(#name, wk->wu.id);                                                                              \
        if (fx_mode_hook) {                                                                                  \
            fx_mode_hook(wk, #name);                                                                         \
            return;                                                                                          \
        }                                                                                                    \
        if (fx_mode_sets_again) Disposal_Again[wk->wu.id] = 1;                                               \
        if (fx_mode_puts_word) Lever_Buff[wk->wu.id] = fx_mode_word;                                         \
    }
// A test of the script-running modes links the real ones.
#ifndef FX_REAL_SCRIPT_MODES
FX_MODE(Com_Active)
FX_MODE(Com_Before_Follow)
FX_MODE(Com_Follow)
FX_MODE(Com_Before_Passive)
FX_MODE(Com_Passive)
FX_MODE(Com_VS_Shell)
#endif
// A test of the defence and damage modes links the real ones.
#ifndef FX_REAL_DAMAGE_MODES
FX_MODE(Com_Guard)
FX_MODE(Com_Guard_VS_Shell)
FX_MODE(Com_Flip)
#endif
#ifndef FX_REAL_DAMAGE_MODES
FX_MODE(Com_Damage)
FX_MODE(Com_Float)
FX_MODE(Com_Caught)
FX_MODE(Com_Wait_Lie)
FX_MODE(Com_Catch)
#endif

#ifndef FX_REAL_DAMAGE_MODES
s32 Check_Guard(PLW *wk) {
    call("Check_Guard", wk->wu.id);
    // The same answer for both players until a test changes it.
    return fx_check_guard;
}
#endif
// A test of the trigger tests links the real limit draws.
#if !defined(FX_REAL_DAMAGE_MODES) && !defined(FX_REAL_TRIGGERS)
s32 Setup_Next_Stand_Timer(PLW *wk) {
    call("Setup_Next_Stand_Timer", wk->wu.id);
    // Takes one value from the r32 queue while the squat version takes from r16, so a test must
    // script the matching queue. With a draw of 5 and fx_stand_timer 20 the result is 25.
    return random_32_com() + fx_stand_timer;
}
s32 Setup_Next_Squat_Timer(PLW *wk) {
    call("Setup_Next_Squat_Timer", wk->wu.id);
    return random_16_com() + fx_squat_timer;
}
#endif

#ifndef FX_REAL_STEPS
void Ck_Distance(PLW *wk) {
    // Horizontal distance to the target, stored without sign. From the reset positions 300 and 400
    // both players get 100.
    s16 d = (s16)(wk->wu.xyz[0].disp.pos - wk->wu.target_adrs->xyz[0].disp.pos);
    PL_Distance[wk->wu.id] = (s16)(d < 0 ? -d : d);
}
s16 Ck_Area(PLW *wk) {
    // Reads the distance left by Ck_Distance, so that must have run since the last move. Limits
    // are inclusive and must rise: with 50, 100 and 150, a distance of 100 is area 1 and 151 is
    // area 3.
    s16 id = wk->wu.id, d = PL_Distance[id];
    if (d <= Separate_Area[id][0]) return 0;
    if (d <= Separate_Area[id][1]) return 1;
    if (d <= Separate_Area[id][2]) return 2;
    return 3;
}
#endif

s32 effect_B1_init(WORK *wk, s16 flag) {
    call("effect_B1_init", flag);
    return 0;
}
s32 effect_16_init(WORK *wk, s16 flag) {
    call("effect_16_init", flag);
    return 0;
}
s32 effect_H9_init(WORK *wk) {
    call("effect_H9_init", wk->id);
    return 0;
}
s32 effect_H0_init(WORK *wk) {
    call("effect_H0_init", wk->id);
    return 0;
}
s32 effect_C2_init(WORK *wk, s16 data) {
    call("effect_C2_init", data);
    // The pointer is stored even when it is null, and the return value of -1 then tells the caller
    // there is no effect.
    wk->my_effadrs = fx_car;
    return fx_car ? 0 : -1;
}
// Logs the timer of the table entry, which shows a test which entry was chosen.
void setup_effI8(WORK *wk, const BBBSTable *entry) { call("setup_effI8", entry->timer); }
void make_texcash_work(s16 ix) { call("make_texcash_work", ix); }
void purge_texcash_work(s16 ix) { call("purge_texcash_work", ix); }

// Zeroes the CPU modules' own globals for both players. They outlive a test, so a variable left
// out here would carry its value into the next one. fx_reset calls this as its last step.
void fx_clear_cpu_state(void) {
    for (int id = 0; id < 2; id++) {
        // CP_No[id] is itself an array, so sizeof gives the size of one player's row and the loop
        // clears the two in turn.
        memset(CP_No[id], 0, sizeof CP_No[id]);
        memset(CP_Index[id], 0, sizeof CP_Index[id]);
        Pattern_Index[id] = 0;
        Last_Pattern_Index[id] = Return_CP_No[id] = Return_CP_Index[id] = Return_Pattern_Index[id] = 0;
        Disposal_Again[id] = 0;
        Timer_00[id] = Timer_01[id] = 0;
        Combo_Speed[id] = 0;
        Lever_Buff[id] = Lever_LR[id] = Free_Lever[id] = Lever_Pool[id] = Lever_Squat[id] = 0;
        memset(Lever_Store[id], 0, sizeof Lever_Store[id]);
        memset(Resume_Lever[id], 0, sizeof Resume_Lever[id]);
        PL_Distance[id] = Area_Number[id] = 0;
        Attack_Flag[id] = 0;
        Attack_Counter[id] = Last_Attack_Counter[id] = 0;
        Attack_Count_No0[id] = 0;
        Type_of_Attack[id] = Attack_Count_Index[id] = Reset_Timer[id] = 0;
        memset(Attack_Count_Buff[id], 0, sizeof Attack_Count_Buff[id]);
        Lie_Flag[id] = 0;
        VS_Tech[id] = 0;
        Counter_Attack[id] = Passive_Flag[id] = Limited_Flag[id] = Pierce_Menu[id] = 0;
        memset(Jump_Pass_Timer[id], 0, sizeof Jump_Pass_Timer[id]);
        Standing_Timer[id] = Standing_Master_Timer[id] = 0;
        Squat_Timer[id] = Squat_Master_Timer[id] = 0;
        Guard_Flag[id] = Flip_Flag[id] = Receive_Flag[id] = 0;
        Guard_Counter[id] = 0;
        Flip_Counter[id] = 0;
        Shell_Ignore_Timer[id] = Before_Jump[id] = Before_Look[id] = Continue_Menu[id] = 0;
        Last_Eftype[id] = 0;
        Bullet_No[id] = Bullet_Counter[id] = 0;
        CPU_Rec[id] = CPU_Time_Lag[id] = 0;
        Term_No[id] = 0;
        M_Lv[id] = 0;
        Tech_Index[id] = 0;
        Tech_Address[id] = nullptr;
        memset(Rapid_No[id], 0, sizeof Rapid_No[id]);
        Rapid_Index[id] = 0;
        KARROW_No[id] = 0;
        KARROW_Term[id] = 0;
        Stock_Hit_Flag[id] = 0;
        Guard_Type[id] = 0;
        Shell_Address[id] = nullptr;
        Com_Width_Data[id] = 0;
        memset(Separate_Area[id], 0, sizeof Separate_Area[id]);
        memset(Shell_Separate_Area[id], 0, sizeof Shell_Separate_Area[id]);
    }
    Weak_PL = 0;
    Lv = Rnd = 0;
    bbbs_type = 0;
    memset(Bonus_Stage_RNO, 0, sizeof Bonus_Stage_RNO);
    Bonus_Stage_Tix = 0;
}

// Puts players, fakes, neighbours' globals and CPU state back to one baseline. Call it before a
// test's own setup, since it wipes scripted draws, hooks and logs. f0 and f1 are the characters of
// players 0 and 1.
void fx_reset(s16 f0, s16 f1) {
    memset(fx_plw, 0, sizeof fx_plw);
    memset(fx_sa, 0, sizeof fx_sa);
    for (int id = 0; id < 2; id++) {
        PLW &p = fx_plw[id];
        p.wu.id = (s16)id;
        // id ^ 1 turns 0 into 1 and 1 into 0, so each player targets the other.
        p.wu.target_adrs = &fx_plw[id ^ 1].wu;
        p.sa = &fx_sa[id];
        p.wu.vital_new = 160;
        p.wu.rl_waza = (s8)(id == 0);
        // Player 0 is run by the computer and player 1 is not. fx_frame reads this field to decide
        // whom to drive.
        p.wu.operator_ = (u8)(id == 0 ? 0 : 1);
        My_char[id] = (u8)(id == 0 ? f0 : f1);
    }
    fx_plw[0].player_number = f0;
    fx_plw[1].player_number = f1;
    fx_plw[0].wu.xyz[0].disp.pos = 300;
    fx_plw[1].wu.xyz[0].disp.pos = 400;
    // Assigning an empty value drops draws an earlier test scripted but never used.
    fx_draws = {};
    fx_draw_log.clear();
    fx_calls.clear();
    fx_recorded.clear();
    fx_words.clear();
    fx_mode_sets_again = 0;
    fx_mode_puts_word = 0;
    fx_mode_word = 0;
    fx_check_guard = 0;
    fx_stand_timer = fx_squat_timer = 0;
    fx_car = nullptr;
    // A hook left set would override the two mode switches in later tests.
    fx_mode_hook = nullptr;
    Play_Mode = 0;
    Present_Mode = 1;
    memset(save_w, 0, sizeof save_w);
    for (_SAVE_W &s : save_w) s.Difficulty = 3;  // no adjustment
    Allow_a_battle_f = 1;
    Demo_Flag = 1;
    Control_Time = 0;
    Bonus_Game_Flag = 0;
    Replay_Status[0] = Replay_Status[1] = 1;
    p1sw_0 = p2sw_0 = 0;
    pcon_dp_flag = 0;
    CC_Value[0] = CC_Value[1] = 0;
    Country = 4;
    Break_Into_CPU = EM_Rank = 0;
    Bonus_Stage_Level = 0;
    memset(judge_final, 0, sizeof judge_final);
    Random_ix16 = Random_ix32 = Random_ix16_ex = Random_ix32_ex = 0;
    Random_ix16_com = Random_ix32_com = Random_ix16_ex_com = Random_ix32_ex_com = 0;
    fx_clear_cpu_state();
}

// Runs one frame: player 0 first, then player 1, so the second sees any state the first changed.
void fx_frame(void) {
    // Starts at zero, so a player not run by the computer still has a word. Every frame adds
    // exactly one pair to fx_words, and fx_words[n][id] is the word of frame n.
    std::vector<u16> words(2, 0);
    for (int id = 0; id < 2; id++) {
        if (fx_plw[id].wu.operator_ == 0) words[id] = cpu_algorithm(&fx_plw[id]);
    }
    fx_words.push_back(words);
}

