// Action selection: chain-cancel marks and target-combo tables.
#pragma once
#include "types.h"

// Chain-cancel marks per side.
extern u8 chainex_check[2][36];
// Lever for a target-combo lever index.
extern s16 gml_real_lever_data[16];
// CPU button code to button bits.
extern s16 rc_shot_conv[16];

// Action-select record: the attack routine number, the animation it starts
// and a move-specific datum (motion row, projectile kind and the like).
typedef struct AS {
    s16 r_no;
    s16 char_ix;
    s16 data_ix;
} AS;
KS_SIZE(AS, 6);

struct WORK;
struct PLW;
// Horizontal distance from the fighter to the opponent's body.
s16 get_em_body_range(struct WORK *wk);
// 1 when the fighter falls below height 16.
s32 hikusugi_check(struct PLW *wk);
// 1 when the fighter's input breaks the throw it is in: light punch and light
// kick together (`ca14`) with no medium or heavy button newly pressed, or an
// escape already reserved; the side's options may bar it or the held lever.
s32 check_nagenuke_cmd(struct PLW *wk);
