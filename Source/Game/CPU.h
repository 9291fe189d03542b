// CPU opponent control: the per-side CPU state (one element per side, indexed
// by the fighter's id), the constant tables it reads, and the entries the
// fighter engine, the round flow and the bonus stages call.
#pragma once
#include "types.h"

struct WORK;
struct WORK_Other;
struct PLW;

// ---- Mode, script and timers -------------------------------------------
// Per side: this frame's word was handed to the replay recorder; deferral flag.
extern u8 CPU_Rec[2];
extern u8 CPU_Time_Lag[2];
// Per side: the CPU's mode (element 0, 0 to 15) and its sub-states.
extern u8 CP_No[2][4];
// Per side: step of the running script and sub-steps.
extern u8 CP_Index[2][8];
// Number of the script to run in the current mode.
extern u16 Pattern_Index[2];
// Pattern_Index at the start of the frame.
extern s16 Last_Pattern_Index[2];
// A mode, step and script saved by a step for a later return.
extern s16 Return_CP_No[2];
extern s16 Return_CP_Index[2];
extern s16 Return_Pattern_Index[2];
// Run the mode again in the same frame.
extern s8 Disposal_Again[2];
// The mode's or step's main and second countdowns.
extern s16 Timer_00[2];
extern s16 Timer_01[2];
// Frames to wait before a script's next attack step.
extern s8 Combo_Speed[2];
// Number of the exit test of the running step.
extern s16 Term_No[2];
// Attack strength chosen by a step.
extern u16 M_Lv[2];
// Position in, and list of, the special-move command being entered.
extern s16 Tech_Index[2];
extern const s16 *Tech_Address[2];
// State of repeated-press steps.
extern s8 Rapid_No[2][4];
extern s16 Rapid_Index[2];
// Fighter 2's charged super art: charge level and exit state.
extern u16 KARROW_No[2];
extern u8 KARROW_Term[2];
// Result of the last attack step (hit or blocked).
extern u8 Stock_Hit_Flag[2];

// ---- Output lever ------------------------------------------------------
// The pad word of this frame (absolute directions).
extern u16 Lever_Buff[2];
// The held lever, which the free and waiting modes put out.
extern u16 Lever_LR[2];
extern u16 Free_Lever[2];
extern u16 Lever_Pool[2];
extern u16 Lever_Squat[2];
// Frames held down, forward, back.
extern u16 Lever_Store[2][3];
// The last 20 pad words, element 0 the latest.
extern u16 Resume_Lever[2][20];

// ---- Situation ---------------------------------------------------------
extern s16 PL_Distance[2];
// Distance class 0 to 3 (areas A to D).
extern s16 Area_Number[2];
// The fighter's area thresholds for attacks and for projectiles.
extern s16 Separate_Area[2][3];
extern s16 Shell_Separate_Area[2][3];
// The fighter's body width.
extern s16 Com_Width_Data[2];
// The opponent is attacking (its caution_flag).
extern s8 Attack_Flag[2];
// Attacks begun by the opponent; the count at the last reaction choice.
extern s16 Attack_Counter[2];
extern s16 Last_Attack_Counter[2];
// Attack counting: counted flag, kind, ring of the last four kinds, next
// ring slot, frames until the ring is reset.
extern s8 Attack_Count_No0[2];
extern u8 Type_of_Attack[2];
extern u8 Attack_Count_Buff[2][4];
extern u8 Attack_Count_Index[2];
extern u8 Reset_Timer[2];
// The opponent lies on the floor.
extern s8 Lie_Flag[2];

// ---- Reaction and defence ----------------------------------------------
// Trigger number; bit 12 asks for the eight-step level.
extern s16 VS_Tech[2];
extern s8 Counter_Attack[2];
extern s8 Passive_Flag[2];
extern s8 Limited_Flag[2];
extern s8 Pierce_Menu[2];
// Per area: 120 after no reaction was found there, 0 after one was.
extern s8 Jump_Pass_Timer[2][4];
extern s8 Standing_Timer[2];
extern s8 Standing_Master_Timer[2];
extern u8 Squat_Timer[2];
extern u8 Squat_Master_Timer[2];
extern s8 Guard_Flag[2];
// Guard lever kind of the running guard.
extern u16 Guard_Type[2];
// The opponent's attack that the last guard answered.
extern s16 Guard_Counter[2];
extern s8 Flip_Flag[2];
// Parries made (255: no further parry).
extern u8 Flip_Counter[2];
extern s8 Receive_Flag[2];
// The projectile being answered.
extern struct WORK_Other *Shell_Address[2];
extern s8 Shell_Ignore_Timer[2];
extern s8 Before_Jump[2];
extern s8 Before_Look[2];
extern s8 Continue_Menu[2];
extern s16 Last_Eftype[2];
// Projectile count of the running script and its limit (3 or 4).
extern u8 Bullet_No[2];
extern u8 Bullet_Counter[2];

