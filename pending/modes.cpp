// Weak stand-ins for the game modes and menus (subsystem 7) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Game globals of the game modes, zero until their owners define them.
#include "Game.h"
#include "SYS_sub.h"
#include "menu.h"
#include "Entry.h"
#include "Win.h"
#include "SysDir.h"
#include "sel_pl.h"
#include "Next_CPU.h"
KS_PENDING u8 G_No[4];
KS_PENDING u8 E_No[4];
KS_PENDING u8 C_No[4];
KS_PENDING u8 S_No[4];
KS_PENDING s16 G_Timer;
KS_PENDING s8 Cover_Timer;
KS_PENDING u8 No_Trans;
KS_PENDING u8 Play_Game;
KS_PENDING u16 Game_timer;
KS_PENDING u8 Mode_Type;
KS_PENDING u8 Play_Type;
KS_PENDING u8 Play_Mode;
KS_PENDING s8 Demo_Flag;
KS_PENDING u8 Present_Mode;
KS_PENDING s8 Operator_Status[2];
KS_PENDING s16 Control_Time;
KS_PENDING s16 Round_Level;
KS_PENDING u8 Allow_a_battle_f;
KS_PENDING s8 Demo_Time_Stop;
KS_PENDING s16 Bonus_Game_Flag;
KS_PENDING s8 Break_Into;
KS_PENDING s8 Champion;
KS_PENDING s8 WINNER;
KS_PENDING s8 LOSER;
KS_PENDING u16 Keep_Grade[2];
KS_PENDING u8 Scene_Cut;
KS_PENDING _SAVE_W save_w[6];
KS_PENDING SystemDir system_dir[6];
KS_PENDING Permission permission_player[6];
KS_PENDING u8 Direction_Working[6];
KS_PENDING s8 Vital_Handicap[6][2];
KS_PENDING _SAVE_W Game_Default_Data;
KS_PENDING SystemDir Dir_Default_Data;
KS_PENDING RANK_DATA Ranking_Data[20];
KS_PENDING TrainingData Training[3];
KS_PENDING s8 Convert_Buff[4][2][12];
KS_PENDING s8 Check_Buff[4][2][12];
KS_PENDING _EXTRA_OPTION ck_ex_option;
KS_PENDING _REPLAY_W Replay_w;
KS_PENDING u8 Replay_Status[2];
KS_PENDING _REP_GAME_INFOR Rep_Game_Infor[11];
KS_PENDING s32 X_Adjust, Y_Adjust;
KS_PENDING s16 Correct_X[4], Correct_Y[4];
KS_PENDING u8 Disp_Size_H, Disp_Size_V;
KS_PENDING u8 Extra_Break;
KS_PENDING s16 DE_X[2];
KS_PENDING u8 Continue_Coin[2];
KS_PENDING s8 Continue_Count[2];
KS_PENDING s8 Ignore_Entry[2];
KS_PENDING s8 Exec_Wipe;
KS_PENDING u8 Gap_Timer;
KS_PENDING s8 Forbid_Break;
KS_PENDING s8 Stop_SG;
KS_PENDING s8 Escape_SS;
KS_PENDING s8 Stop_Combo;
KS_PENDING s8 Fade_Flag;
KS_PENDING u8 Fade_Number;
KS_PENDING u8 Unsubstantial_BG[4];
KS_PENDING s8 Suicide[8];
KS_PENDING u8 Menu_Suicide[4];
KS_PENDING s16 C_Timer;
KS_PENDING s16 Limit_Time;
KS_PENDING u8 Stop_Update_Score;
KS_PENDING s8 Final_Result_id;
KS_PENDING u32 WGJ_Score;
KS_PENDING u16 WGJ_Win;
KS_PENDING s8 WGJ_Target;
KS_PENDING u32 omop_spmv_ng_table[2];
KS_PENDING u32 omop_spmv_ng_table2[2];
KS_PENDING s16 omop_b_block_ix[2];
KS_PENDING s16 omop_r_block_ix[2];
KS_PENDING s16 omop_guard_distance_ix[2];
KS_PENDING s16 omop_use_ex_gauge_ix[2];
KS_PENDING s16 omop_otedama_ix[2];
KS_PENDING s16 omop_vital_ix[2];
KS_PENDING s16 omop_vital_init[2];
KS_PENDING s16 omop_sag_max_ix[2];
KS_PENDING s16 omop_sag_len_ix[2];
KS_PENDING s16 omop_sa_gauge_ix[2];
KS_PENDING s16 omop_stun_gauge_len[2];
KS_PENDING s16 omop_stun_gauge_add[2];
KS_PENDING s16 omop_stun_gauge_rcv[2];
KS_PENDING s16 omop_vt_bar_disp[2];
KS_PENDING s16 omop_st_bar_disp[2];
KS_PENDING s16 omop_sa_bar_disp[2];
KS_PENDING s16 omop_cockpit;
KS_PENDING s16 omop_round_timer;
KS_PENDING s16 omop_dokidoki;
KS_PENDING u8 cmd_sel[2];
KS_PENDING u8 no_sa[2];
KS_PENDING u8 vib_sel[2];
KS_PENDING u32 omop_guard_type[4];
KS_PENDING u32 sysdir_base_move[20];
KS_PENDING u8 Decide_ID;
KS_PENDING u8 Training_ID;
KS_PENDING u8 Disp_Attack_Data;
KS_PENDING u8 My_char[2];
KS_PENDING s8 Super_Arts[2];
KS_PENDING s8 Player_Color[2];
KS_PENDING s8 EM_Rank;
KS_PENDING s8 Player_id;
KS_PENDING s8 COM_id;
KS_PENDING s8 EM_id;
KS_PENDING s16 VS_Index[2];
KS_PENDING u8 EM_History[2][10];
KS_PENDING s8 Break_Com[2][20];
KS_PENDING s8 Stock_Com_Arts[2];
KS_PENDING s8 Completion_Bonus[2][2];
KS_PENDING u8 Introduce_Boss[2][2];
KS_PENDING u8 Bonus_Type;
KS_PENDING u8 VREM_Country;

