// Generated once from the link errors of the modes, then kept by hand:
// a recording fake of every neighbour call and a definition of every
// neighbour global the game modes touch.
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

// Stands in for the code around the game modes, so that a mode can be run alone in a test. The
// fakes pass their name, and mostly their arguments, to fake_rec, and those with a result hand
// back what fake_answer gives for that name, with one exception that returns a fixed null. No fake
// writes a game global, so any state a mode expects a neighbour to change must be set by the test.
// fakes_reset ties the parts together: it empties the recorded calls and the answers and zeroes
// the globals. Call it first, then set globals and answers, run the mode and look at the calls.
decltype(Arts_Y) Arts_Y;
// decltype takes the type from the header's own declaration, so array bounds and struct types
// cannot drift apart from what the modes were compiled against. It needs a visible declaration
// with a complete type: an array declared without its bound could not be defined this way, nor
// measured by sizeof in fakes_reset.
decltype(Battle_VREM) Battle_VREM;
decltype(Bonus_Game_Complete) Bonus_Game_Complete;
decltype(Bonus_Game_Work) Bonus_Game_Work;
decltype(Bonus_Game_ex_result) Bonus_Game_ex_result;
decltype(Bonus_Game_result) Bonus_Game_result;
decltype(Break_Com) Break_Com;
decltype(COM_id) COM_id;
decltype(CP_No) CP_No;
decltype(Cheap_Finish) Cheap_Finish;
decltype(Combo_Demo_Flag) Combo_Demo_Flag;
decltype(Completion_Bonus) Completion_Bonus;
decltype(Conclusion_Flag) Conclusion_Flag;
decltype(Correct_X) Correct_X;
decltype(Correct_Y) Correct_Y;
decltype(Country) Country;
decltype(Cursor_X) Cursor_X;
decltype(Cursor_Y) Cursor_Y;
decltype(Cursor_Y_Pos) Cursor_Y_Pos;
decltype(Demo_PL_Index) Demo_PL_Index;
// The definitions stand in the same order as their memset lines in fakes_reset, this one included.
// Keep a new global at the matching place in both lists, so that a missing reset shows up when the
// two are compared.
decltype(title_tex_flag) title_tex_flag;
decltype(Demo_Stage_Index) Demo_Stage_Index;
decltype(Demo_Type) Demo_Type;
decltype(Disp_Attack_Data) Disp_Attack_Data;
decltype(Disp_Cockpit) Disp_Cockpit;
decltype(EM_History) EM_History;
decltype(End_Training) End_Training;
decltype(Final_Result_id) Final_Result_id;
decltype(Forbid_Reset) Forbid_Reset;
decltype(Game_difficulty) Game_difficulty;
decltype(Game_pause) Game_pause;
decltype(Get_Demo_Index) Get_Demo_Index;
decltype(Interrupt_Timer) Interrupt_Timer;
decltype(Introduce_Boss) Introduce_Boss;
decltype(Introduce_Break_Into) Introduce_Break_Into;
decltype(Lamp_No) Lamp_No;
decltype(Last_My_char) Last_My_char;
decltype(Last_My_char2) Last_My_char2;
decltype(Last_Selected_EM) Last_Selected_EM;
decltype(Last_Super_Arts) Last_Super_Arts;
decltype(Lost_Round) Lost_Round;
decltype(My_char) My_char;
decltype(Name_Input_f) Name_Input_f;
decltype(Order) Order;
decltype(Order_Timer) Order_Timer;
decltype(PL_Wins) PL_Wins;
decltype(Pause) Pause;
decltype(Pause_Down) Pause_Down;
decltype(Pause_ID) Pause_ID;
decltype(Perfect_Finish) Perfect_Finish;
decltype(Personal_Continue_Flag) Personal_Continue_Flag;
decltype(Player_Color) Player_Color;
decltype(Player_id) Player_id;
decltype(Present_Rank) Present_Rank;
// These hold zero when the program starts, as do the other globals defined here, because they have
// static storage and no initializer. fakes_reset brings that same state back, so the values one
// test leaves in the Random_ix group do not carry over into the next.
decltype(Random_ix16) Random_ix16;
decltype(Random_ix16_bg) Random_ix16_bg;
decltype(Random_ix16_com) Random_ix16_com;
decltype(Random_ix16_ex) Random_ix16_ex;
decltype(Random_ix16_ex_com) Random_ix16_ex_com;
decltype(Random_ix32) Random_ix32;
decltype(Random_ix32_com) Random_ix32_com;
decltype(Random_ix32_ex) Random_ix32_ex;
decltype(Random_ix32_ex_com) Random_ix32_ex_com;
decltype(Rank_In) Rank_In;
decltype(Rank_Type) Rank_Type;
decltype(Round_Operator) Round_Operator;
decltype(Round_num) Round_num;
decltype(SC_Personal_Time) SC_Personal_Time;
decltype(Score) Score;
decltype(Screen_Switch_Buffer) Screen_Switch_Buffer;
decltype(Screen_Zoom_X) Screen_Zoom_X;
decltype(Screen_Zoom_Y) Screen_Zoom_Y;
decltype(Sel_Arts_Complete) Sel_Arts_Complete;
decltype(Sel_EM_Complete) Sel_EM_Complete;
decltype(Sel_PL_Complete) Sel_PL_Complete;
decltype(Sel_PL_Data_Address) Sel_PL_Data_Address;
decltype(Select_Demo_Index) Select_Demo_Index;
decltype(Select_Start) Select_Start;
decltype(Select_Timer) Select_Timer;
decltype(Stage_Cheap_Finish) Stage_Cheap_Finish;
decltype(Stage_Continue) Stage_Continue;
decltype(Stage_Lost_Round) Stage_Lost_Round;
decltype(Stage_Perfect_Finish) Stage_Perfect_Finish;
decltype(Stage_SA_Finish) Stage_SA_Finish;
decltype(Stage_Stock_Score) Stage_Stock_Score;
decltype(Stock_Score) Stock_Score;
decltype(Stock_Win_Record) Stock_Win_Record;
decltype(Straight_Counter) Straight_Counter;
decltype(Straight_Flag) Straight_Flag;
decltype(Super_Arts) Super_Arts;
decltype(Super_Arts_Finish) Super_Arts_Finish;
decltype(Time_Stop) Time_Stop;
decltype(Unit_Of_Timer) Unit_Of_Timer;
decltype(Used_char) Used_char;
decltype(VS_Index) VS_Index;
decltype(VS_Win_Record) VS_Win_Record;
decltype(WGJ_Score) WGJ_Score;
decltype(WGJ_Target) WGJ_Target;
decltype(WGJ_Win) WGJ_Win;
decltype(Win_Record) Win_Record;
decltype(Winner_id) Winner_id;
decltype(appear_type) appear_type;
decltype(aurvin_flag) aurvin_flag;
decltype(bg_disp_off) bg_disp_off;
// The fakes with bg names only record their calls and leave bg_w as it was. A test that depends on
// its contents has to fill it in after fakes_reset.
decltype(bg_w) bg_w;
decltype(ca_check_flag) ca_check_flag;
decltype(end_name_cut) end_name_cut;
decltype(flash_win_type) flash_win_type;
decltype(judge_flag) judge_flag;
decltype(letter_counter) letter_counter;
decltype(letter_ptr) letter_ptr;
decltype(mes_already) mes_already;
decltype(mpp_w) mpp_w;
decltype(old_mes_no2) old_mes_no2;
decltype(old_mes_no3) old_mes_no3;
decltype(old_mes_no_pl) old_mes_no_pl;
// Nothing in this list of fakes feeds the four switch words. A test plays an input by writing them
// directly, and a value stays until the test, the code under test or fakes_reset changes it.
decltype(p1sw_0) p1sw_0;
decltype(p1sw_1) p1sw_1;
decltype(p2sw_0) p2sw_0;
decltype(p2sw_1) p2sw_1;
decltype(paring_bonus_r) paring_bonus_r;
decltype(paring_counter) paring_counter;
decltype(paring_ctr_vs) paring_ctr_vs;
decltype(pcon_rno) pcon_rno;
decltype(players_timer) players_timer;
// Player_control and its bonus variants do not touch plw here, so player state stands still
// between frames unless the test or the mode itself changes it.
decltype(plw) plw;
decltype(rank_name_w) rank_name_w;
decltype(name_wk) name_wk;
decltype(Name_00) Name_00;
decltype(stage_bgw_number) stage_bgw_number;
decltype(sync_win_type) sync_win_type;
decltype(sys_w) sys_w;
decltype(win_type) win_type;

