// Round-management state and tables: the round, score and bonus globals that
// many modules read (kept apart from the state machine so that readers do not
// need it), the capped score addition, straight-win bonuses, super-art
// finishes needed for the secret challenger, and the ball bonus's perfect
// points.
#include "Manage.h"
#include "EFFECT.h"

s8 Winner_id, Loser_id;
s8 judge_flag;
u8 Conclusion_Flag, Conclusion_Type;
s8 Complete_Victory, Complete_Judgement, Perfect_Flag;
s8 Event_Judge_Gals;
u8 Round_num;
u8 PL_Wins[2];
u8 win_type[2][4];
s8 Round_Operator[2];
u8 Final_Play_Type[2];
s8 MANAGE_X;
s8 request_message;
u8 message_index;
u8 count_end;
u8 Disp_Cockpit;
s8 Music_Fade;
u8 EXE_obroll;
u8 End_Training;
u8 Lost_Round[2], Stage_Lost_Round[2];
u8 Perfect_Counter[2];
u8 Perfect_Finish[2], Stage_Perfect_Finish[2];
u8 Cheap_Finish[2], Stage_Cheap_Finish[2];
s8 Super_Arts_Finish[2];
u8 Stage_SA_Finish[2], Stage_Time_Finish[2];
u32 Score[2][3];
u32 Stock_Score[2], Stage_Stock_Score[2];
u32 Vital_Bonus[2], Time_Bonus[2], Perfect_Bonus[2];
u32 Complete_Bonus;
u8 Straight_Counter[2];
u8 Battle_VREM[2];
u16 SC_Personal_Time[2];
s8 Break_Into_CPU;
u8 Personal_Continue_Flag[2];
u8 Game_difficulty;
u16 Win_Record[2], Stock_Win_Record[2], VS_Win_Record[2];
u8 Straight_Flag[2];
u8 BGM_No[2], BGM_Timer[2];
s8 BGM_Vol;
s8 PB_Music_Off;
u8 Shin_Razmu_BGM;
s8 Bonus_Game_Complete;
s16 Bonus_Game_result, Bonus_Game_ex_result;
s16 Bonus_Stage_Level;
s8 Time_Over, Time_Stop;
s16 Stock_Bonus_Game_Result;
u32 Bonus_Score, Bonus_Score_Plus, Final_Bonus_Score;
// While set, a skipped bonus count shows no score caption or number.
u8 Disp_Bonus_Contents;

void score_add_capped(u32 *score, u32 add) {
    u32 sum = *score + add;
    *score = sum > KS_SCORE_CAP ? KS_SCORE_CAP : sum;
}


const u32 Comp_Bonus_Data[11] = {30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000, 110000, 120000, 130000};
const u8 BIC_SA_Data[2][4] = {{3, 5, 7, 9}, {1, 1, 1, 1}};
const u32 Ball_Perfect_PTS[2][5] = {{20000, 30000, 50000, 80000, 120000}, {10000, 20000, 40000, 80000, 160000}};
