// Effect F9: the ending texts, revealed a few glyphs at a time by a script of
// {message, frames} pairs per scene of each fighter's ending.
#pragma once
#include "EFFECT.h"

// The ending's fighter, scene, read position in the scene's pairs, the
// fighter's scene list, the scene's pairs, the message shown and the flag
// that a newer text was just made.
extern s16 efff9_PL_NO;
extern s16 keep_mes_no;
extern s16 efff9_txt_point;
extern const s16 *const *efff9_txt_no_adrs;
extern const s16 *efff9_txt_scene_adrs;
extern s16 efff9_message;
extern s16 efff9_suicide;

// Per fighter, its scenes; a scene is pairs {message, frames}, frames -1
// holding the text until another scene starts. Scenes per fighter.
enum { END_TXT_SCENES = 8 };
extern const s16 *const *const txt_no_tbl[20];

// Resets the text state and records the fighter whose texts are shown.
void effect_F9_init(s16 end_pl_no);
// Shows text `mes_no` of the recorded fighter; 0, or -1 when the pool is full.
s32 Rewrite_End_Message(s16 mes_no);
// Shows the next pair of the current scene; 0 or -1.
s32 Rewrite(void);
void efff9_wk_set(WORK_Other_CONN *ewk);
