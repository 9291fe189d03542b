// Recording fakes of the neighbours of the game modes that every test of
// them replaces: each call records itself (fake_rec) and answers from its
// script (fake_answer); each global is zero. fakes_reset() also zeroes the
// modes' own records and calls the resets of the other members linked.
#include "modes_fakes.h"
#include "emberfall.h"
#include "TITLE.h"
#include "RANKING.h"
#include "n_input.h"
#include "Grade.h"
#include "count.h"
#include "VITAL.h"
#include "stun.h"
#include "Flash_LP.h"
#include "TATE00.h"
#include "effb8.h"
#include "eff35.h"
#include "eff58.h"
#include "effa2.h"
#include "effj2.h"
#include "OBJPOS.h"
#include "appear.h"
#include "host/ks_input.h"
#include "host/ks_shim.h"
#include "host/ks_system.h"
#include "host/store/ks_save.h"
#include "PAUSE.h"
#include "RESET.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "color_ram.h"
#include "seqs.h"
#include "texcash.h"
#include "sound.h"
#include "se.h"
#include "njdp2d.h"
#include "CPU.h"
#include "host/ks_frame.h"

// The type of each definition comes from its extern declaration in the included headers through
// decltype, so an array length or struct changed there is followed here without an edit. The empty
// braces value-initialise the whole object, all elements of an array included, and also satisfy
// the rule that a const object needs an initialiser. A test that links another module defining one
// of these names gets a duplicate symbol, so this member and that module can't both be linked as
// they stand.
decltype(Arts_Y) Arts_Y{};
decltype(Battle_VREM) Battle_VREM{};
decltype(Bonus_Game_Complete) Bonus_Game_Complete{};
decltype(Bonus_Game_Work) Bonus_Game_Work{};
decltype(Bonus_Game_ex_result) Bonus_Game_ex_result{};
decltype(Bonus_Game_result) Bonus_Game_result{};
decltype(CP_No) CP_No{};
decltype(Guard_Type) Guard_Type{};
decltype(M_Lv) M_Lv{};
decltype(Return_CP_No) Return_CP_No{};
decltype(Return_CP_Index) Return_CP_Index{};
decltype(Return_Pattern_Index) Return_Pattern_Index{};
decltype(Cheap_Finish) Cheap_Finish{};
decltype(Combo_Demo_Flag) Combo_Demo_Flag{};
decltype(Conclusion_Flag) Conclusion_Flag{};
decltype(Correct_X) Correct_X{};
decltype(Correct_Y) Correct_Y{};
decltype(Country) Country{};
decltype(Cursor_X) Cursor_X{};
decltype(Cursor_Y) Cursor_Y{};
decltype(Cursor_Y_Pos) Cursor_Y_Pos{};
decltype(Demo_PL_Index) Demo_PL_Index{};
decltype(title_tex_flag) title_tex_flag{};
decltype(Demo_Stage_Index) Demo_Stage_Index{};
decltype(Demo_Type) Demo_Type{};
decltype(Disp_Attack_Data) Disp_Attack_Data{};
decltype(Disp_Cockpit) Disp_Cockpit{};
decltype(End_Training) End_Training{};
decltype(Forbid_Reset) Forbid_Reset{};
decltype(Game_difficulty) Game_difficulty{};
decltype(Get_Demo_Index) Get_Demo_Index{};
decltype(Interrupt_Timer) Interrupt_Timer{};
decltype(Lamp_No) Lamp_No{};
decltype(Last_My_char2) Last_My_char2{};
decltype(Last_Super_Arts) Last_Super_Arts{};
decltype(Lost_Round) Lost_Round{};
decltype(Name_Input_f) Name_Input_f{};
decltype(Order) Order{};
decltype(Order_Timer) Order_Timer{};
decltype(PL_Wins) PL_Wins{};
decltype(Perfect_Finish) Perfect_Finish{};
decltype(Personal_Continue_Flag) Personal_Continue_Flag{};
decltype(Present_Rank) Present_Rank{};
decltype(Rank_In) Rank_In{};
decltype(Rank_Type) Rank_Type{};
decltype(Round_Operator) Round_Operator{};
decltype(Round_num) Round_num{};
decltype(SC_Personal_Time) SC_Personal_Time{};
decltype(Score) Score{};
decltype(Screen_Switch_Buffer) Screen_Switch_Buffer{};
decltype(Screen_Zoom_X) Screen_Zoom_X{};
decltype(Screen_Zoom_Y) Screen_Zoom_Y{};
decltype(Sel_Arts_Complete) Sel_Arts_Complete{};
decltype(Sel_PL_Complete) Sel_PL_Complete{};
decltype(Sel_PL_Data_Address) Sel_PL_Data_Address{};
decltype(Select_Demo_Index) Select_Demo_Index{};
decltype(Select_Start) Select_Start{};
decltype(Stage_Cheap_Finish) Stage_Cheap_Finish{};
decltype(Stage_Lost_Round) Stage_Lost_Round{};
decltype(Stage_Perfect_Finish) Stage_Perfect_Finish{};
decltype(Stage_SA_Finish) Stage_SA_Finish{};
decltype(Stage_Stock_Score) Stage_Stock_Score{};
decltype(Stock_Score) Stock_Score{};
decltype(Stock_Win_Record) Stock_Win_Record{};
decltype(Straight_Counter) Straight_Counter{};
decltype(Straight_Flag) Straight_Flag{};
decltype(Super_Arts_Finish) Super_Arts_Finish{};
decltype(Time_Stop) Time_Stop{};
decltype(VS_Win_Record) VS_Win_Record{};
decltype(Win_Record) Win_Record{};
decltype(Winner_id) Winner_id{};
decltype(appear_type) appear_type{};
decltype(aurvin_flag) aurvin_flag{};
decltype(bg_disp_off) bg_disp_off{};
decltype(bg_w) bg_w{};
decltype(ca_check_flag) ca_check_flag{};
decltype(end_name_cut) end_name_cut{};
decltype(flash_win_type) flash_win_type{};
decltype(judge_flag) judge_flag{};
decltype(letter_counter) letter_counter{};
decltype(letter_ptr) letter_ptr{};
decltype(mes_already) mes_already{};
decltype(mpp_w) mpp_w{};
decltype(old_mes_no2) old_mes_no2{};
decltype(old_mes_no3) old_mes_no3{};
decltype(old_mes_no_pl) old_mes_no_pl{};
decltype(p1sw_0) p1sw_0{};
decltype(p1sw_1) p1sw_1{};
decltype(p2sw_0) p2sw_0{};
decltype(p2sw_1) p2sw_1{};
decltype(paring_bonus_r) paring_bonus_r{};
decltype(paring_counter) paring_counter{};
decltype(paring_ctr_vs) paring_ctr_vs{};
decltype(pcon_rno) pcon_rno{};
decltype(players_timer) players_timer{};
decltype(plw) plw{};
decltype(rank_name_w) rank_name_w{};
decltype(name_wk) name_wk{};
decltype(Name_00) Name_00{};
decltype(stage_bgw_number) stage_bgw_number{};
decltype(sync_win_type) sync_win_type{};
decltype(sys_w) sys_w{};
decltype(win_type) win_type{};

