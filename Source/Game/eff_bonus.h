// Helpers of the bonus stages' glyph objects (parry marks, signs, counters,
// score displays): a glyph record on list 4 fixed on the screen at a stage
// layer's scroll position.
#pragma once
#include "EFFECT.h"
#include "MTRANS.h"
#include "bg.h"

// A fresh glyph object of effect `id`: colour mode 0x4200, colour 73, cache
// 14, family 3, owned by `owner` (may be null).
static inline WORK_Other_CONN *bonus_glyphs_pull(s16 id, WORK *owner) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return nullptr;
    WORK_Other_CONN *c = (WORK_Other_CONN *)EFFECT_SLOT(ix);
    WORK *w = &c->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = id;
    w->my_col_mode = 0x4200;
    w->my_col_code = 0x49;
    w->my_mts = 14;
    w->my_family = 3;
    if (owner != nullptr) {
        c->my_master = owner;
        c->master_id = owner->id;
        c->master_work_id = owner->work_id;
    }
    return c;
}

static inline void bonus_glyph(WORK_Other_CONN *c, s16 i, s16 x, s16 y, u16 sprite) {
    c->conn[i].nx = x;
    c->conn[i].ny = y;
    c->conn[i].col = 0;
    c->conn[i].chr = sprite;
}

// Queues the glyphs at the scroll position of stage layer `layer`.
static inline void bonus_glyphs_draw(WORK_Other_CONN *c, s16 layer) {
    WORK *w = &c->wu;
    w->position_x = bg_w.bgw[layer].wxy[0].disp.pos;
    w->position_y = bg_w.bgw[layer].wxy[1].disp.pos;
    sort_push_request3(w);
}

static inline void bonus_depth(WORK *w, s16 prio, s16 depth) {
    w->my_priority = prio;
    w->position_z = depth;
}

// Every third running frame answers 1 (the counter lives in the object).
static inline s32 bonus_every_third(s16 *counter) {
    *counter = (s16)(*counter + 1);
    if (*counter < 3) return 0;
    *counter = 0;
    return 1;
}
