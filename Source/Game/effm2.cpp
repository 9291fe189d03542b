// Effect M2: the cat of a winning streak. Kind 0 sits beside the fighter and
// then runs off; kind 1 comes up to the fighter and stays.
#include "effm2.h"

#include "CHARSET.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "eff_scene.h"
#include "effect_sets.h"

// The sitting animation, by the cat's random pick.
static const s16 effm2_char_tbl[4] = {50, 50, 29, 46};

// The first four are animation numbers; CAT_GONE is a value of routine_no[0] and must stay above
// the steps in use, because effect_M2_move compares against it.
enum { CAT_RUN = 26, CAT_WALK = 27, CAT_ARRIVE = 51, CAT_STAY = 28, CAT_GONE = 99 };

s32 effect_M2_init(PLW *wk, s16 kind) {
    // Kind 0 needs at least 3 recorded wins and kind 1 at least 4. A shorter streak answers 0, as
    // success does, so 0 does not prove that a cat was made.
    if (Win_Record[wk->wu.id & 1] <= (kind == 0 ? 2 : 3)) return 0;
    WORK *w = scene_pull(4, 222, _etc2_char_table);
    if (w == nullptr) return -1;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = &wk->wu;
    ewk->master_id = wk->wu.id & 1;
    w->type = (u8)kind;
    w->my_family = 2;
    w->my_col_code = 59;
    w->rl_flag = wk->wu.rl_flag;
    return 0;
}

static void cat_speed(WORK *w, double pixels) {
    scene_speed(w, 0, w->rl_flag ? scene_fx(pixels) : -scene_fx(pixels), 0);
}

static void cat_first_pass(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    const WORK *pl = ewk->my_master;
    s16 pick = (s16)(random_16() & 3);
    // Kept for the end of the sitting animation: pick 2, which shows animation 29, makes
    // cat_sit_and_run turn the cat before it runs.
    w->dir_step = pick;
    w->dead_f = 1;
    w->disp_flag = 1;
    scene_shadow(w, 0, 7, 71, 3);
    if (w->type == 0) {
        scene_set_xy(w, (s16)(pl->xyz[0].disp.pos + (ewk->master_id ? 60 : -60)), 7);
        scene_priority(w, 67);
        set_char_move_init(w, 0, effm2_char_tbl[pick]);
        return;
    }
    s16 cam = bg_w.bgw[1].wxy[0].disp.pos, edge = (s16)(bg_w.pos_offset + 48);
    // The cat shares the fighter's facing, so it starts on the side from which cat_speed carries
    // it inward. With cam 512, pos_offset 192 and rl_flag set it starts at 272; a fighter at 600
    // is past 512 and makes it run at 2.75, one at 450 makes it walk at 1.5.
    s16 start = pl->rl_flag ? (s16)(cam - edge) : (s16)(cam + edge);
    scene_set_xy(w, start, 7);
    scene_priority(w, 70);
    // The fighter beyond the camera from where the cat starts is far: it runs.
    s32 far = start < cam ? pl->xyz[0].disp.pos > cam : pl->xyz[0].disp.pos < cam;
    set_char_move_init(w, 0, far ? CAT_RUN : CAT_WALK);
    cat_speed(w, far ? 2.75 : 1.5);
}

static void cat_sit_and_run(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        char_move(w);
        if (w->cg_type != 255) break;
        if (w->dir_step == 2) w->rl_flag ^= 1;
        set_char_move_init(w, 0, CAT_RUN);
        cat_speed(w, 2.75);
        w->routine_no[1] = 1;
        break;
    default:
        char_move(w);
        scene_move(w);
        if (!range_x_check3(w, 64)) {
            w->disp_flag = 0;
            w->routine_no[0] = CAT_GONE;
        }
        break;
    }
}

static void cat_come_up(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[1]) {
    case 0: {
        char_move(w);
        scene_move(w);
        s32 d = scene_x(w) - ewk->my_master->xyz[0].disp.pos;
        // The fighter's place is read anew each frame, so the cat stops by where the fighter is
        // now. The stopping zone is 95 pixels wide, far more than one step of 2.75, so the cat's
        // own speed cannot carry it across unnoticed.
        if ((d < 0 ? -d : d) > 47) break;
        scene_speed(w, 0, 0, 0);
        set_char_move_init(w, 0, CAT_ARRIVE);
        w->routine_no[1] = 1;
        break;
    }
    case 1:
        char_move(w);
        if (w->cg_type != 255) break;
        set_char_move_init(w, 0, CAT_STAY);
        w->routine_no[1] = 2;
        break;
    default: char_move(w); break;
    }
}

void effect_M2_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // Leaving takes two more calls, frozen or not: the first turns 99 into 100, the second returns
    // the slot, and neither draws.
    if (w->routine_no[0] == CAT_GONE) {
        w->routine_no[0] = CAT_GONE + 1;
        return;
    }
    if (w->routine_no[0] > CAT_GONE) {
        push_effect_work(w);
        return;
    }
    if (!scene_frozen()) {
        if (w->routine_no[0] == 0) {
            cat_first_pass(ewk);
            w->routine_no[0] = 1;
        } else if (w->type == 0) {
            cat_sit_and_run(w);
        } else {
            cat_come_up(ewk);
        }
    }
    if (w->routine_no[0] < CAT_GONE) pl_eff_trans_entry(w);
}