KS_PENDING void Check_Replay_Status(s16 PL_id, u8 Status) {}
KS_PENDING void dspwhUnpack(u8 src, u8 *h, u8 *v) {}
KS_PENDING void Setup_Disp_Size(s16 mode) {}

#include "Source/Game/Entry.h"
KS_PENDING s8 Request_Break[2];
KS_PENDING _VM_W vm_w;
KS_PENDING void Game_Task(_TASK *task_ptr) {}
KS_PENDING void Entry_Task(_TASK *task_ptr) {}
KS_PENDING void Menu_Task(_TASK *task_ptr) {}
KS_PENDING void Game_Data_Init(void) {}
KS_PENDING void Copy_Check_w(void) {}
KS_PENDING void Setup_Limit_Time(void) {}
KS_PENDING void Soft_Reset_Sub(void) {}
KS_PENDING s32 Check_Menu_Task(void) { return 0; }
KS_PENDING void Score_Sub(void) {}

// Screen switch and fades: without them a wipe or fade is over at once.
KS_PENDING void Switch_Screen_Init(void) {}
KS_PENDING s32 Switch_Screen(u8 type) { return 1; }
KS_PENDING s32 Switch_Screen_Revival(u8 type) { return 1; }
KS_PENDING s32 Request_Fade(u8 code) { return 1; }
KS_PENDING s32 Check_Fade_Complete(void) { return 1; }
KS_PENDING void System_all_clear_Level_B(void) {}
#include "n_input.h"
KS_PENDING NAME_WK name_wk[2];
// Waits count down without a button.
KS_PENDING s32 Button_Cut_EX(s16 *Timer, s16 Limit_Time) { return (*Timer)-- <= 1; }
KS_PENDING s16 Cut_Cut_C_Timer(void) { return --C_Timer; }
KS_PENDING void Clear_Flash_No(void) {}
KS_PENDING s32 Check_Extra_Setting(void) { return 0; }
KS_PENDING void All_Clear_Suicide(void) {}
KS_PENDING s16 Lag_Ptr;
KS_PENDING s16 Lag_Timer;
KS_PENDING u8 M_No[4];
KS_PENDING s8 Reserve_Cut;
KS_PENDING s8 Pause_Hit_Marks;
KS_PENDING s8 Appear_VREM;
KS_PENDING u8 Exit_No;
KS_PENDING s16 Unit_Of_Timer;
KS_PENDING u8 E_Number[2][4];
KS_PENDING s8 Rank_In[2][4];
KS_PENDING u8 Continue_Coin2[2];
KS_PENDING s8 E_07_Flag[2];
KS_PENDING s8 Continue_Count_Down[2];
KS_PENDING s8 New_Challenger;
KS_PENDING s16 Sel_PL_Complete[2];
KS_PENDING s16 Sel_Arts_Complete[2];
KS_PENDING u8 Stage_Continue[2];
KS_PENDING s8 Request_Disp_Rank[2][4];
KS_PENDING s16 Stock_Com_Color[2];
KS_PENDING u16 Result_Timer[2];
KS_PENDING u8 Stock_My_char[2];
KS_PENDING s8 Stock_Player_Color[2];
KS_PENDING u8 Battle_Country;
KS_PENDING s8 Best_Grade[2];