// None of the fakes from here to xb_ReleaseScreenTextures writes a game global: they append to
// g_calls and, where they return a scripted value, use up one answer. State that the mode under
// test expects to find changed after such a call has to be set by the test itself.
void BGM_Stop() { fake_rec("BGM_Stop"); }
void Bg_Close() { fake_rec("Bg_Close"); }
// Arguments are cast to int because fake_rec is variadic and %d reads an int. Bg_Family_Set_Ex(3)
// is recorded as "Bg_Family_Set_Ex 3", and a negative short keeps its sign.
void Bg_Family_Set_Ex(short a0) { fake_rec("Bg_Family_Set_Ex %d", (int)a0); }
// The null result is fixed and doesn't go through fake_answer, so g_answers has no effect on it.
// Code under test that dereferences the returned BGW can't run on this fake.
BGW * Bg_Family_Set_appoint(short a0) { fake_rec("Bg_Family_Set_appoint %d", (int)a0); return nullptr; }
void Bg_Kakikae_Set() { fake_rec("Bg_Kakikae_Set"); }
// An unsigned short widens without a sign, so 0xFFFF is recorded as 65535 here, while a short
// holding the same bits would read -1.
void Bg_On_W(unsigned short a0) { fake_rec("Bg_On_W %d", (int)a0); }
void Bg_TexInit() { fake_rec("Bg_TexInit"); }
// The call is recorded before its answer is taken, under the same name that keys the script. With
// g_answers["Check_LDREQ_Break"] = {1, 0} the first call returns 1, the second 0, and later ones
// g_default_answer's value, or 0 if none is set.
s32 Check_LDREQ_Break() { fake_rec("Check_LDREQ_Break"); return (s32)fake_answer("Check_LDREQ_Break"); }
s32 Check_LDREQ_Clear() { fake_rec("Check_LDREQ_Clear"); return (s32)fake_answer("Check_LDREQ_Clear"); }
void Check_LDREQ_Queue() { fake_rec("Check_LDREQ_Queue"); }
// The argument goes into the record but not into the script's key. Check_Ranking(0) followed by
// Check_Ranking(1) with the script {3, 5} returns 3 and then 5, by order of call and whatever the
// arguments are.
s32 Check_Ranking(short a0) { fake_rec("Check_Ranking %d", (int)a0); return (s32)fake_answer("Check_Ranking"); }
void Clear_Disp_Ranking(short a0) { fake_rec("Clear_Disp_Ranking %d", (int)a0); }
void Ending_Family_Move() { fake_rec("Ending_Family_Move"); }
void Family_Move() { fake_rec("Family_Move"); }
void Flash_Lamp() { fake_rec("Flash_Lamp"); }
void Init_Load_Request_Queue_1st() { fake_rec("Init_Load_Request_Queue_1st"); }
s32 MORVAN_Logo() { fake_rec("MORVAN_Logo"); return (s32)fake_answer("MORVAN_Logo"); }
// The task pointer is left out of the record, so an expected call list holds plain "Menu_Init" and
// doesn't depend on an address. A test that cares which task was passed can't learn it from
// g_calls.
void Menu_Init(_TASK* a0) { fake_rec("Menu_Init"); }
s32 Name_Input(short a0) { fake_rec("Name_Input %d", (int)a0); return (s32)fake_answer("Name_Input"); }
s32 Play_Demo() { fake_rec("Play_Demo"); return (s32)fake_answer("Play_Demo"); }
// The scripted int is narrowed to s8, so answers must stay within -128 to 127; a script value of
// 200 would reach the caller as -56.
s8 Player_control_bonus() { fake_rec("Player_control_bonus"); return (s8)fake_answer("Player_control_bonus"); }
s8 Player_control_bonus2() { fake_rec("Player_control_bonus2"); return (s8)fake_answer("Player_control_bonus2"); }
void Purge_texcash_of_list(short a0) { fake_rec("Purge_texcash_of_list %d", (int)a0); }
// Records the screen variant and step it is asked to run.
s32 Ranking() {
    // D_No is read at the moment of the call, so the record keeps the values from before the
    // caller moves on. With D_No[0] at 2 and D_No[1] at 1 the record is "Ranking 2 1"; straight
    // after fakes_reset it would be "Ranking 0 0".
    fake_rec("Ranking %d %d", D_No[0], D_No[1]);
    return (s32)fake_answer("Ranking");
}
void Request_LDREQ_Break() { fake_rec("Request_LDREQ_Break"); }
void SE_All_Off() { fake_rec("SE_All_Off"); }
// The unsigned char arguments are printed as numbers, not characters: a value of 65 appears as 65
// and not as "A".
void SSPutDec(unsigned short a0, unsigned short a1, unsigned char a2, unsigned char a3, unsigned char a4) { fake_rec("SSPutDec %d %d %d %d %d", (int)a0, (int)a1, (int)a2, (int)a3, (int)a4); }
// The text is copied into the record during the call, so the caller may reuse its buffer
// afterwards. It must be a terminated string, and as it comes last, spaces inside it don't disturb
// the numbers before it. Text that takes the record past 255 characters loses its end, so compare
// long strings with care.
void SSPutStr(unsigned short a0, unsigned short a1, unsigned char a2, const char * a3) { fake_rec("SSPutStr %d %d %d %s", (int)a0, (int)a1, (int)a2, a3); }
// The unsigned int a4 is converted to int for %d, so values with the top bit set are recorded as
// negative: 0xFFFFFFFF becomes -1. Expected strings have to be written in that form.
s32 SSPutStrPro(unsigned short a0, unsigned short a1, unsigned short a2, unsigned char a3, unsigned int a4, const char * a5) { fake_rec("SSPutStrPro %d %d %d %d %d %s", (int)a0, (int)a1, (int)a2, (int)a3, (int)a4, a5); return (s32)fake_answer("SSPutStrPro"); }
void Sa_frame_Write() { fake_rec("Sa_frame_Write"); }
void SaveInit(int a0, int a1) { fake_rec("SaveInit %d %d", (int)a0, (int)a1); }
// With nothing scripted this answers 0 on the first call. To keep the caller busy for some frames,
// queue one non-zero answer per call, such as {1, 1}; the third call then falls through to the
// default.
int SaveMove() { fake_rec("SaveMove"); return (int)fake_answer("SaveMove"); }
void SsAllNoteOff() { fake_rec("SsAllNoteOff"); }
void SsBgmHalfVolume(short a0) { fake_rec("SsBgmHalfVolume %d", (int)a0); }
void SsRequest(int a0) { fake_rec("SsRequest %d", (int)a0); }
void TATE00() { fake_rec("TATE00"); }
void TITLE_Move(short a0) { fake_rec("TITLE_Move %d", (int)a0); }
void TexRelease(unsigned int a0) { fake_rec("TexRelease %d", (int)a0); }
// The name begins with that of TexRelease, so a search of g_calls by bare prefix would count both.
// Match the whole name, or the name followed by a space.
void TexRelease_OP() { fake_rec("TexRelease_OP"); }
s32 Title() { fake_rec("Title"); return (s32)fake_answer("Title"); }
// Its script is separate from that of Title, as the key is the complete function name; queueing
// answers for one leaves the other at its default.
s32 Title_At_a_Dash() { fake_rec("Title_At_a_Dash"); return (s32)fake_answer("Title_At_a_Dash"); }
void ToneDown(unsigned char a0, unsigned char a1) { fake_rec("ToneDown %d %d", (int)a0, (int)a1); }
// No time passes inside the fake, so how many calls a wipe takes is up to the script. A script of
// {0, 0, 1} gives the caller two zeros and then a 1; the call after that is back at the default,
// so set g_default_answer when the answer must hold from then on.
s32 WipeIn(unsigned char a0) { fake_rec("WipeIn %d", (int)a0); return (s32)fake_answer("WipeIn"); }
void WipeInit() { fake_rec("WipeInit"); }
s32 WipeOut(unsigned char a0) { fake_rec("WipeOut %d", (int)a0); return (s32)fake_answer("WipeOut"); }
void bbbs_com_initialize() { fake_rec("bbbs_com_initialize"); }
void bg_pos_hosei_sub2(short a0) { fake_rec("bg_pos_hosei_sub2 %d", (int)a0); }
void bg_work_clear() { fake_rec("bg_work_clear"); }
void clear_hit_queue() { fake_rec("clear_hit_queue"); }
void combo_cont_init() { fake_rec("combo_cont_init"); }
void combo_cont_main() { fake_rec("combo_cont_main"); }
void compel_bg_init_position() { fake_rec("compel_bg_init_position"); }
void count_cont_init(unsigned char a0) { fake_rec("count_cont_init %d", (int)a0); }
void count_cont_main() { fake_rec("count_cont_main"); }
// The effect fakes create no object; they record their arguments and hand back a scripted number.
// Code that goes on to look for the effect's work finds whatever the test has placed there.
s32 effect_35_init(short a0, short a1) { fake_rec("effect_35_init %d %d", (int)a0, (int)a1); return (s32)fake_answer("effect_35_init"); }
s32 effect_A2_init(short a0) { fake_rec("effect_A2_init %d", (int)a0); return (s32)fake_answer("effect_A2_init"); }
s32 effect_J2_init(short a0) { fake_rec("effect_J2_init %d", (int)a0); return (s32)fake_answer("effect_J2_init"); }
void effect_work_init() { fake_rec("effect_work_init"); }
void effect_work_kill_mod_plcol() { fake_rec("effect_work_kill_mod_plcol"); }
void erase_extra_plef_work() { fake_rec("erase_extra_plef_work"); }
void fade_cont_init() { fake_rec("fade_cont_init"); }
void fade_cont_main() { fake_rec("fade_cont_main"); }
void grade_check_work_1st_init(short a0, short a1) { fake_rec("grade_check_work_1st_init %d %d", (int)a0, (int)a1); }
void grade_final_grade_bonus() { fake_rec("grade_final_grade_bonus"); }
// Narrowed to s16 on return: answers outside -32768 to 32767 wrap, so 40000 would arrive as
// -25536.
s16 grade_get_my_grade(short a0) { fake_rec("grade_get_my_grade %d", (int)a0); return (s16)fake_answer("grade_get_my_grade"); }
void hit_check_main_process() { fake_rec("hit_check_main_process"); }
void init_color_trans_req() { fake_rec("init_color_trans_req"); }
void init_pulpul_work() { fake_rec("init_pulpul_work"); }
void init_slow_flag() { fake_rec("init_slow_flag"); }
void init_texcash_before_process() { fake_rec("init_texcash_before_process"); }
void make_texcash_work(short a0) { fake_rec("make_texcash_work %d", (int)a0); }
void makeup_bonus_game_level(short a0) { fake_rec("makeup_bonus_game_level %d", (int)a0); }
void move_effect_work(short a0) { fake_rec("move_effect_work %d", (int)a0); }
void move_pulpul_work() { fake_rec("move_pulpul_work"); }
// All three arguments pass through int, so a colour of 0xFF000000 is recorded as -16777216.
void njSetBackColor(unsigned int a0, unsigned int a1, unsigned int a2) { fake_rec("njSetBackColor %d %d %d", (int)a0, (int)a1, (int)a2); }
s32 nowSoftReset() { fake_rec("nowSoftReset"); return (s32)fake_answer("nowSoftReset"); }
void player_face() { fake_rec("player_face"); }
void player_name() { fake_rec("player_name"); }
void pp_operator_check_flag(unsigned char a0) { fake_rec("pp_operator_check_flag %d", (int)a0); }
void reqPlayerDraw() { fake_rec("reqPlayerDraw"); }
void score16x24_put(unsigned short a0, unsigned short a1, unsigned char a2, unsigned char a3) { fake_rec("score16x24_put %d %d %d %d", (int)a0, (int)a1, (int)a2, (int)a3); }
void score8x16_put(unsigned short a0, unsigned short a1, unsigned char a2, unsigned char a3) { fake_rec("score8x16_put %d %d %d %d", (int)a0, (int)a1, (int)a2, (int)a3); }
void scr_calc(unsigned char a0) { fake_rec("scr_calc %d", (int)a0); }
void scr_trans(unsigned char a0) { fake_rec("scr_trans %d", (int)a0); }
void seqsAfterProcess() { fake_rec("seqsAfterProcess"); }
void seqsBeforeProcess() { fake_rec("seqsBeforeProcess"); }
void set_EXE_flag() { fake_rec("set_EXE_flag"); }
void set_hitmark_color() { fake_rec("set_hitmark_color"); }
void set_kizetsu_status(short a0) { fake_rec("set_kizetsu_status %d", (int)a0); }
void set_super_arts_status(short a0) { fake_rec("set_super_arts_status %d", (int)a0); }
void sound_all_off() { fake_rec("sound_all_off"); }
void spgauge_cont_demo_init() { fake_rec("spgauge_cont_demo_init"); }
// The demo variant above records a different name, so a test can tell from g_calls which of the
// two set-up paths the mode took.
void spgauge_cont_init() { fake_rec("spgauge_cont_init"); }
void spgauge_cont_main() { fake_rec("spgauge_cont_main"); }
void stngauge_cont_init() { fake_rec("stngauge_cont_init"); }
void stngauge_cont_main() { fake_rec("stngauge_cont_main"); }
void stngauge_work_clear() { fake_rec("stngauge_work_clear"); }
void texture_cash_update() { fake_rec("texture_cash_update"); }
void vital_cont_init() { fake_rec("vital_cont_init"); }
void vital_cont_main() { fake_rec("vital_cont_main"); }
void win_lose_work_clear() { fake_rec("win_lose_work_clear"); }
int xb_Get7A1808() { fake_rec("xb_Get7A1808"); return (int)fake_answer("xb_Get7A1808"); }
int32_t xb_GetJoiningPlayer() { fake_rec("xb_GetJoiningPlayer"); return (int32_t)fake_answer("xb_GetJoiningPlayer"); }
int xb_GetOnlineFlag() { fake_rec("xb_GetOnlineFlag"); return (int)fake_answer("xb_GetOnlineFlag"); }
int xb_NetSync_CheckPlayers() { fake_rec("xb_NetSync_CheckPlayers"); return (int)fake_answer("xb_NetSync_CheckPlayers"); }
// A caller that repeats until this is non-zero never gets out on an unset fake, which answers 0
// for good. Queue the answer or set a default before running such a loop.
int xb_NetSync_IsDone() { fake_rec("xb_NetSync_IsDone"); return (int)fake_answer("xb_NetSync_IsDone"); }
// The ellipsis accepts whatever the callers pass, but with no named parameter va_start has nothing
// to start from, so the arguments can't be read and the record holds the bare name.
void xb_NetSync_Step(...) { fake_rec("xb_NetSync_Step"); }
void xb_ReleaseScreenTextures(...) { fake_rec("xb_ReleaseScreenTextures"); }