// Pattern for a fake with a result: the call is recorded first, then the answer is looked up under
// the same name and cast to the declared return type. The two strings and the function name must
// stay identical. After a rename that misses one of them, the answer a test has set under the
// function's name would no longer be the one looked up.
s32 After_Bonus() { fake_rec("After_Bonus"); return (s32)fake_answer("After_Bonus"); }
// Pattern for a fake without a result: the record is its only effect. A test sees that the call
// was made and where it fell in the order of calls, but nothing is stopped or changed.
void BGM_Stop() { fake_rec("BGM_Stop"); }
void Bg_Close() { fake_rec("Bg_Close"); }
// The parameter types follow the real declaration. In C++ a different parameter list would define
// another overload, and the modes would still fail to link against the one they call.
void Bg_Family_Set_Ex(short a0) { fake_rec("Bg_Family_Set_Ex %d", (int)a0); }
// The one fake with a result that does not consult fake_answer: it returns null on each call, so
// an answer set under this name has no effect. To give callers a real BGW, this body has to
// change.
BGW * Bg_Family_Set_appoint(short a0) { fake_rec("Bg_Family_Set_appoint %d", (int)a0); return nullptr; }
void Bg_Kakikae_Set() { fake_rec("Bg_Kakikae_Set"); }
// The argument is unsigned, so a caller passing -1 is recorded as "Bg_On_W 65535", whereas the
// fakes taking a plain short would show -1. Expected strings in tests must use the converted
// value.
void Bg_On_W(unsigned short a0) { fake_rec("Bg_On_W %d", (int)a0); }
void Bg_TexInit() { fake_rec("Bg_TexInit"); }
s32 Check_Bonus_Stage() { fake_rec("Check_Bonus_Stage"); return (s32)fake_answer("Check_Bonus_Stage"); }
// No load queue stands behind the LDREQ fakes. Request_LDREQ_Break does not influence what this
// returns, and neither does Check_LDREQ_Queue, so a test that plays a load in progress has to
// script each of the answers itself.
s32 Check_LDREQ_Break() { fake_rec("Check_LDREQ_Break"); return (s32)fake_answer("Check_LDREQ_Break"); }
s32 Check_LDREQ_Clear() { fake_rec("Check_LDREQ_Clear"); return (s32)fake_answer("Check_LDREQ_Clear"); }
void Check_LDREQ_Queue() { fake_rec("Check_LDREQ_Queue"); }
// The argument goes into the record but not into the answer's key. The lookup uses the bare name,
// so it cannot tell a call for one background from a call for another.
s32 Check_LDREQ_Queue_BG(short a0) { fake_rec("Check_LDREQ_Queue_BG %d", (int)a0); return (s32)fake_answer("Check_LDREQ_Queue_BG"); }
s32 Check_LDREQ_Queue_Player(short a0) { fake_rec("Check_LDREQ_Queue_Player %d", (int)a0); return (s32)fake_answer("Check_LDREQ_Queue_Player"); }
// Both the argument and the call are recorded, for example "Check_Ranking 1", while the answer is
// looked up as "Check_Ranking". Calls with 0 and with 1 therefore share one key, and a test cannot
// give the two different results by argument alone.
s32 Check_Ranking(short a0) { fake_rec("Check_Ranking %d", (int)a0); return (s32)fake_answer("Check_Ranking"); }
void Clear_Disp_Ranking(short a0) { fake_rec("Clear_Disp_Ranking %d", (int)a0); }
s32 Continue_Scene() { fake_rec("Continue_Scene"); return (s32)fake_answer("Continue_Scene"); }
void Ending_Family_Move() { fake_rec("Ending_Family_Move"); }
// The answer is narrowed to eight signed bits. A scripted 200 reaches the caller as -56 and 256 as
// 0, so keep answers for the s8 fakes between -128 and 127.
s8 Ending_main(short a0) { fake_rec("Ending_main %d", (int)a0); return (s8)fake_answer("Ending_main"); }
// Arguments are converted to unsigned char before they are recorded: a caller passing 300 shows up
// as 44. No fade runs and no frames pass, so the answer alone decides what the caller is told
// about progress. The same holds for WipeIn and WipeOut.
s32 FadeOut(unsigned char a0, unsigned char a1, unsigned char a2) { fake_rec("FadeOut %d %d %d", (int)a0, (int)a1, (int)a2); return (s32)fake_answer("FadeOut"); }
void Family_Move() { fake_rec("Family_Move"); }
void Flash_Lamp() { fake_rec("Flash_Lamp"); }
s32 Game_Management() { fake_rec("Game_Management"); return (s32)fake_answer("Game_Management"); }
s32 Game_Over() { fake_rec("Game_Over"); return (s32)fake_answer("Game_Over"); }
void Init_Load_Request_Queue_1st() { fake_rec("Init_Load_Request_Queue_1st"); }
s32 Loser_Scene() { fake_rec("Loser_Scene"); return (s32)fake_answer("Loser_Scene"); }
s32 MORVAN_Logo() { fake_rec("MORVAN_Logo"); return (s32)fake_answer("MORVAN_Logo"); }
void Make_texcash_of_list(short a0) { fake_rec("Make_texcash_of_list %d", (int)a0); }
// The task pointer is left out of the record, here and in Menu_Task, since an address would differ
// from run to run and could not be compared with a fixed string. A test can see that the call
// happened, but not which task was passed.
void Menu_Init(_TASK* a0) { fake_rec("Menu_Init"); }
void Menu_Task(_TASK* a0) { fake_rec("Menu_Task"); }
s32 Name_Input(short a0) { fake_rec("Name_Input %d", (int)a0); return (s32)fake_answer("Name_Input"); }
s32 Next_CPU() { fake_rec("Next_CPU"); return (s32)fake_answer("Next_CPU"); }
s32 Next_VREM() { fake_rec("Next_VREM"); return (s32)fake_answer("Next_VREM"); }
s32 Play_Demo() { fake_rec("Play_Demo"); return (s32)fake_answer("Play_Demo"); }
void Player_control() { fake_rec("Player_control"); }
// The two bonus variants have separate names and so separate keys. An answer meant for this one
// does not serve Player_control_bonus2, and both narrow their answer to eight bits.
s8 Player_control_bonus() { fake_rec("Player_control_bonus"); return (s8)fake_answer("Player_control_bonus"); }
s8 Player_control_bonus2() { fake_rec("Player_control_bonus2"); return (s8)fake_answer("Player_control_bonus2"); }
void Purge_mmtm_area(short a0) { fake_rec("Purge_mmtm_area %d", (int)a0); }
void Purge_texcash_of_list(short a0) { fake_rec("Purge_texcash_of_list %d", (int)a0); }
s32 Ranking() { fake_rec("Ranking"); return (s32)fake_answer("Ranking"); }
void Request_LDREQ_Break() { fake_rec("Request_LDREQ_Break"); }
void SE_All_Off() { fake_rec("SE_All_Off"); }
// Numbers are written in parameter order with single spaces, so SSPutDec(3, 5, 9, 12, 2) is
// recorded as "SSPutDec 3 5 9 12 2". The casts to int make each argument match its %d.
void SSPutDec(unsigned short a0, unsigned short a1, unsigned char a2, unsigned char a3, unsigned char a4) { fake_rec("SSPutDec %d %d %d %d %d", (int)a0, (int)a1, (int)a2, (int)a3, (int)a4); }
// The text goes last and without quotes, so SSPutStr(3, 5, 9, "A B") gives "SSPutStr 3 5 9 A B".
// Spaces in the text cannot be told from separators. a3 has to be a terminated string, because %s
// reads it up to the terminator.
void SSPutStr(unsigned short a0, unsigned short a1, unsigned char a2, const char * a3) { fake_rec("SSPutStr %d %d %d %s", (int)a0, (int)a1, (int)a2, a3); }
// Unlike SSPutStr this one has a result, so code that uses the returned value is steered by the
// answer and not by the length or content of the text. a4 is a full unsigned int printed as
// signed: 0xFFFFFFFF appears as -1.
s32 SSPutStrPro(unsigned short a0, unsigned short a1, unsigned short a2, unsigned char a3, unsigned int a4, const char * a5) { fake_rec("SSPutStrPro %d %d %d %d %d %s", (int)a0, (int)a1, (int)a2, (int)a3, (int)a4, a5); return (s32)fake_answer("SSPutStrPro"); }
void Sa_frame_Write() { fake_rec("Sa_frame_Write"); }
// Nothing is loaded or saved, and save_w stays as the test left it. SaveInit also does not restart
// anything for SaveMove, whose result comes from its own answer on each call.
void SaveInit(int a0, int a1) { fake_rec("SaveInit %d %d", (int)a0, (int)a1); }
int SaveMove() { fake_rec("SaveMove"); return (int)fake_answer("SaveMove"); }
// Only the result is faked. The selection globals, such as My_char, Super_Arts and
// Sel_PL_Complete, are not filled in, so a test that lets the selection finish must also set the
// ones the mode reads next.
s32 Select_Player() { fake_rec("Select_Player"); return (s32)fake_answer("Select_Player"); }
void Setup_Face_ID() { fake_rec("Setup_Face_ID"); }
void Sound_SE(short a0) { fake_rec("Sound_SE %d", (int)a0); }
void SsAllNoteOff() { fake_rec("SsAllNoteOff"); }
void SsBgmFadeOut(int a0) { fake_rec("SsBgmFadeOut %d", (int)a0); }
void SsBgmHalfVolume(short a0) { fake_rec("SsBgmHalfVolume %d", (int)a0); }
void SsRequest(int a0) { fake_rec("SsRequest %d", (int)a0); }
void TATE00() { fake_rec("TATE00"); }
void TITLE_Move(short a0) { fake_rec("TITLE_Move %d", (int)a0); }
// The handle is unsigned but recorded through a cast to int, so values from 0x80000000 up appear
// as negative numbers.
void TexRelease(unsigned int a0) { fake_rec("TexRelease %d", (int)a0); }
void TexRelease_OP() { fake_rec("TexRelease_OP"); }
s32 Title() { fake_rec("Title"); return (s32)fake_answer("Title"); }
s32 Title_At_a_Dash() { fake_rec("Title_At_a_Dash"); return (s32)fake_answer("Title_At_a_Dash"); }
void ToneDown(unsigned char a0, unsigned char a1) { fake_rec("ToneDown %d %d", (int)a0, (int)a1); }
// Narrowed to sixteen signed bits: a scripted 40000 arrives as -25536 and 65536 as 0.
// grade_get_my_grade treats its answer in the same way.
s16 Wait_Seek_Time() { fake_rec("Wait_Seek_Time"); return (s16)fake_answer("Wait_Seek_Time"); }
s32 Winner_Scene() { fake_rec("Winner_Scene"); return (s32)fake_answer("Winner_Scene"); }
s32 WipeIn(unsigned char a0) { fake_rec("WipeIn %d", (int)a0); return (s32)fake_answer("WipeIn"); }
void WipeInit() { fake_rec("WipeInit"); }
s32 WipeOut(unsigned char a0) { fake_rec("WipeOut %d", (int)a0); return (s32)fake_answer("WipeOut"); }
void bbbs_com_initialize() { fake_rec("bbbs_com_initialize"); }
void bg_pos_hosei_sub2(short a0) { fake_rec("bg_pos_hosei_sub2 %d", (int)a0); }
// Despite the name, bg_w is not cleared by this call. A test that checks bg_w after a mode has run
// sees only the mode's own writes, and should look for this record to learn that the clearing was
// asked for.
void bg_work_clear() { fake_rec("bg_work_clear"); }
void clear_hit_queue() { fake_rec("clear_hit_queue"); }
void combo_cont_init() { fake_rec("combo_cont_init"); }
void combo_cont_main() { fake_rec("combo_cont_main"); }
void compel_bg_init_position() { fake_rec("compel_bg_init_position"); }
void count_cont_init(unsigned char a0) { fake_rec("count_cont_init %d", (int)a0); }
void count_cont_main() { fake_rec("count_cont_main"); }
// No effect is created and no effect work is taken, so the return value is purely the scripted
// answer. The effect fakes differ in how many arguments they record: two here, three for
// effect_58_init and one each for effect_A2_init and effect_J2_init.
s32 effect_35_init(short a0, short a1) { fake_rec("effect_35_init %d %d", (int)a0, (int)a1); return (s32)fake_answer("effect_35_init"); }
s32 effect_58_init(short a0, short a1, short a2) { fake_rec("effect_58_init %d %d %d", (int)a0, (int)a1, (int)a2); return (s32)fake_answer("effect_58_init"); }
s32 effect_A2_init(short a0) { fake_rec("effect_A2_init %d", (int)a0); return (s32)fake_answer("effect_A2_init"); }
s32 effect_J2_init(short a0) { fake_rec("effect_J2_init %d", (int)a0); return (s32)fake_answer("effect_J2_init"); }
void effect_work_init() { fake_rec("effect_work_init"); }
void effect_work_kill_mod_plcol() { fake_rec("effect_work_kill_mod_plcol"); }
void effect_work_quick_init() { fake_rec("effect_work_quick_init"); }
void erase_extra_plef_work() { fake_rec("erase_extra_plef_work"); }
void fade_cont_init() { fake_rec("fade_cont_init"); }
void fade_cont_main() { fake_rec("fade_cont_main"); }
void grade_check_work_1st_init(short a0, short a1) { fake_rec("grade_check_work_1st_init %d %d", (int)a0, (int)a1); }
void grade_final_grade_bonus() { fake_rec("grade_final_grade_bonus"); }
// The grade is looked up without regard to a0, so two calls for different players use the same
// key. The record still shows which player was asked for, in the order of the calls.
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
// Colours with the top bit set come out negative because of the cast to int: 0xFF000000 is
// recorded as -16777216. Write expected strings with the signed decimal value, not with hex.
void njSetBackColor(unsigned int a0, unsigned int a1, unsigned int a2) { fake_rec("njSetBackColor %d %d %d", (int)a0, (int)a1, (int)a2); }
s32 nowSoftReset() { fake_rec("nowSoftReset"); return (s32)fake_answer("nowSoftReset"); }
void player_face() { fake_rec("player_face"); }
void player_name() { fake_rec("player_name"); }
void pp_operator_check_flag(unsigned char a0) { fake_rec("pp_operator_check_flag %d", (int)a0); }
void pulpul_stop() { fake_rec("pulpul_stop"); }
void reqPlayerDraw() { fake_rec("reqPlayerDraw"); }
void score16x24_put(unsigned short a0, unsigned short a1, unsigned char a2, unsigned char a3) { fake_rec("score16x24_put %d %d %d %d", (int)a0, (int)a1, (int)a2, (int)a3); }
void score8x16_put(unsigned short a0, unsigned short a1, unsigned char a2, unsigned char a3) { fake_rec("score8x16_put %d %d %d %d", (int)a0, (int)a1, (int)a2, (int)a3); }
// The number in the record keeps separate calls apart, so a test can check both which screens were
// calculated and whether scr_calc came before the scr_trans for the same one.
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
// The full 32-bit answer is passed on, so a negative value reaches the caller unchanged.
int32_t xb_GetJoiningPlayer() { fake_rec("xb_GetJoiningPlayer"); return (int32_t)fake_answer("xb_GetJoiningPlayer"); }
int xb_GetOnlineFlag() { fake_rec("xb_GetOnlineFlag"); return (int)fake_answer("xb_GetOnlineFlag"); }
int xb_NetSync_CheckPlayers() { fake_rec("xb_NetSync_CheckPlayers"); return (int)fake_answer("xb_NetSync_CheckPlayers"); }
int xb_NetSync_IsDone() { fake_rec("xb_NetSync_IsDone"); return (int)fake_answer("xb_NetSync_IsDone"); }
// The bare ellipsis accepts whatever arguments a caller passes. With no named parameter in front
// there is nothing here to read them by, so only the name is recorded, as in
// xb_ReleaseScreenTextures. To check the arguments, the signature would have to spell them out.
void xb_NetSync_Step(...) { fake_rec("xb_NetSync_Step"); }
void xb_ReleaseScreenTextures(...) { fake_rec("xb_ReleaseScreenTextures"); }