// ---- Shared by both sides ----------------------------------------------
extern s8 Passive_Mode;
extern s8 PASSIVE_X;
// The side that plays at the weak level in the attract demo.
extern u8 Weak_PL;
// Scratch of the selectors: their last level and random column.
extern s8 Lv;
extern s8 Rnd;

// ---- Bonus stages ------------------------------------------------------
// Table set of the ball stage (1 regular, 0 by entry code).
extern u8 bbbs_type;
// Stage phase, sub-step, and two cleared words.
extern s16 Bonus_Stage_RNO[4];
// Current entry of the ball stage's level table.
extern s16 Bonus_Stage_Tix;

// One throw of the ball stage: wait, jump height, ball count, per ball the
// delay after the previous ball and three flight parameters.
typedef struct BBBSTable {
    s16 timer;
    s16 jmplv;
    s16 kosuu;
    s16 bbdat[4][4];
} BBBSTable;
KS_SIZE(BBBSTable, 38);

// ---- Constant tables ---------------------------------------------------
extern const u16 Level_04_Data[3];
extern const u16 Level_08_Data[3][7];
extern const u16 Level_10_Data[9];
extern const u16 Level_18_Data[9][17];
extern const s32 RemakeLevelForDifficulty[8];
extern const s32 RapidBlockingTimes[8];
// Own-initiative script by fighter, level, random column; one per area.
extern const u8 (&Active_A_Unit_Data)[20][8][32];
extern const u8 (&Active_B_Unit_Data)[20][8][32];
extern const u8 (&Active_C_Unit_Data)[20][8][32];
extern const u8 (&Active_D_Unit_Data)[20][8][32];
// The same while a super art is ready, by super-art row.
extern const u8 (&SA_Active_A_Unit_Data)[4][4][32];
extern const u8 (&SA_Active_B_Unit_Data)[4][4][32];
extern const u8 (&SA_Active_C_Unit_Data)[4][4][32];
extern const u8 (&SA_Active_D_Unit_Data)[4][4][32];
// Reaction script by fighter, trigger, level, random (255 none).
extern const u8 (&Passive_A_Unit_Data_04)[20][32][4][16];
extern const u8 (&Passive_B_Unit_Data_04)[20][32][4][16];
extern const u8 (&Passive_C_Unit_Data_04)[20][32][4][16];
extern const u8 (&Passive_D_Unit_Data_04)[20][16][4][16];
// Anti-projectile script by fighter, projectile kind, level, random column.
extern const u8 (&VS_Shell_Active_Data)[20][4][8][16];
// Reaction delay and combo wait by fighter, level 0-19, random column.
extern const s8 (&Reflection_Speed_Unit_Data)[20][20][32];
extern const s8 (&Combo_Speed_Unit_Data)[20][20][32];
// Largest script number per fighter and kind.
extern const u8 Pattern_Insurance_Data[20][4];
extern const s16 Area_Unit_Data[20][3];
extern const s16 Shell_Area_Unit_Data[20][3];
extern const s8 PL_Body_Width_Data[20];
// Branch distributions.
extern const u8 Com_Rnd_Select_Data[6][16];
extern const u8 VS_Catch_Data[8];
extern const u8 (&LOOK_POSITION_Data)[8][32];
extern const u8 Wait_Time_Data[4][8];
// Reach by range class.
extern const s16 (&Hit_Range_Data)[34];
// Marks by normal sub-state and by damage sub-state.
extern const s8 PL_Damage_Data[50];
extern const s8 PL_Blow_Off_Data[27];
extern const u16 Power_Lv_Data[4];
extern const u8 Dash_Time_Data[20][2];
extern const s16 Dash_Distance_Data[20][2];
// Room needed for a back jump.
extern const s16 Back_Jump_Data[20];
extern const u8 MURNAX_Data[16];
// Projectile kind by effect number, 255 none.
extern const u8 (&Shell_Change_Data_For_Reaction)[331];
// Ball-stage level tables [set][level] and jump speeds.
extern const BBBSTable *const bbbs_table[2][5];
extern const BBBSTable bbbs_level_05[18];
extern const s32 bbbs_jump_level[4][2];
// Exact switch words of the ball stage's entry codes 1 to 9.
extern const u16 bbbs_entry_code[10];
// Guard chances.
extern const s8 (&Guard_Data)[20][11][16];
// Projectile answers.
extern const s8 Shell_Guard_Data[20][10];
extern const u8 VS_Diagonal_Shell_Data[8];
extern const u8 Shell_Dodge_Data[4][20];
// Parry chances, counter-attacks after a parry, parries of projectile strings.
extern const u8 Flip_Data[20][8];
extern const s8 Flip_Attack_Data[20][8];
extern const u8 (&Shell_Renzoku_Flip_Data)[20][8];
// Quick recovery, throw escape, air recovery.
extern const u8 Receive_Data[20][8];
extern const u8 Exit_Throw_Data[20][18];
extern const s8 (&Float_Attack_Data)[4][16];
// Frames between presses while throwing, stunned and held.
extern const u8 (&Rapid_Hit_Data)[4][8];
extern const u8 (&Faint_Rapid_Data)[8][8];
extern const u8 (&Rapid_Exit_Data)[8][8];
// Get-up choice, reversal commands, reversal super arts.
extern const u8 (&Get_Up_Data)[20][4][32];
extern const u16 (&Get_Up_Action_Tech_Data)[20][4][8];
extern const s16 Arts_Super_Name_Data[20][3];
extern const u8 Karrow_Data[4][16];
extern const s8 Rapid_SA_Data[8][8];
// Crouch thresholds by level, stand thresholds by fighter and area.
extern const u8 Squat_Time_Data[8][8];
extern const u8 Standing_Time_Data[20][4][8];
// Follow-up menus: the menu by follow code, hit flag and random column, and
// the script by menu and area (every fighter has both).
extern const s8 COM00_Flollow_1st_Unit_Data[8][2][32];
extern const s8 COM02_Flollow_1st_Unit_Data[8][2][32];
extern const s8 Com00_Follow_Menu[4][4];
extern const s8 Com02_Follow_Menu[4][4];
extern const s8 (*const Follow_Menu_1st_Unit_Data[20])[2][32];
extern const s8 (*const Follow_Menu_2nd_Unit_Data[20])[4];
// Rotation levers.
extern const u16 Rolling_Lv_Data[2][9];
extern const s32 Vorlo_Check_Data[20][2];
// At-most limit correction by the opponent's fighter.
extern const s16 Correct_VS_Air_Data[20];

