// Round management: the referee of a battle (round call, fight, KO, double
// KO, time over, judges, tally, match end, special challenger, bonus games),
// the CPU difficulty clock, win records and the battle music.
#pragma once
#include "types.h"

// --- Round result ---------------------------------------------------------
// Sides of the round just decided.
extern s8 Winner_id;
extern s8 Loser_id;
// The judges' scene is on.
extern s8 judge_flag;
// The round is decided.
extern u8 Conclusion_Flag;
// 0 KO, 1 double KO, 2 time over.
extern u8 Conclusion_Type;
// Both fighters have settled.
extern s8 Complete_Victory;
// The round was judged.
extern s8 Complete_Judgement;
// The round's winner took no damage.
extern s8 Perfect_Flag;
// Request to the judges' flag effects (255 none).
extern s8 Event_Judge_Gals;
// Rounds played and won in this match.
extern u8 Round_num;
extern u8 PL_Wins[2];
// Round-win marks [side][win - 1]: 1 KO or time over, 3 perfect, 4 super
// art, 5 double KO, 6 judges, 7 chip damage.
extern u8 win_type[2][4];
// 1 where a side was human-operated at the start of the stage.
extern s8 Round_Operator[2];
// Play_Type of a human side at stage start.
extern u8 Final_Play_Type[2];
// The value Game_Management returns (1 once a bonus game is over).
extern s8 MANAGE_X;

// --- Messages and screen ----------------------------------------------------
// Centre message request and which message (0 KO, 1 double KO, 2 time over,
// 3 judges, 4 perfect).
extern s8 request_message;
extern u8 message_index;
// The round timer stops.
extern u8 count_end;
// The HUD is drawn.
extern u8 Disp_Cockpit;
// The battle music fades out for good.
extern s8 Music_Fade;
// Kill requests to screen messages.
extern s8 Message_Suicide[4];
// Stage-object hit counting held.
extern u8 EXE_obroll;
// Training: the decided round waits for the training menu.
extern u8 End_Training;

// --- Per-side counters ------------------------------------------------------
extern u8 Lost_Round[2];
extern u8 Stage_Lost_Round[2];
extern u8 Perfect_Counter[2];
extern u8 Perfect_Finish[2];
extern u8 Stage_Perfect_Finish[2];
extern u8 Cheap_Finish[2];
extern u8 Stage_Cheap_Finish[2];
extern s8 Super_Arts_Finish[2];
extern u8 Stage_SA_Finish[2];
extern u8 Stage_Time_Finish[2];

// --- Scores ----------------------------------------------------------------
// Per side: one-player, two-player and all-play score.
extern u32 Score[2][3];
// Score[side][0] at the start of the round and of the stage.
extern u32 Stock_Score[2];
extern u32 Stage_Stock_Score[2];
// Round-end bonuses of the stage.
extern u32 Vital_Bonus[2];
extern u32 Time_Bonus[2];
extern u32 Perfect_Bonus[2];
// Straight-win bonus of the match just won.
extern u32 Complete_Bonus;
// Matches won in a row without losing a round, 0..11.
extern u8 Straight_Counter[2];
// The side earned the secret challenger.
extern u8 Battle_VREM[2];

// Every score is held at this value.
#define KS_SCORE_CAP 99999900u
// Adds to a score, holding the sum at the cap (compared unsigned).
void score_add_capped(u32 *score, u32 add);

// Straight-win bonus by straight wins 1..11.
extern const u32 Comp_Bonus_Data[11];

// --- Difficulty, records and music ----------------------------------------
// A side's Control_Time kept between matches.
extern u16 SC_Personal_Time[2];
// 2 while the secret challenger is (to be) fought.
extern s8 Break_Into_CPU;
// Win records, held at 999.
extern u16 Win_Record[2];
extern u16 Stock_Win_Record[2];
extern u16 VS_Win_Record[2];
// The side's straight run was broken.
extern u8 Straight_Flag[2];
// [0] a pending music request and its counter, [1] the fade-in state.
extern u8 BGM_No[2];
extern u8 BGM_Timer[2];
// The fade-in level, -128 to 0.
extern s8 BGM_Vol;
// No music fade-in is started while set.
extern s8 PB_Music_Off;
// Fighter 14's special finish silenced the music.
extern u8 Shin_Razmu_BGM;
// Super-art finishes needed for the secret challenger by the rounds option.
extern const u8 BIC_SA_Data[2][4];

