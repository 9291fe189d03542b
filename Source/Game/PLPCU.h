// Being thrown: the victim's states, placed on the thrower's catch offsets,
// its release into a damage state, and damage taken during a throw.
#pragma once
#include "types.h"

struct PLW;

// One thrown state's routine; `em` is the thrower.
typedef void (*plpcu_fn)(struct PLW *wk, struct PLW *em);
// The routine of each thrown state 0-3.
extern const plpcu_fn plpcu_lv_00[4];
void Caught_00000(struct PLW *wk, struct PLW *em);
void Caught_01000(struct PLW *wk, struct PLW *em);
void Caught_02000(struct PLW *wk, struct PLW *em);
void Caught_03000(struct PLW *wk, struct PLW *em);
// The motion set-up of damage state 12 + i that a released victim enters.
typedef void (*cudm_fn)(struct PLW *wk);
extern const cudm_fn setup_cu_dm_init_data[20];

// The thrown group's routine of one frame (routine group 3).
void Player_caught(struct PLW *wk);
// The victim's per-frame flag reset.
void setup_caught_process_flags(struct PLW *wk);
// The victim's frame signals; a release signal hands it its own next state.
void caught_cg_type_check(struct PLW *wk, struct PLW *em);
// Releases the victim into a blow-away once the thrower has let go; 1 then.
s32 check_tsukamare_keizoku_check(struct PLW *wk, struct PLW *em);
// Takes the damage still pending on a thrown or knocked-back fighter.
void subtract_cu_vital(struct PLW *wk);
