// Win scenes.
#pragma once
#include "PLCNT.h"

typedef void (*win_variant_fn)(PLW *wk);

// Win scene by fighter number; the scenes by number.
extern const s16 winner_type_tbl[20];
extern const win_variant_fn win_jmp_tbl[16];
// Pose of a fighter 18 still in another fighter's form, by that fighter.
extern const s16 meta_win_tbl[20];
extern const s16 Win_3000_tbl[16];
extern const s8 Win_3001_tbl[16];
extern const s16 Win_15000_tbl[8];
extern const s16 win_10000_tbl[2][8];
extern const s16 win_2000_tbl[18];
// How near fighter 17 walks up, by opponent and facing.
extern const s16 vrem_em_distance_tbl[20][2];
// Set for a frame whose scene keeps the fighter where it is.
extern s8 win_no_clamp;

// The winner's frame in normal state 40.
void win_player(PLW *wk);
// Rounds needed to win in the current settings.
s16 win_battle_number(void);
// The short form of a win: rounds below twice that and the side's wins at
// most it (+ extra).
bool win_short_form(const PLW *wk, s16 extra);
// The screen clamp after a win or lose frame.
void win_lose_clamp(PLW *wk);

void Win_00000(PLW *wk);
void Win_01000(PLW *wk);
void Win_02000(PLW *wk);
void Win_03000(PLW *wk);
void Win_04000(PLW *wk);
void Win_05000(PLW *wk);
void Win_06000(PLW *wk);
void Win_07000(PLW *wk);
void Win_08000(PLW *wk);
void Win_09000(PLW *wk);
void Win_10000(PLW *wk);
void Win_11000(PLW *wk);
void Win_12000(PLW *wk);
void Win_13000(PLW *wk);
void Win_14000(PLW *wk);
void Win_15000(PLW *wk);
void Normal_normal_Winner(PLW *wk);
void Judge_normal_winner(PLW *wk);
void bonus_game_win_pause(PLW *wk);
void meta_win_pause(PLW *wk);
// n and a table random number: a random pose among the bits of n.
s16 win_select(s16 n);
void kambu_nebukuro(PLW *wk);
void kambu_jump(PLW *wk);
void kambu_full(PLW *wk);
s32 vrem_em_distance_chk(PLW *wk);
s32 vrem_em_dir(PLW *wk);
void vrem_keeping_action(PLW *wk);
void vrem_leave_after_action(PLW *wk);
void mirrel_win_away(PLW *wk);
void mirrel_win_backjump(PLW *wk);
s32 zorvek_dash_chk(PLW *wk);
void zorvek_dash(PLW *wk);
