// Lose scenes.
#pragma once
#include "PLCNT.h"

typedef void (*lose_fn)(PLW *wk);

// Lose scene by fighter number, the scenes by number.
extern const s16 loser_type_tbl[20];
extern const lose_fn lose_jmp_tbl[4];
// Pose of a fighter 18 still in another fighter's form, by that fighter.
extern const s16 meta_lose_tbl[20];

// The loser's frame in normal state 41.
void lose_player(PLW *wk);
void Lose_00000(PLW *wk);
void Lose_10000(PLW *wk);
void Lose_20000(PLW *wk);
void Lose_30000(PLW *wk);
void Normal_normal_Loser(PLW *wk);
void Judge_normal_loser(PLW *wk);
void meta_lose_pause(PLW *wk);