// Console addresses of the tables read past their ends; no section lies at
// them, so the reads past the end give 0 with and without an image.
#define KS_PL_DAMAGE_DATA_ADDRESS 0u
#define KS_PL_BLOW_OFF_DATA_ADDRESS 0u
#define KS_POWER_LV_DATA_ADDRESS 0u

// ---- Guarded reads of settings and tables ------------------------------
// Difficulty of the settings set in force: a set outside 0-5 reads set 0,
// a difficulty outside 0-7 reads 0.
s16 com_difficulty(void);
// A fighter number as a table row: outside 0-19 reads row 0.
s16 com_fighter_row(s32 fighter);
// Hit_Range_Data by reach class; 34 and above read entry 33.
s16 com_hit_range(u8 range);
// PL_Damage_Data, PL_Blow_Off_Data and Power_Lv_Data by index: the table,
// then the console's memory past its end up to index 255, 0 otherwise.
s8 com_damage_mark(s32 ix);
s8 com_blow_off_mark(s32 ix);
u16 com_power_lv(s32 ix);

// ---- Driver and mode machine -------------------------------------------
typedef void (*COM_JMP)(struct PLW *wk);
extern const COM_JMP Com_Jmp_Tbl[16];
// The CPU's switch word for this frame.
u16 cpu_algorithm(struct PLW *wk);
void Main_Program(struct PLW *wk);
void Pattern_Insurance(struct PLW *wk, s16 Kind_Of_Insurance, s16 Forced_Number);
void Check_At_Count(struct PLW *wk);
void Check_Store_Lv(struct PLW *wk);
void Store_LR_Sub(struct PLW *wk);
void Shift_Resume_Lv(struct PLW *wk);
// Back to the free mode with the held lever as the word.
void Next_Be_Free(struct PLW *wk);
void Clear_Com_Flag(struct PLW *wk);
// The damage half of the hit test: 1 when it switched to mode 10.
s32 Check_Damage(struct PLW *wk);
// The whole hit test that starts modes 1 to 6 and 8: 1 when it switched the
// mode (10 being hit, 13 being thrown).
s32 Check_Damage_Caught(struct PLW *wk);
void Setup_Bullet_Counter(struct PLW *wk);
void Com_Initialize(struct PLW *wk);
void Com_Free(struct PLW *wk);
// The script-running, defence, damage and floor modes 2 to 15.
void Com_Active(struct PLW *wk);
void Com_Before_Follow(struct PLW *wk);
void Com_Follow(struct PLW *wk);
void Com_Before_Passive(struct PLW *wk);
void Com_Passive(struct PLW *wk);
void Com_Guard(struct PLW *wk);
void Com_VS_Shell(struct PLW *wk);
void Com_Guard_VS_Shell(struct PLW *wk);
void Com_Damage(struct PLW *wk);
void Com_Float(struct PLW *wk);
void Com_Flip(struct PLW *wk);
void Com_Caught(struct PLW *wk);
void Com_Wait_Lie(struct PLW *wk);
void Com_Catch(struct PLW *wk);
// Non-zero when it switched the side to guarding.
s32 Check_Guard(struct PLW *wk);
s32 Setup_Next_Stand_Timer(struct PLW *wk);
s32 Setup_Next_Squat_Timer(struct PLW *wk);
// Distance and distance class of the two fighters.
void Ck_Distance(struct PLW *wk);
s16 Ck_Area(struct PLW *wk);