#include "Entry.h"
#include "Game.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "TASK.h"

// The other members reset their own globals when they are linked.
void modes_fakes_reset_ladder(void) __attribute__((weak));
// Weak declarations let a test link without the member that defines the function: the address is
// then null, which fakes_reset checks before calling. A weak reference also doesn't pull a member
// out of a static library by itself; the member comes in when the test needs another symbol from
// it.
void modes_fakes_reset_pause(void) __attribute__((weak));
void modes_fakes_reset_rounds(void) __attribute__((weak));
void modes_fakes_reset_match(void) __attribute__((weak));

// Call this before a test sets its scripts and globals, since whatever was set earlier is lost.
// Order inside matters at one point: the linked members' resets run last.
void fakes_reset(void) {
    // Emptying all three containers drops unused answers of the previous test too; otherwise a
    // leftover queue entry would be returned to the next test's first call of that fake.
    g_calls.clear();
    g_answers.clear();
    g_default_answer.clear();
    // The lines down to win_type follow the order of the definitions at the top. A global added
    // there needs its line here as well, or its value carries over from one test into the next and
    // makes results depend on the order of the tests.
    zero_global(Arts_Y);
    zero_global(Battle_VREM);
    zero_global(Bonus_Game_Complete);
    zero_global(Bonus_Game_Work);
    zero_global(Bonus_Game_ex_result);
    zero_global(Bonus_Game_result);
    zero_global(CP_No);
    zero_global(Guard_Type);
    zero_global(M_Lv);
    zero_global(Return_CP_No);
    zero_global(Return_CP_Index);
    zero_global(Return_Pattern_Index);
    zero_global(Cheap_Finish);
    zero_global(Combo_Demo_Flag);
    zero_global(Conclusion_Flag);
    zero_global(Correct_X);
    zero_global(Correct_Y);
    zero_global(Country);
    zero_global(Cursor_X);
    zero_global(Cursor_Y);
    zero_global(Cursor_Y_Pos);
    zero_global(Demo_PL_Index);
    zero_global(title_tex_flag);
    zero_global(Demo_Stage_Index);
    zero_global(Demo_Type);
    zero_global(Disp_Attack_Data);
    zero_global(Disp_Cockpit);
    zero_global(End_Training);
    zero_global(Forbid_Reset);
    zero_global(Game_difficulty);
    zero_global(Get_Demo_Index);
    zero_global(Interrupt_Timer);
    zero_global(Lamp_No);
    zero_global(Last_My_char2);
    zero_global(Last_Super_Arts);
    zero_global(Lost_Round);
    zero_global(Name_Input_f);
    zero_global(Order);
    zero_global(Order_Timer);
    zero_global(PL_Wins);
    zero_global(Perfect_Finish);
    zero_global(Personal_Continue_Flag);
    zero_global(Present_Rank);
    zero_global(Rank_In);
    zero_global(Rank_Type);
    zero_global(Round_Operator);
    zero_global(Round_num);
    zero_global(SC_Personal_Time);
    zero_global(Score);
    zero_global(Screen_Switch_Buffer);
    zero_global(Screen_Zoom_X);
    zero_global(Screen_Zoom_Y);
    zero_global(Sel_Arts_Complete);
    zero_global(Sel_PL_Complete);
    zero_global(Sel_PL_Data_Address);
    zero_global(Select_Demo_Index);
    zero_global(Select_Start);
    zero_global(Stage_Cheap_Finish);
    zero_global(Stage_Lost_Round);
    zero_global(Stage_Perfect_Finish);
    zero_global(Stage_SA_Finish);
    zero_global(Stage_Stock_Score);
    zero_global(Stock_Score);
    zero_global(Stock_Win_Record);
    zero_global(Straight_Counter);
    zero_global(Straight_Flag);
    zero_global(Super_Arts_Finish);
    zero_global(Time_Stop);
    zero_global(VS_Win_Record);
    zero_global(Win_Record);
    zero_global(Winner_id);
    zero_global(appear_type);
    zero_global(aurvin_flag);
    zero_global(bg_disp_off);
    // zero_global takes its argument by reference, so sizeof covers the complete object, nested
    // arrays included, and memset clears it bytewise without running constructors. It therefore
    // suits plain data; a type that manages memory of its own must not be added to this list.
    zero_global(bg_w);
    zero_global(ca_check_flag);
    zero_global(end_name_cut);
    zero_global(flash_win_type);
    zero_global(judge_flag);
    zero_global(letter_counter);
    zero_global(letter_ptr);
    zero_global(mes_already);
    zero_global(mpp_w);
    zero_global(old_mes_no2);
    zero_global(old_mes_no3);
    zero_global(old_mes_no_pl);
    // The four input words return to zero together, so a button value that one test wrote isn't
    // seen as held by the next one.
    zero_global(p1sw_0);
    zero_global(p1sw_1);
    zero_global(p2sw_0);
    zero_global(p2sw_1);
    zero_global(paring_bonus_r);
    zero_global(paring_counter);
    zero_global(paring_ctr_vs);
    zero_global(pcon_rno);
    zero_global(players_timer);
    zero_global(plw);
    zero_global(rank_name_w);
    zero_global(name_wk);
    zero_global(Name_00);
    zero_global(stage_bgw_number);
    zero_global(sync_win_type);
    zero_global(sys_w);
    zero_global(win_type);
    // The modes' own records, and the ladder records a test may link for real.
    zero_global(Continue_Coin2);
    // This block clears globals that are not defined in this member. A test that links it has to
    // bring their definitions from the modes' sources or other linked modules, and a variable
    // added here becomes one more symbol that all those tests must resolve.
    zero_global(End_PL);
    zero_global(G_No);
    zero_global(E_No);
    zero_global(C_No);
    zero_global(S_No);
    zero_global(M_No);
    zero_global(SC_No);
    zero_global(Cont_No);
    zero_global(GO_No);
    // Ranking's record is built from this array, so a test that wants other numbers in it sets
    // D_No after the reset.
    zero_global(D_No);
    zero_global(G_Timer);
    zero_global(Cover_Timer);
    zero_global(No_Trans);
    zero_global(Play_Game);
    zero_global(system_timer);
    zero_global(Game_timer);
    zero_global(Request_G_No);
    zero_global(Mode_Type);
    zero_global(Play_Type);
    zero_global(Play_Mode);
    zero_global(Demo_Flag);
    zero_global(Present_Mode);
    zero_global(Operator_Status);
    zero_global(Control_Time);
    zero_global(Time_in_Time);
    zero_global(Round_Level);
    zero_global(Allow_a_battle_f);
    zero_global(Demo_Time_Stop);
    zero_global(Bonus_Type);
    zero_global(Bonus_Game_Flag);
    zero_global(Request_Break);
    zero_global(Break_Into);
    zero_global(Champion);
    zero_global(WINNER);
    zero_global(LOSER);
    zero_global(Keep_Grade);
    zero_global(Stock_Com_Color);
    zero_global(Stock_Com_Arts);
    zero_global(Last_Player_id);
    zero_global(Player_Number);
    zero_global(Scene_Cut);
    zero_global(Request_Disp_Rank);
    zero_global(Reset_Bootrom);
    zero_global(E_Timer);
    zero_global(E_Number);
    zero_global(ENTRY_X);
    zero_global(New_Challenger);
    zero_global(Extra_Break);
    zero_global(Ignore_Entry);
    zero_global(E_07_Flag);
    zero_global(Continue_Count);
    zero_global(Continue_Cut);
    zero_global(Personal_Timer);
    zero_global(Continue_Coin);
    zero_global(Naming_Cut);
    zero_global(F_No0);
    zero_global(F_No1);
    zero_global(F_No2);
    zero_global(F_No3);
    zero_global(F_Timer);
    zero_global(Personal_Disp_Flag);
    zero_global(DE_X);
    zero_global(Insert_Y);
    zero_global(Request_E_No);
    // save_w and the system_dir below come out as all zeros. A test that depends on a setting held
    // in them writes it after the reset.
    zero_global(save_w);
    zero_global(system_dir);
    zero_global(permission_player);
    zero_global(Direction_Working);
    zero_global(Vital_Handicap);
    zero_global(Ranking_Data);
    zero_global(Training);
    zero_global(Convert_Buff);
    zero_global(Check_Buff);
    zero_global(ck_ex_option);
    zero_global(Exec_Wipe);
    zero_global(Gap_Timer);
    zero_global(Forbid_Break);
    zero_global(Stop_SG);
    zero_global(Escape_SS);
    zero_global(Stop_Combo);
    zero_global(Fade_Flag);
    zero_global(Fade_R_No0);
    zero_global(Fade_R_No1);
    zero_global(Fade_Number);
    zero_global(Unsubstantial_BG);
    zero_global(Suicide);
    zero_global(Menu_Suicide);
    zero_global(C_Timer);
    zero_global(Limit_Time);
    zero_global(Stop_Update_Score);
    zero_global(Keep_Score);
    zero_global(Synchro_No);
    zero_global(Flash_Synchro);
    zero_global(Synchro_Level);
    zero_global(bcdext);
    zero_global(vm_w);
    zero_global(Replay_w);
    zero_global(Replay_Status);
    zero_global(Rep_Game_Infor);
    zero_global(Demo_Ptr);
    zero_global(Demo_Timer);
    zero_global(Condense_Buff);
    zero_global(Lag_Ptr);
    zero_global(Lag_Timer);
    // Constant tables may stand in this list: zero_global looks at the element type at compile
    // time and leaves out the memset when it is const, as writing to such an object is undefined
    // behaviour. Tables that aren't const are emptied and need refilling by the test.
    zero_global(omop_spmv_ng_table);
    zero_global(omop_spmv_ng_table2);
    zero_global(omop_b_block_ix);
    zero_global(omop_r_block_ix);
    zero_global(omop_guard_distance_ix);
    zero_global(omop_use_ex_gauge_ix);
    zero_global(omop_otedama_ix);
    zero_global(omop_vital_ix);
    zero_global(omop_vital_init);
    zero_global(omop_sag_max_ix);
    zero_global(omop_sag_len_ix);
    zero_global(omop_sa_gauge_ix);
    zero_global(omop_stun_gauge_len);
    zero_global(omop_stun_gauge_add);
    zero_global(omop_stun_gauge_rcv);
    zero_global(omop_vt_bar_disp);
    zero_global(omop_st_bar_disp);
    zero_global(omop_sa_bar_disp);
    zero_global(omop_cockpit);
    zero_global(omop_round_timer);
    zero_global(omop_dokidoki);
    zero_global(cmd_sel);
    zero_global(no_sa);
    zero_global(vib_sel);
    // Clears the whole of task, so anything a test prepared there before the reset is gone, and
    // the task has to be set up again before it is run.
    zero_global(task);
    zero_global(Process_Counter);
    zero_global(Turbo);
    zero_global(Turbo_Timer);
    zero_global(Introduce_Break_Into);
    zero_global(Stage_Continue);
    zero_global(Used_char);
    // The condition tests the function's address, not a result: null means no linked member
    // defines it, and calling it then would crash. These calls come after the zeroing so that a
    // member can give a global or a default answer a non-zero start value without having it wiped
    // again.
    if (modes_fakes_reset_ladder) modes_fakes_reset_ladder();
    if (modes_fakes_reset_pause) modes_fakes_reset_pause();
    if (modes_fakes_reset_rounds) modes_fakes_reset_rounds();
    // The four checks are independent, so any combination of members can be linked. A further
    // member needs its own weak declaration above and its own guarded call here.
    if (modes_fakes_reset_match) modes_fakes_reset_match();
}