#include <string.h>
#include "Entry.h"
#include "Game.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "TASK.h"

// Puts the test state back to its start: no recorded calls, no answers, and zero bytes in each
// global listed. Call it before a test's own setup, since whatever was set earlier is wiped. The
// objects are cleared in place, so pointers to them stay valid. Static variables inside functions
// of the modes are out of its reach and keep their values from test to test.
void fakes_reset(void) {
    // These three are containers and must be emptied through their own clear(). Overwriting them
    // with memset would destroy their internal bookkeeping.
    g_calls.clear();
    g_answers.clear();
    // The defaults go together with the named answers. If they stayed, a fallback chosen by one
    // test would steer the modes in the next one that forgot to script a call.
    g_default_answer.clear();
    // Each line names its global twice, and the two must agree: with a larger object in sizeof,
    // the memset would run on into whatever lies behind the smaller one. The cast to void * lets
    // one form serve arrays, structs and scalars alike. It also hides compiler warnings, so a type
    // that owns memory or has virtual functions must not be added in this way.
    memset((void *)&Arts_Y, 0, sizeof Arts_Y);
    memset((void *)&Battle_VREM, 0, sizeof Battle_VREM);
    memset((void *)&Bonus_Game_Complete, 0, sizeof Bonus_Game_Complete);
    memset((void *)&Bonus_Game_Work, 0, sizeof Bonus_Game_Work);
    memset((void *)&Bonus_Game_ex_result, 0, sizeof Bonus_Game_ex_result);
    memset((void *)&Bonus_Game_result, 0, sizeof Bonus_Game_result);
    memset((void *)&Break_Com, 0, sizeof Break_Com);
    memset((void *)&COM_id, 0, sizeof COM_id);
    memset((void *)&CP_No, 0, sizeof CP_No);
    memset((void *)&Cheap_Finish, 0, sizeof Cheap_Finish);
    memset((void *)&Combo_Demo_Flag, 0, sizeof Combo_Demo_Flag);
    memset((void *)&Completion_Bonus, 0, sizeof Completion_Bonus);
    memset((void *)&Conclusion_Flag, 0, sizeof Conclusion_Flag);
    // Continue_Coin2 is not defined in this file but is cleared among the neighbours' globals.
    // End_PL, a little further down, is the other such case in this first part of the list.
    memset((void *)&Continue_Coin2, 0, sizeof Continue_Coin2);
    memset((void *)&Correct_X, 0, sizeof Correct_X);
    memset((void *)&Correct_Y, 0, sizeof Correct_Y);
    memset((void *)&Country, 0, sizeof Country);
    memset((void *)&Cursor_X, 0, sizeof Cursor_X);
    memset((void *)&Cursor_Y, 0, sizeof Cursor_Y);
    memset((void *)&Cursor_Y_Pos, 0, sizeof Cursor_Y_Pos);
    memset((void *)&Demo_PL_Index, 0, sizeof Demo_PL_Index);
    memset((void *)&title_tex_flag, 0, sizeof title_tex_flag);
    memset((void *)&Demo_Stage_Index, 0, sizeof Demo_Stage_Index);
    memset((void *)&Demo_Type, 0, sizeof Demo_Type);
    memset((void *)&Disp_Attack_Data, 0, sizeof Disp_Attack_Data);
    memset((void *)&Disp_Cockpit, 0, sizeof Disp_Cockpit);
    memset((void *)&EM_History, 0, sizeof EM_History);
    memset((void *)&End_PL, 0, sizeof End_PL);
    memset((void *)&End_Training, 0, sizeof End_Training);
    memset((void *)&Final_Result_id, 0, sizeof Final_Result_id);
    memset((void *)&Forbid_Reset, 0, sizeof Forbid_Reset);
    memset((void *)&Game_difficulty, 0, sizeof Game_difficulty);
    memset((void *)&Game_pause, 0, sizeof Game_pause);
    memset((void *)&Get_Demo_Index, 0, sizeof Get_Demo_Index);
    memset((void *)&Interrupt_Timer, 0, sizeof Interrupt_Timer);
    memset((void *)&Introduce_Boss, 0, sizeof Introduce_Boss);
    memset((void *)&Introduce_Break_Into, 0, sizeof Introduce_Break_Into);
    memset((void *)&Lamp_No, 0, sizeof Lamp_No);
    memset((void *)&Last_My_char, 0, sizeof Last_My_char);
    memset((void *)&Last_My_char2, 0, sizeof Last_My_char2);
    memset((void *)&Last_Selected_EM, 0, sizeof Last_Selected_EM);
    memset((void *)&Last_Super_Arts, 0, sizeof Last_Super_Arts);
    memset((void *)&Lost_Round, 0, sizeof Lost_Round);
    memset((void *)&My_char, 0, sizeof My_char);
    memset((void *)&Name_Input_f, 0, sizeof Name_Input_f);
    memset((void *)&Order, 0, sizeof Order);
    memset((void *)&Order_Timer, 0, sizeof Order_Timer);
    memset((void *)&PL_Wins, 0, sizeof PL_Wins);
    memset((void *)&Pause, 0, sizeof Pause);
    memset((void *)&Pause_Down, 0, sizeof Pause_Down);
    memset((void *)&Pause_ID, 0, sizeof Pause_ID);
    memset((void *)&Perfect_Finish, 0, sizeof Perfect_Finish);
    memset((void *)&Personal_Continue_Flag, 0, sizeof Personal_Continue_Flag);
    memset((void *)&Player_Color, 0, sizeof Player_Color);
    memset((void *)&Player_id, 0, sizeof Player_id);
    memset((void *)&Present_Rank, 0, sizeof Present_Rank);
    memset((void *)&Random_ix16, 0, sizeof Random_ix16);
    memset((void *)&Random_ix16_bg, 0, sizeof Random_ix16_bg);
    memset((void *)&Random_ix16_com, 0, sizeof Random_ix16_com);
    memset((void *)&Random_ix16_ex, 0, sizeof Random_ix16_ex);
    memset((void *)&Random_ix16_ex_com, 0, sizeof Random_ix16_ex_com);
    memset((void *)&Random_ix32, 0, sizeof Random_ix32);
    memset((void *)&Random_ix32_com, 0, sizeof Random_ix32_com);
    memset((void *)&Random_ix32_ex, 0, sizeof Random_ix32_ex);
    memset((void *)&Random_ix32_ex_com, 0, sizeof Random_ix32_ex_com);
    memset((void *)&Rank_In, 0, sizeof Rank_In);
    memset((void *)&Rank_Type, 0, sizeof Rank_Type);
    memset((void *)&Round_Operator, 0, sizeof Round_Operator);
    memset((void *)&Round_num, 0, sizeof Round_num);
    memset((void *)&SC_Personal_Time, 0, sizeof SC_Personal_Time);
    memset((void *)&Score, 0, sizeof Score);
    memset((void *)&Screen_Switch_Buffer, 0, sizeof Screen_Switch_Buffer);
    // Zero is written here too, and no working scale is put in afterwards. The function restores
    // no defaults of any kind, so a test whose code needs a value other than zero must set it
    // after the reset.
    memset((void *)&Screen_Zoom_X, 0, sizeof Screen_Zoom_X);
    memset((void *)&Screen_Zoom_Y, 0, sizeof Screen_Zoom_Y);
    memset((void *)&Sel_Arts_Complete, 0, sizeof Sel_Arts_Complete);
    memset((void *)&Sel_EM_Complete, 0, sizeof Sel_EM_Complete);
    memset((void *)&Sel_PL_Complete, 0, sizeof Sel_PL_Complete);
    memset((void *)&Sel_PL_Data_Address, 0, sizeof Sel_PL_Data_Address);
    memset((void *)&Select_Demo_Index, 0, sizeof Select_Demo_Index);
    memset((void *)&Select_Start, 0, sizeof Select_Start);
    memset((void *)&Select_Timer, 0, sizeof Select_Timer);
    memset((void *)&Stage_Cheap_Finish, 0, sizeof Stage_Cheap_Finish);
    memset((void *)&Stage_Continue, 0, sizeof Stage_Continue);
    memset((void *)&Stage_Lost_Round, 0, sizeof Stage_Lost_Round);
    memset((void *)&Stage_Perfect_Finish, 0, sizeof Stage_Perfect_Finish);
    memset((void *)&Stage_SA_Finish, 0, sizeof Stage_SA_Finish);
    memset((void *)&Stage_Stock_Score, 0, sizeof Stage_Stock_Score);
    memset((void *)&Stock_Score, 0, sizeof Stock_Score);
    memset((void *)&Stock_Win_Record, 0, sizeof Stock_Win_Record);
    memset((void *)&Straight_Counter, 0, sizeof Straight_Counter);
    memset((void *)&Straight_Flag, 0, sizeof Straight_Flag);
    memset((void *)&Super_Arts, 0, sizeof Super_Arts);
    memset((void *)&Super_Arts_Finish, 0, sizeof Super_Arts_Finish);
    memset((void *)&Time_Stop, 0, sizeof Time_Stop);
    memset((void *)&Unit_Of_Timer, 0, sizeof Unit_Of_Timer);
    memset((void *)&Used_char, 0, sizeof Used_char);
    memset((void *)&VS_Index, 0, sizeof VS_Index);
    memset((void *)&VS_Win_Record, 0, sizeof VS_Win_Record);
    memset((void *)&WGJ_Score, 0, sizeof WGJ_Score);
    memset((void *)&WGJ_Target, 0, sizeof WGJ_Target);
    memset((void *)&WGJ_Win, 0, sizeof WGJ_Win);
    memset((void *)&Win_Record, 0, sizeof Win_Record);
    memset((void *)&Winner_id, 0, sizeof Winner_id);
    memset((void *)&appear_type, 0, sizeof appear_type);
    memset((void *)&aurvin_flag, 0, sizeof aurvin_flag);
    memset((void *)&bg_disp_off, 0, sizeof bg_disp_off);
    memset((void *)&bg_w, 0, sizeof bg_w);
    memset((void *)&ca_check_flag, 0, sizeof ca_check_flag);
    memset((void *)&end_name_cut, 0, sizeof end_name_cut);
    memset((void *)&flash_win_type, 0, sizeof flash_win_type);
    memset((void *)&judge_flag, 0, sizeof judge_flag);
    memset((void *)&letter_counter, 0, sizeof letter_counter);
    // Where a listed global is a pointer, only the pointer itself becomes null. The data it
    // pointed to is neither cleared nor freed.
    memset((void *)&letter_ptr, 0, sizeof letter_ptr);
    memset((void *)&mes_already, 0, sizeof mes_already);
    memset((void *)&mpp_w, 0, sizeof mpp_w);
    memset((void *)&old_mes_no2, 0, sizeof old_mes_no2);
    memset((void *)&old_mes_no3, 0, sizeof old_mes_no3);
    memset((void *)&old_mes_no_pl, 0, sizeof old_mes_no_pl);
    memset((void *)&p1sw_0, 0, sizeof p1sw_0);
    memset((void *)&p1sw_1, 0, sizeof p1sw_1);
    memset((void *)&p2sw_0, 0, sizeof p2sw_0);
    memset((void *)&p2sw_1, 0, sizeof p2sw_1);
    memset((void *)&paring_bonus_r, 0, sizeof paring_bonus_r);
    memset((void *)&paring_counter, 0, sizeof paring_counter);
    memset((void *)&paring_ctr_vs, 0, sizeof paring_ctr_vs);
    memset((void *)&pcon_rno, 0, sizeof pcon_rno);
    memset((void *)&players_timer, 0, sizeof players_timer);
    memset((void *)&plw, 0, sizeof plw);
    memset((void *)&rank_name_w, 0, sizeof rank_name_w);
    memset((void *)&name_wk, 0, sizeof name_wk);
    memset((void *)&Name_00, 0, sizeof Name_00);
    memset((void *)&stage_bgw_number, 0, sizeof stage_bgw_number);
    memset((void *)&sync_win_type, 0, sizeof sync_win_type);
    memset((void *)&sys_w, 0, sizeof sys_w);
    memset((void *)&win_type, 0, sizeof win_type);
    // From here on the globals have no definition in this file. Their declarations come from the
    // headers included just above this function, and their storage belongs to the code being
    // linked in. Do not add definitions for them at the top, or the linker will find each one
    // twice. They are cleared because a mode leaves its progress in them, and the next test would
    // otherwise start halfway through.
    memset((void *)&G_No, 0, sizeof G_No);
    memset((void *)&E_No, 0, sizeof E_No);
    memset((void *)&C_No, 0, sizeof C_No);
    memset((void *)&S_No, 0, sizeof S_No);
    memset((void *)&M_No, 0, sizeof M_No);
    memset((void *)&SC_No, 0, sizeof SC_No);
    memset((void *)&Cont_No, 0, sizeof Cont_No);
    memset((void *)&GO_No, 0, sizeof GO_No);
    memset((void *)&D_No, 0, sizeof D_No);
    memset((void *)&G_Timer, 0, sizeof G_Timer);
    memset((void *)&Cover_Timer, 0, sizeof Cover_Timer);
    memset((void *)&No_Trans, 0, sizeof No_Trans);
    memset((void *)&Play_Game, 0, sizeof Play_Game);
    memset((void *)&system_timer, 0, sizeof system_timer);
    memset((void *)&Game_timer, 0, sizeof Game_timer);
    memset((void *)&Request_G_No, 0, sizeof Request_G_No);
    memset((void *)&Mode_Type, 0, sizeof Mode_Type);
    memset((void *)&Play_Type, 0, sizeof Play_Type);
    memset((void *)&Play_Mode, 0, sizeof Play_Mode);
    memset((void *)&Demo_Flag, 0, sizeof Demo_Flag);
    memset((void *)&Present_Mode, 0, sizeof Present_Mode);
    memset((void *)&Operator_Status, 0, sizeof Operator_Status);
    memset((void *)&Control_Time, 0, sizeof Control_Time);
    memset((void *)&Time_in_Time, 0, sizeof Time_in_Time);
    memset((void *)&Round_Level, 0, sizeof Round_Level);
    memset((void *)&Allow_a_battle_f, 0, sizeof Allow_a_battle_f);
    memset((void *)&Demo_Time_Stop, 0, sizeof Demo_Time_Stop);
    memset((void *)&Bonus_Type, 0, sizeof Bonus_Type);
    memset((void *)&Bonus_Game_Flag, 0, sizeof Bonus_Game_Flag);
    memset((void *)&Request_Break, 0, sizeof Request_Break);
    memset((void *)&Break_Into, 0, sizeof Break_Into);
    memset((void *)&Champion, 0, sizeof Champion);
    memset((void *)&WINNER, 0, sizeof WINNER);
    memset((void *)&LOSER, 0, sizeof LOSER);
    memset((void *)&Keep_Grade, 0, sizeof Keep_Grade);
    memset((void *)&Stock_Com_Color, 0, sizeof Stock_Com_Color);
    memset((void *)&Stock_Com_Arts, 0, sizeof Stock_Com_Arts);
    memset((void *)&Last_Player_id, 0, sizeof Last_Player_id);
    memset((void *)&Player_Number, 0, sizeof Player_Number);
    memset((void *)&Scene_Cut, 0, sizeof Scene_Cut);
    memset((void *)&Request_Disp_Rank, 0, sizeof Request_Disp_Rank);
    memset((void *)&Reset_Bootrom, 0, sizeof Reset_Bootrom);
    memset((void *)&E_Timer, 0, sizeof E_Timer);
    memset((void *)&E_Number, 0, sizeof E_Number);
    memset((void *)&ENTRY_X, 0, sizeof ENTRY_X);
    memset((void *)&New_Challenger, 0, sizeof New_Challenger);
    memset((void *)&Extra_Break, 0, sizeof Extra_Break);
    memset((void *)&Ignore_Entry, 0, sizeof Ignore_Entry);
    memset((void *)&E_07_Flag, 0, sizeof E_07_Flag);
    memset((void *)&Continue_Count, 0, sizeof Continue_Count);
    memset((void *)&Continue_Cut, 0, sizeof Continue_Cut);
    memset((void *)&Personal_Timer, 0, sizeof Personal_Timer);
    memset((void *)&Continue_Coin, 0, sizeof Continue_Coin);
    memset((void *)&Naming_Cut, 0, sizeof Naming_Cut);
    memset((void *)&F_No0, 0, sizeof F_No0);
    memset((void *)&F_No1, 0, sizeof F_No1);
    memset((void *)&F_No2, 0, sizeof F_No2);
    memset((void *)&F_No3, 0, sizeof F_No3);
    memset((void *)&F_Timer, 0, sizeof F_Timer);
    memset((void *)&Personal_Disp_Flag, 0, sizeof Personal_Disp_Flag);
    memset((void *)&DE_X, 0, sizeof DE_X);
    memset((void *)&Insert_Y, 0, sizeof Insert_Y);
    memset((void *)&Request_E_No, 0, sizeof Request_E_No);
    // Settings are cleared along with the progress values, so a test starts with save_w and
    // system_dir entirely zero and not with a usable default setup. Fill in the options a mode
    // reads before running it.
    memset((void *)&save_w, 0, sizeof save_w);
    memset((void *)&system_dir, 0, sizeof system_dir);
    memset((void *)&permission_player, 0, sizeof permission_player);
    memset((void *)&Direction_Working, 0, sizeof Direction_Working);
    memset((void *)&Vital_Handicap, 0, sizeof Vital_Handicap);
    memset((void *)&Ranking_Data, 0, sizeof Ranking_Data);
    memset((void *)&Training, 0, sizeof Training);
    memset((void *)&Convert_Buff, 0, sizeof Convert_Buff);
    memset((void *)&Check_Buff, 0, sizeof Check_Buff);
    memset((void *)&ck_ex_option, 0, sizeof ck_ex_option);
    memset((void *)&Exec_Wipe, 0, sizeof Exec_Wipe);
    memset((void *)&Gap_Timer, 0, sizeof Gap_Timer);
    memset((void *)&Forbid_Break, 0, sizeof Forbid_Break);
    memset((void *)&Stop_SG, 0, sizeof Stop_SG);
    memset((void *)&Escape_SS, 0, sizeof Escape_SS);
    memset((void *)&Stop_Combo, 0, sizeof Stop_Combo);
    memset((void *)&Fade_Flag, 0, sizeof Fade_Flag);
    memset((void *)&Fade_R_No0, 0, sizeof Fade_R_No0);
    memset((void *)&Fade_R_No1, 0, sizeof Fade_R_No1);
    memset((void *)&Fade_Number, 0, sizeof Fade_Number);
    memset((void *)&Unsubstantial_BG, 0, sizeof Unsubstantial_BG);
    memset((void *)&Suicide, 0, sizeof Suicide);
    memset((void *)&Menu_Suicide, 0, sizeof Menu_Suicide);
    memset((void *)&C_Timer, 0, sizeof C_Timer);
    memset((void *)&Limit_Time, 0, sizeof Limit_Time);
    memset((void *)&Stop_Update_Score, 0, sizeof Stop_Update_Score);
    memset((void *)&Keep_Score, 0, sizeof Keep_Score);
    memset((void *)&Synchro_No, 0, sizeof Synchro_No);
    memset((void *)&Flash_Synchro, 0, sizeof Flash_Synchro);
    memset((void *)&Synchro_Level, 0, sizeof Synchro_Level);
    memset((void *)&bcdext, 0, sizeof bcdext);
    memset((void *)&vm_w, 0, sizeof vm_w);
    memset((void *)&Replay_w, 0, sizeof Replay_w);
    memset((void *)&Replay_Status, 0, sizeof Replay_Status);
    memset((void *)&Rep_Game_Infor, 0, sizeof Rep_Game_Infor);
    memset((void *)&Demo_Ptr, 0, sizeof Demo_Ptr);
    memset((void *)&Demo_Timer, 0, sizeof Demo_Timer);
    memset((void *)&Condense_Buff, 0, sizeof Condense_Buff);
    memset((void *)&Lag_Ptr, 0, sizeof Lag_Ptr);
    memset((void *)&Lag_Timer, 0, sizeof Lag_Timer);
    // The omop group is zeroed directly and is not derived again from save_w or system_dir. A test
    // that sets options there must also set the matching omop values, or run the code that
    // computes them.
    memset((void *)&omop_spmv_ng_table, 0, sizeof omop_spmv_ng_table);
    memset((void *)&omop_spmv_ng_table2, 0, sizeof omop_spmv_ng_table2);
    memset((void *)&omop_b_block_ix, 0, sizeof omop_b_block_ix);
    memset((void *)&omop_r_block_ix, 0, sizeof omop_r_block_ix);
    memset((void *)&omop_guard_distance_ix, 0, sizeof omop_guard_distance_ix);
    memset((void *)&omop_use_ex_gauge_ix, 0, sizeof omop_use_ex_gauge_ix);
    memset((void *)&omop_otedama_ix, 0, sizeof omop_otedama_ix);
    memset((void *)&omop_vital_ix, 0, sizeof omop_vital_ix);
    memset((void *)&omop_vital_init, 0, sizeof omop_vital_init);
    memset((void *)&omop_sag_max_ix, 0, sizeof omop_sag_max_ix);
    memset((void *)&omop_sag_len_ix, 0, sizeof omop_sag_len_ix);
    memset((void *)&omop_sa_gauge_ix, 0, sizeof omop_sa_gauge_ix);
    memset((void *)&omop_stun_gauge_len, 0, sizeof omop_stun_gauge_len);
    memset((void *)&omop_stun_gauge_add, 0, sizeof omop_stun_gauge_add);
    memset((void *)&omop_stun_gauge_rcv, 0, sizeof omop_stun_gauge_rcv);
    memset((void *)&omop_vt_bar_disp, 0, sizeof omop_vt_bar_disp);
    memset((void *)&omop_st_bar_disp, 0, sizeof omop_st_bar_disp);
    memset((void *)&omop_sa_bar_disp, 0, sizeof omop_sa_bar_disp);
    memset((void *)&omop_cockpit, 0, sizeof omop_cockpit);
    memset((void *)&omop_round_timer, 0, sizeof omop_round_timer);
    memset((void *)&omop_dokidoki, 0, sizeof omop_dokidoki);
    memset((void *)&cmd_sel, 0, sizeof cmd_sel);
    memset((void *)&no_sa, 0, sizeof no_sa);
    memset((void *)&vib_sel, 0, sizeof vib_sel);
    // Wipes the whole of task, including any entries a test has prepared. Set up the entries a
    // mode works with after this call, and not in code that runs before it.
    memset((void *)&task, 0, sizeof task);
    memset((void *)&Process_Counter, 0, sizeof Process_Counter);
    memset((void *)&Turbo, 0, sizeof Turbo);
    // A new global that a mode writes needs its own line in this function. Without one it would
    // keep its last value, and the result of a test could then depend on which tests ran before
    // it.
    memset((void *)&Turbo_Timer, 0, sizeof Turbo_Timer);
}