// ---- Damage, air, throw and floor modes ------------------------------------
extern const u8 Rapid_Lever_Data[2];
// Clears the script flags, then a reaction, or the free mode.
void Exit_Damage_Sub(struct PLW *wk);
// Mode 11 with its air action drawn.
void Next_Be_Float(struct PLW *wk);
// Mode 15: the fighter holds the opponent in a throw.
void Be_Catch(struct PLW *wk);
// A special move entered during the damage mode: 1 once it is under way
// (phase 1) or over (phase 2 on).
s32 Command_Attack_SP(struct PLW *wk, s8 Pl_Number, s16 Tech_Number, s16 Power_Level);
// One frame of a repeated press: 0, or the alternating lever with Shot.
s32 Com_Rapid_Sub(struct PLW *wk, s16 Shot, u8 *dir_step);

// ---- Reaction and defence tests the modes call -------------------------
// The reaction triggers: 0 nothing, 1 a reaction set up, -1 waiting for a
// floored opponent, or the guard or projectile test's switch.
s32 Check_Passive(struct PLW *wk);
// The opponent is being blown into the air (sets VS_Tech on success).
s32 Check_Blow_Off(struct PLW *wk, struct PLW *em, s16 VS_Technique);
void Check_Guard_Type(struct PLW *wk, struct PLW *em);
// 1 when the fighter parries and the side switched to mode 12.
s32 Check_Flip(struct PLW *wk);

// ---- Script-running modes and projectile decisions ------------------------
// Opponent state classes the full trigger scan runs for (normal, attack, 5).
extern const u8 PL_Status[10];
// 1 when it switched the side to answering a projectile (mode 8 or 9).
s32 Check_Shell(struct PLW *wk);
// Frames until the projectile reaches the fighter.
s32 Compute_Hit_Time(struct PLW *wk, struct WORK_Other *tmw);
// 1 to let the projectile come (the projectile check then rests 60 calls).
s32 Decide_Shell_Guard(struct PLW *wk, struct WORK_Other *tmw);
// The answer to a projectile that hits in xx frames.
void Guard_or_Jump_VS_Shell(struct PLW *wk, struct WORK_Other *tmw, s16 xx);
// The anti-projectile script for projectile kind dir_step (0 for 255).
s32 Decide_Shell_Reaction(struct PLW *wk, u16 dir_step);
void Setup_Shell_Disposal(struct PLW *wk, struct WORK_Other *tmw);
void Next_Be_Shell_Guard(struct PLW *wk, struct WORK_Other *tmw);
// 1 when a projectile of the diagonal set comes (jumps are then left out).
s32 Check_Diagonal_Shell(struct PLW *wk);
// 1 for the effect numbers of the diagonal set.
s32 Check_Ignore_Shell(s32 type);
s32 Check_Ignore_Shell2(s32 type);
// The projectile kind of an effect number: 0-3, or 255 for none.
u8 com_shell_kind(s32 type);

