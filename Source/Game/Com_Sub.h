// What the CPU's step primitives share: the ways a step ends, the branch, the
// reaction check, the attack and landing follow-ups, the range tests, and the
// neighbours' tests they call.
#pragma once
#include "types.h"

struct PLW;

// ---- Ending a step ---------------------------------------------------------
// Next step, nothing else.
void com_advance(struct PLW *wk);
// Next step with the phase bytes and the parry and limit flags cleared.
void com_close(struct PLW *wk);
// As com_close, and the reaction flag dropped unless a reaction script runs.
void com_close_calmly(struct PLW *wk);
// As com_close_calmly, and the counter and jump flags dropped too.
void Reaction_Exit_Sub(struct PLW *wk);
// Step 255: the script's next call ends it.
void com_cut(struct PLW *wk);
// The cut, unless the guard check takes the side into guarding first.
void Next_End(struct PLW *wk);
// Free mode for Next_Action 1, else mode Next_Action running script Menu
// from its first step.
void com_branch(struct PLW *wk, s32 Next_Action, u16 Menu);

// ---- Shared tests ----------------------------------------------------------
// The reaction check: 1 when it changed the mode (the step must return).
s32 com_reaction_check(struct PLW *wk);
// The fighter's own move runs (attacking and not yet cancelable into free).
s32 com_own_move_runs(struct PLW *wk);
// Forward and back levers by the fighter's move direction; a Lever argument
// (0 forward, 1 back, else none) as a lever.
u16 com_forward(struct PLW *wk);
u16 com_back(struct PLW *wk);
u16 Setup_Guard_Lever(struct PLW *wk, s32 Lever);
// Own and opponent height, the opponent.
struct PLW *com_enemy(struct PLW *wk);
s16 com_height(struct PLW *wk);

// ---- Follow-ups ------------------------------------------------------------
void Reaction_Sub(struct PLW *wk, s16 Reaction);
// 0 while waiting for the landing; else 1, or Check_Guard's answer.
s32 Check_Landed(struct PLW *wk, s16 Reaction);
void Check_Meoshi_Attack(struct PLW *wk);
u16 Get_Meoshi_Data(struct PLW *wk);

// ---- Range arguments: -1 no test, n at least n, 0x8000|n at most n --------
s32 Check_Term_Sub(s16 Range, s16 value);
// The opponent's height: at most also needs the opponent not rising.
s32 Check_Term_Sub_Y(struct PLW *wk, s16 Range);
// The own height: at most also needs the fighter falling.
s32 Check_Com_Add_Y(struct PLW *wk, s16 Range);
// The air distance: at most is widened by Correct_Unit_PL first.
s32 Check_Term_Sub_Air(struct PLW *wk, s16 Range);
s16 Correct_Unit_PL(void);

// ---- Neighbours' tests the steps call --------------------------------------
// The reaction triggers: non-zero when they changed the side's mode.
s32 Check_Passive(struct PLW *wk);
// The opponent is being blown into the air (sets VS_Tech on success).
s32 Check_Blow_Off(struct PLW *wk, struct PLW *em, s16 VS_Technique);
// A projectile comes at the fighter diagonally.
s32 Check_Diagonal_Shell(struct PLW *wk);
void Check_Guard_Type(struct PLW *wk, struct PLW *em);
// Target-combo code as lever (facing left) and buttons.
u16 get_meoshi_lever(u16 data);
u16 get_meoshi_shot(u16 data);
// Reach of a fighter's normal button.
s16 get_nearing_range(s16 pnum, u16 kos);

// ---- Command lists -----------------------------------------------------------
// Command `Tech_Number` & 0xFF of fighter Pl_Number's list (the side's own
// fighter outside 0-19); numbers past the list read the empty command.
const s16 *com_command(struct PLW *wk, s32 Pl_Number, u16 Tech_Number);
// Fighter engine: a command-data word as a switch word; a level's buttons.
u16 datacmd_conpanecmd(u16 dat);
u16 renbanshot_conpaneshot(const s16 *dadr, s16 pow);

// ---- Special-move input ------------------------------------------------------
// 1 while the own move runs and its cancel bits let command t (Tech_Number &
// 0x80FF) not through.
s32 Check_Start_Command_Attack(struct PLW *wk, u16 t, s16 Reaction);
// A projectile of the opponent lies in the way of dash t (0 or 1).
s32 Check_Dash_Hit(struct PLW *wk, u16 t);
s32 Check_Hit_Shell(struct PLW *wk, struct WORK *shell, u16 t);
// The charge-ahead guard of command t: 1 while it must wait.
s32 Vorlo_Check(struct PLW *wk, u16 t);
s32 Check_Resume_Lever(struct PLW *wk);
// A lever (as sent) held at least need frames.
s32 Check_Store_Direction(struct PLW *wk, u16 lever, s32 need);
// Fighter 2's charged super art: 1 when its buttons should go up now.
s32 Check_Exit_KARROW(struct PLW *wk);

// ---- Movement ------------------------------------------------------------
void Jump_Init(struct PLW *wk, s16 Jump_Dir);
void Check_Air_Guard(struct PLW *wk);
// |opponent height - own height|.
s16 Ck_Distance_Height(struct PLW *wk);
// 1 while the own move runs and cannot be cancelled into a high jump.
s32 Check_Start_Hi_Jump(struct PLW *wk);

// ---- Air attacks ---------------------------------------------------------------
// The held lever in the air from Reaction's top bits (Lever = Reaction & 0xF000).
void Setup_Lever_LR(struct PLW *wk, s16 id, u16 Lever);
// An air attack's word; bit 15 asks for down-forward with its buttons.
u16 Check_SP_Jump_Attack(struct PLW *wk, u16 Lever_Data);
// The answer to an opponent in the air: 0 none, 1 a normal attack sent, -1
// an air special chosen (its command is then the running one).
s32 Check_VS_Air_Attack(struct PLW *wk, s16 Range_JX, s16 Range_JY, u16 J_Lever_Data);

// ---- Terms ---------------------------------------------------------------------
// Opponent move tests of the reaction triggers.
s32 Check_F_Ostra_Lun(struct PLW *wk, struct PLW *em, s16 xx);
s32 Check_Special_Technique(struct PLW *wk, struct PLW *em, s16 a, s16 b, s16 tech, s16 c, s16 d);
s32 Check_Limited_Jump_Attack(struct PLW *wk, struct PLW *em, s16 range, s16 kind);
s32 Check_VS_Squat(struct PLW *wk, struct PLW *em, s16 a, s16 b, s16 c);
// Exit conditions (0 not yet, 1 exit, -1 react) and ETC conditions (-1 keep
// waiting, 0 branch, else go on), each with the watched object.
typedef s32 (*COM_TERM)(struct PLW *wk, struct WORK *o);
extern const COM_TERM Exit_Term_Tbl[9];
extern const COM_TERM ETC_Term_Tbl[10];
// The opponent's jump-in answer (0 none, 2 wait, 3 react) stored through xx.
void VS_Jump_Term(struct PLW *wk, struct PLW *em, s16 *xx);
