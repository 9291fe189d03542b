// Effect J9: the car's companion sprite. It shakes sideways with the car's
// picture until the car bursts, then plays its own burst at the wreck's x.
#include "effj9.h"

#include "CHARID.h"
#include "CHARSET.h"
#include "MTRANS.h"
#include "effc2.h"

// Draws a sprite that keeps in step with the car body by reading the body's work on every frame.
// The first move loads its character data and standing animation, and later moves run one frame
// each. Before the burst the body's picture number decides a sideways shift; afterwards the sprite
// takes its x from the body.
enum { ANIM_STAND = 68, ANIM_AFTER = 69, ANIM_BODY_BURST = 71 };

s32 effect_J9_init(WORK_Other *body, s16 type) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *o = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &o->wu;
    w->be_flag = 1;
    w->id = 199;
    w->type = (u8)type;
    w->work_id = 16;
    w->charset_id = 17;
    w->my_mts = 14;
    w->my_effadrs = &body->wu;
    w->target_adrs = body->wu.target_adrs;
    o->my_master = &body->wu;
    o->master_id = body->master_id;
    o->master_work_id = body->master_work_id;
    o->master_player = body->master_player;
    return 0;
}

static void j9_setup(WORK *w) {
    set_char_base_data(w);
    w->my_col_mode = 0x4400;
    w->my_col_code = 0x21FF;
    w->my_priority = w->position_z = 68;
    w->disp_flag = 1;
    w->xyz[0].cal = CAR_X * 65536;
    w->xyz[1].cal = 0;
    set_char_move_init(w, 0, ANIM_STAND);
    w->routine_no[0] = 1;
}

static void j9_frame(WORK *w) {
    const WORK *body = w->my_effadrs;
    // routine_no[1] lets this change happen once; without it the animation would restart on each
    // frame the body shows its burst.
    if (w->routine_no[1] == 0 && body->now_koc == 0 && body->char_index == ANIM_BODY_BURST) {
        w->routine_no[1] = 1;
        set_char_move_init(w, 0, ANIM_AFTER);
    }
    s16 shift = 0;
    if (w->routine_no[1] == 0) {
        shift = body->cg_number <= 18 ? c2quake_table[body->cg_number] : 0;
        // Entry 0 is kept for after the burst, so a body value of 2 picks entry 3 here.
        if (w->hosei_adrs != nullptr) w->h_hos = w->hosei_adrs + body->cmwk[8] + 1;
    } else {
        w->xyz[0] = body->xyz[0];
        if (w->hosei_adrs != nullptr) w->h_hos = w->hosei_adrs;
    }
    if (!car_frozen()) char_move(w);
    // The shift goes into the drawn position alone; added to xyz it would pile up from frame to
    // frame.
    w->position_x = (s16)(w->xyz[0].disp.pos + shift);
    w->position_y = w->xyz[1].disp.pos;
    sort_push_request(w);
}

void effect_J9_move(WORK_Other *o) {
    WORK *w = &o->wu;
    switch (w->routine_no[0]) {
    case 0: j9_setup(w); break;
    case 1: j9_frame(w); break;
    default: push_effect_work(w); break;
    }
}