// The fighters' own-initiative, follow-up and anti-projectile scripts: each
// runs step CP_Index[id][0] of script Pattern_Index[id] of its table.
void Computer00(struct PLW *wk);
void Computer01(struct PLW *wk);
void Computer02(struct PLW *wk);
void Computer03(struct PLW *wk);
void Computer04(struct PLW *wk);
void Computer05(struct PLW *wk);
void Computer06(struct PLW *wk);
void Computer07(struct PLW *wk);
void Computer08(struct PLW *wk);
void Computer09(struct PLW *wk);
void Computer10(struct PLW *wk);
void Computer11(struct PLW *wk);
void Computer12(struct PLW *wk);
void Computer13(struct PLW *wk);
void Computer14(struct PLW *wk);
void Computer15(struct PLW *wk);
void Computer16(struct PLW *wk);
void Computer17(struct PLW *wk);
void Computer18(struct PLW *wk);
void Computer19(struct PLW *wk);
void Follow02(struct PLW *wk);
// Sets Pattern_Index for the follow-up script.
void Decide_Follow_Menu(struct PLW *wk);
// Enters the wait before a follow-up after an attack with follow code Follow_Type.
void Setup_Follow(struct PLW *wk, s16 Follow_Type);
void Shell00(struct PLW *wk);
void Shell01(struct PLW *wk);
void Shell03(struct PLW *wk);
void Shell04(struct PLW *wk);
void Shell05(struct PLW *wk);
void Shell07(struct PLW *wk);
void Shell11(struct PLW *wk);
void Shell12(struct PLW *wk);
void Shell13(struct PLW *wk);
void Shell14(struct PLW *wk);
extern const COM_JMP Char_Jmp_Tbl[20];
extern const COM_JMP Passive_Jmp_Tbl[20];
extern const COM_JMP Follow_Jmp_Tbl[20];
extern const COM_JMP VS_Shell_Jmp_Tbl[20];

// ---- Guard and parry ----------------------------------------------------
void Next_Be_Guard(struct PLW *wk, struct PLW *em, s16 Type_Of_Guard);
// Puts out the parry lever; 0 when the parry was given up for a guard.
s32 Check_Flip_GO(struct PLW *wk, s16 xx);
// 1 to parry the attack of tmw (the opponent when null).
s32 Check_Flip_Term(struct PLW *wk, struct PLW *tmw);
s32 Check_Flip_Tech(struct PLW *em);
s32 Flip_Term_Correct(struct PLW *wk);
s32 Check_Surika(struct PLW *wk);
// The parry lever against the projectile being answered; 1 when there is one.
s32 SetShellFlipLever(struct PLW *wk);
void VS_Jump_Guard(struct PLW *wk);
void Next_Be_Flip(struct PLW *wk, s16 xx);
// The trigger scan of the reaction check: non-zero when a trigger was found.
s32 Ck_Passive_Term(struct PLW *wk);
// The hit time of the next ground projectile (Shell_Address set), 0 for none.
s32 Check_Shell_Another_in_Flip(struct PLW *wk);

// ---- Reaction-trigger state tests ---------------------------------------
// Each sets VS_Tech and PASSIVE_X and returns 1 when the opponent matches.
s32 Check_Dash(struct PLW *wk, struct PLW *em, s16 VS_Technique);
s32 Check_Limited_Attack(struct PLW *wk, struct PLW *em, s16 VS_Technique, s16 PL_Status, s16 Status_00,
                         s16 Limit_Number);