// --- Bonus games -----------------------------------------------------------
extern s8 Bonus_Game_Complete;
extern s16 Bonus_Game_result;
extern s16 Bonus_Game_ex_result;
// Bonus difficulty 0..4.
extern s16 Bonus_Stage_Level;
// Bonus time has run out; bonus clock held.
extern s8 Time_Over;
extern s8 Time_Stop;
extern s16 Stock_Bonus_Game_Result;
extern u32 Bonus_Score;
extern u32 Bonus_Score_Plus;
extern u32 Final_Bonus_Score;
// Bit 0 perfect of the first count, bit 1 of the second.
extern u8 PB_Status;
// The numbers the bonus score objects show: the counted score, the second
// count's perfect points and the first count's, so that every line of a
// result keeps its own number.
enum { BONUS_NUM_SCORE = 0, BONUS_NUM_PERFECT_2 = 1, BONUS_NUM_PERFECT_1 = 2, BONUS_NUMBERS = 3 };
extern u32 Disp_Score_Buff[BONUS_NUMBERS];
// Ball-bonus perfect points [count][level 0..4].
extern const u32 Ball_Perfect_PTS[2][5];

// --- Operations ------------------------------------------------------------
// One frame of the referee; 1 once a bonus game has finished, else 0.
s32 Game_Management(void);
// Centre message request (0 KO, 1 double KO, 2 time over, ...).
void request_center_message(s16 Kind_of_Message);
// Both fighters have settled into their end poses.
void complete_victory_pause(void);
// 1 when the round may start, 0 to wait a frame (replay and network pacing).
s16 Wait_Seek_Time(void);
// The rounds option 0..3 of the current settings (larger stored values count
// as 3, the largest the menus offer); wins needed are one more.
u8 Battle_Number_Option(void);
s16 Wins_Needed(void);
// The match is decided: the round's winner has the wins needed.
s32 Match_Is_Won(void);

void Clear_1Stage_Work(void);
void setFinishType(void);
void Update_BI_Term(void);
void Setup_Win_Mark(void);
void Check_Perfect(s16 PL_id);
void Judge_Winner(void);
void Check_Conclusion_Type(void);
void chkComWins(void);
void Disp_Winner(void);
void Quick_Entry(void);
void Check_Entry_Again(void);
void Loser_Sub(void);
void Be_Continue(void);
void Check_Naming(s16 PL_id);
void Pool_Score(s16 PL_id);
void Additional_Bonus(s16 PL_id);
u32 Setup_Comp_Bonus(void);
s32 Check_Ending(void);
s32 Check_Ending_Sub(void);
s32 Check_Disp_Combo(void);

// Difficulty, records and music.
void Update_Level_Control(void);
void Update_VS_Data(void);
void Ck_Win_Record(void);
s16 Check_Break_Into_CPU(s16 PL_id);
s16 Check_BI_Grade(s16 PL_id);
s16 Judge_Next_Disposal(void);
void BGM_Control(void);
void BGM_Fade_Sub(void);
void Setup_BGM_Fade_In(s16 Time);
void Control_Music_Fade(s16 Time);
void Check_Fade_Out_BGM(s16 Time);
void Check_Stage_BGM(void);

// Bonus games.
u32 Setup_Final_Score(s16 Type);
void Check_Bonus_Perfect(void);
void Flash_Bonus_Perfect(void);
void Disp_Bonus_Perfect(void);
void Bonus_Cut_Sub(void);
void Check_Time_Over(void);

// Per-side results of the credit.
extern u8 Personal_Continue_Flag[2];
extern u8 Game_difficulty;

// One step of round management a battle frame; non-zero when a bonus stage is over.
// Waits for the music seek (or the replay's lag) before a round; 1 when it may start.
