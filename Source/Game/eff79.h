// Effect 79: a super-art plate of player select; the counters the plates
// share with the select.
#pragma once
#include "EFFECT.h"
#include "types.h"

// Plates still arriving (3 when made; the select's art step waits for 0).
extern s8 Select_Arts[2];
// The rotation the select asked for (1 up, 2 down), or 4 / 8 while a
// challenger's re-layout moves the plates left / right; 0 idle.
extern s8 Moving_Plate[2];
// Plates still moving in a rotation, and in the re-layout.
extern s8 Moving_Plate_Counter[2];
extern s8 OK_Moving_SA_Plate[2];
// Set when the looping plate turns; the others then take their new depth.
extern s8 OK_Priority[2];
// 1 once the front plate's appear animation has reached its mark.
extern u8 OK_Appear79[2];
// Plates still merging into the decided front plate.
extern u8 Extra_Counter[2];
// Per plate: 1 while it moves (the select reads no art input then).
extern u8 Plate_Disposal_No[2][3];
// Per plate: 1 while its name label shows (only the front plate's).
extern u8 Disp_Command_Name[2][3];
// [side][0]: the front place (where the arrows stand).
// Plate offsets from layer 2 by layout, side and slot (slot 0 the front).
extern const s16 Plate_Pos_Data_79[2][2][3][2];
extern s16 Plate_X[2][3];
extern s16 Plate_Y[2][3];
// Per side and arrow direction the main arrow, which keeps the two arrows'
// animations in step.
extern WORK *Synchro_Address[2][2];

// Plate of art plate_id starting on slot pos_id (0 the front), shown after
// `time` frames; -1 when the pool has no free work.
s32 effect_79_init(s16 pl_id, s16 plate_id, s16 pos_id, s16 time, s16 Target_BG);