// Matches posture and move only; writes nothing.
s32 Check_Limited_Jump_Attack(struct PLW *wk, struct PLW *em, s16 PL_Status, s16 Status_00);
s32 Check_Stand(struct PLW *wk, struct PLW *em, s16 VS_Technique);
s32 Check_VS_Squat(struct PLW *wk, struct PLW *em, s16 VS_Technique, s16 Status_00, s16 Status_01);
// A new special move of class Kind_of_Tech and technique SP_Tech_ID, not
// moving away (unless 23); Option 1 counters; Option2 filters by strength
// (-1 none, 0 the weakest is consumed unanswered, 12 needs bit 2).
s32 Check_Special_Technique(struct PLW *wk, struct PLW *em, s16 VS_Technique, s16 Kind_of_Tech, s16 SP_Tech_ID,
                            s16 Option, s16 Option2);
// 1 when the opponent moves away from the CPU.
s32 Check_Attack_Direction(struct PLW *wk, struct PLW *em);
// A jump in: 0x1003 at take-off (counter), 18 in the air above Height.
s32 Check_VS_Jump(struct PLW *wk, struct PLW *em, s16 Height);
s32 Check_Rolling(struct PLW *wk, struct PLW *em);
s32 Check_Personal_Action(struct PLW *wk, struct PLW *em);
// The opponent walks in for a throw (25, counter); draws on every call with
// the opponent on the floor.
s32 Check_Thrown(struct PLW *wk, struct PLW *em);
// A stunned or lying opponent: Select_Passive's result, or 0.
s32 Check_Lie(struct PLW *wk);
// The opponent's attack is over but it still attacks on the floor.
s32 Check_After_Attack(struct PLW *wk, struct PLW *em, s16 VS_Technique);
// A jumping attack coming in (counter).
s32 Check_F_Ostra_Lun(struct PLW *wk, struct PLW *em, s16 VS_Technique);

// ---- Trigger dispatch ------------------------------------------------------
// The dispatchers by opponent fighter; they report through PASSIVE_X.
void DARVO_vs(struct PLW *wk);
void GORRM_vs(struct PLW *wk);
void VOSK_vs(struct PLW *wk);
extern const COM_JMP Passive_jmp_tbl[21];

// ---- Special-move input of the step library ----------------------------
void Check_Rapid(struct PLW *wk, s16 Tech_Number);
s32 Command_Type_00(struct PLW *wk, s16 Power_Level, s16 Tech_Number, s16 Ex_Shot);
s32 Command_Type_01(struct PLW *wk, s16 Power_Level, s16 Ex_Shot);
void Rapid_Sub(struct PLW *wk);

// ---- Levels and selection ----------------------------------------------
s32 Setup_Lv04(s16 xx);
s32 Setup_Lv08(s16 xx);
// The CPU level 0..9 from Control_Time (callers pass 0).
s16 Setup_Lv10(s16 xx);
s32 Setup_Lv18(s16 xx);
void Devide_Level(s16 xx);
s32 emLevelRemake(s32 now, s32 max, s32 exd);
s32 emGetMaxBlocking(void);
void Select_Active(struct PLW *wk);
s32 Check_SA_Active(struct PLW *wk, s16 *pl_id);
s32 Select_Passive(struct PLW *wk);
void Setup_Random(struct PLW *wk);
s32 Check_Dramatic(struct PLW *wk, s16 PL_id);
s32 Select_Reflection_Time(struct PLW *wk);
s32 Select_Combo_Speed(struct PLW *wk);
void Check_First_Menu(struct PLW *wk);
s32 Setup_VS_Catch_Data(struct PLW *wk);
s32 Setup_LP_Data(struct PLW *wk);
s32 Setup_WT_Data(struct PLW *wk);
s32 Setup_EM_Rank_Index(struct PLW *wk);
void Com_Random_Select(struct PLW *wk, s16 Next_Action, s16 Menu_00, s16 Menu_01, s16 Menu_02, s16 Menu_03,
                       s16 Rnd_Type);

// ---- Bonus stages ------------------------------------------------------
void bbbs_com_initialize(void);
void makeup_bonus_game_level(s16 ix);
s32 set_bonus_game_difficulty(s16 emid);
s32 katteni_bonus_nando(u16 swdat);
s32 set_bonus_game_nando(u16 swdat);
void bbbs_com_execute(struct PLW *wk);
void bbbs_com_execute2(struct PLW *wk);
