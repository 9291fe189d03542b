// Round management: the round's result, bonuses and the bonus-stage
// results.
#pragma once
#include "types.h"

// Winning side of the round just decided.
extern s8 Winner_id;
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
// Request to the judges' flag effects.
extern s8 Event_Judge_Gals;
// Per side: one-player, two-player and total score.
extern u32 Score[2][3];
// Round-end bonuses.
extern u32 Vital_Bonus[2];
extern u32 Time_Bonus[2];
extern u32 Perfect_Bonus[2];
// Straight-win bonus of the match just won.
extern u32 Complete_Bonus;
// Rounds played in this match.
extern u8 Round_num;
// Rounds won in this match.
extern u8 PL_Wins[2];
// Kind of each won round mark.
extern u8 win_type[2][4];
// Centre message request.
extern s8 request_message;
// Which centre message.
extern u8 message_index;
// Stage-object hit counting held.
extern u8 EXE_obroll;
// A side's Control_Time kept between matches.
extern u16 SC_Personal_Time[2];
// 2 while the secret challenger is fought, 1 a boss.
extern s8 Break_Into_CPU;
// Bonus-stage result flags and counts.
extern s8 Bonus_Game_Complete;
extern s16 Bonus_Game_result;
extern s16 Bonus_Game_ex_result;
// Bonus difficulty 0..4.
extern s16 Bonus_Stage_Level;
// Bonus time has run out.
extern s8 Time_Over;
// Bonus clock held.
extern s8 Time_Stop;

// No music fade-in is started while set.
extern s8 PB_Music_Off;
