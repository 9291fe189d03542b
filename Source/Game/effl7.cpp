// Effect L7: a fighter's walking prop. It walks up behind the fighter, plays
// a short act, turns and walks away. A side has at most one at a time.
#include "effl7.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "eff_scene.h"
#include "effect_sets.h"
#include "host/ks_input.h"
#include "sel_pl.h"

// Brings in one object per side on request and takes it through the steps in routine_no[1]:
// approach, act, turn and leave. The target x and the chosen act are parked in old_rno at creation
// for those steps to read. poison_flag links both ends: creation refuses while the side's flag is
// set, and the branch that returns the slot clears it.
s16 poison_flag[2];

// The act in the middle of its visit, by random number.
static const s16 effl7_data_tbl[16] = {55, 56, 57, 55, 56, 57, 55, 57, 55, 56, 57, 55, 56, 57, 56, 57};
enum { WALK_FRAMES = 80, LEVER_UP = 0x0001, TURN_MARKER = 9 };

s32 effect_L7_init(PLW *wk) {
    s16 side = wk->wu.id & 1;
    u16 lever = side ? p2sw_0 : p1sw_0;
    // An unmet condition answers 0, like success; -1 is kept for having no slot.
    if (wk->player_number != My_char[side] || poison_flag[side] || !(lever & LEVER_UP)) return 0;
    WORK *w = scene_pull(4, 217, _etc3_char_table);
    if (w == nullptr) return -1;
    WORK_Other *ewk = (WORK_Other *)w;
    const WORK *p = &wk->wu;
    ewk->my_master = &wk->wu;
    ewk->master_id = side;
    w->my_col_mode = p->my_col_mode;
    w->my_col_code = (s16)(p->my_col_code + 1);
    w->my_family = p->my_family;
    w->rl_flag = p->rl_flag;
    s16 x = p->xyz[0].disp.pos, cam = bg_w.bgw[1].wxy[0].disp.pos, edge = (s16)(bg_w.pos_offset + 32);
    // With rl_flag set it enters from the left: 256 behind a fighter left of the camera x,
    // otherwise from the edge. With cam 512 and pos_offset 192, x 400 starts at 144 and x 600 at
    // 512 - 224 = 288.
    s16 start = p->rl_flag ? (x < cam ? (s16)(x - 256) : (s16)(cam - edge)) : (x > cam ? (s16)(x + 256) : (s16)(cam + edge));
    scene_set_xy(w, start, (s16)(p->xyz[1].disp.pos - 12));
    w->old_rno[1] = p->rl_flag ? (s16)(x - 32) : (s16)(x + 32);
    scene_priority(w, 28);
    w->char_index = 0;
    w->char_table[1] = _etc_char_table;
    w->old_rno[2] = effl7_data_tbl[random_16() & 15];
    poison_flag[side] = 1;
    return 0;
}

static void walker_step(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        w->disp_flag = 1;
        scene_shadow(w, 0, -10, 71, 16);
        set_char_move_init(w, 0, w->char_index);
        w->old_rno[0] = WALK_FRAMES;
        cal_initial_speed(w, WALK_FRAMES, w->old_rno[1], scene_y(w));
        w->routine_no[1] = 1;
        break;
    case 1:
        char_move(w);
        scene_move(w);
        // The count is tested before it drops: 80 down to 2 keep walking and 1 ends the walk, so
        // 80 moves are made.
        if (w->old_rno[0]-- >= 2) break;
        set_char_move_init(w, 0, 1);
        w->routine_no[1] = 2;
        break;
    case 2:
        char_move(w);
        if (w->cg_type != 255) break;
        set_char_move_init(w, 1, w->old_rno[2]);
        w->routine_no[1] = 3;
        break;
    case 3:
        char_move(w);
        if (w->cg_type != TURN_MARKER) break;
        w->rl_flag ^= 1;
        w->routine_no[1] = 4;
        break;
    case 4:
        char_move(w);
        if (w->cg_type != 255) break;
        set_char_move_init2(w, 0, 0, 3, 0);
        scene_speed(w, 1, 0, 0);
        // rl_flag was flipped at the turn marker, so an object that came from the left now gets -2
        // and goes back left.
        scene_speed(w, 0, w->rl_flag ? scene_fx(2) : scene_fx(-2), 0);
        w->routine_no[1] = 5;
        break;
    case 5:
        char_move(w);
        add_x_sub(w);
        if (range_x_check3(w, 64)) break;
        w->disp_flag = 0;
        w->kage_flag = 0;
        w->routine_no[1] = 6;
        break;
    default: w->routine_no[0] = 1; break;
    }
}

void effect_L7_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // Every way out must pass here, or the side's flag would stay set and block the next creation.
    if (w->routine_no[0] == 1 || w->dead_f || Suicide[0]) {
        poison_flag[ewk->master_id & 1] = 0;
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) walker_step(w);
    if (w->routine_no[1] < 6) pl_eff_trans_entry(w);
}
