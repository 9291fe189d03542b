// The game's sound-effect calls: fighters, effects and the game flow ask for a
// sound by code; the calls add the owner's code offset, pan by the object's
// position against the camera and make the situational substitutions. Also
// the battle music of a stage and round.
#pragma once
#include "PLCNT.h"
#include "types.h"

// A sound-code handler, looked up by code in sound_effect_request.
typedef void (*se_request)(WORK *wk, u16 code);
extern se_request const sound_effect_request[1024];

// The car bonus stage's sound for codes 256..1023 (0: no sound).
extern const u16 Bonus_Voice_Data[768];
// Codes that keep their sound against a knocked-out target.
extern const s16 SE_Shock_Data[7];
// Finishing codes and the winner's answering codes.
extern const s16 Finish_SE_Data[2][7];
// Battle music base code by stage 0..21.
extern const u16 BGM_Stage_Data[22];
// Offsets of the battle music by round, per music type.
extern const s16 bgm_selectorDC[8];
extern const s16 bgm_selectorAC[8];
extern const s16 *const bgm_selector[2];

void Call_Se(WORK *wk, u16 code);
void Se_Myself(WORK *wk, u16 code);
void Se_Myself_Die(WORK *wk, u16 code);
void Se_Let(WORK *wk, u16 code);
void Se_Let_SP(WORK *wk, u16 code);
void Se_Term(WORK *wk, u16 code);
void Se_Shock(WORK *wk, u16 code);
void Se_Dummy(WORK *wk, u16 code);

void Sound_SE(s16 code);
void BGM_Request(s16 code);
void BGM_Request_Code_Check(s16 code);
void BGM_Stop(void);
void SE_All_Off(void);
// The winner's answer to the finishing blow.
void Finish_SE(void);
// The answering code for the last finishing code, -1 when there is none.
s16 Check_Finish_SE(void);
// The pan 16..112 of a fighter.
s16 Get_Position(PLW *wk);
// The car bonus stage's substitution alone.
u16 Check_Bonus_SE(u16 code);
// Requests the battle music of a stage and round.
void Stage_BGM(u16 stage, u16 round);
