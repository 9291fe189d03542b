// Throwing: the thrower's states, driven by its throw animation.
#pragma once
#include "types.h"

struct PLW;

// One throwing state's routine, run every frame of the state.
typedef void (*plpca_fn)(struct PLW *wk);
// The routine of each throwing state 0-8.
extern const plpca_fn plpca_lv_00[9];
void Catch_00000(struct PLW *wk);
void Catch_01000(struct PLW *wk);
void Catch_02000(struct PLW *wk);
void Catch_03000(struct PLW *wk);
void Catch_04000(struct PLW *wk);
void Catch_05000(struct PLW *wk);
void Catch_06000(struct PLW *wk);
void Catch_07000(struct PLW *wk);
void Catch_08000(struct PLW *wk);

// The throwing group's routine of one frame (routine group 2).
void Player_catch(struct PLW *wk);
// The thrower's frame signals common to every throwing state.
void catch_cg_type_check(struct PLW *wk);
// The escape test after the state routine; 1 when the victim broke the throw.
s32 check_nagenuke(struct PLW *wk, struct PLW *em);
// Starts throw animation `index` of table `koc` and takes the escape window
// from the high byte of `cmyd.koc`, leaving the victim's group in its low byte.
void set_char_move_init_ca(struct PLW *wk, s16 koc, s16 index);
// 1 while the running thrower is within 64 pixels beyond the stage limits.
s32 cat07_running_check(struct PLW *wk);
