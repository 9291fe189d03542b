// Effect 33: fighter 6's prop beside it while the judges decide; once the
// judgement is complete it cheers for the winner's side and sulks for the
// loser's.
#include "eff33.h"

#include "CHARSET.h"
#include "MTRANS.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "eff_scene.h"
#include "effect_sets.h"

// The prop's work slot is filled in from its fighter's record, then stepped through routine_no[0]:
// 0 starts its animation, 1 waits for the verdict, 2 picks the reaction, 3 plays it, and a later
// value gives the slot back. While the scene is frozen, steps 1 to 3 change nothing but the prop
// is still queued for drawing. Effect 34 builds its own prop with fighter_prop_make too.
const s16 WinLoseID[2][2] = {{1, 0}, {0, 1}};

// The settings fighter 6's props share: beside the fighter, behind it.
WORK *fighter_prop_make(WORK *pl, s16 id, s16 anim) {
    WORK *w = scene_pull(4, id, _etc3_char_table);
    if (w == nullptr) return nullptr;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = pl;
    ewk->master_id = pl->id;
    w->my_col_mode = pl->my_col_mode;
    w->my_col_code = (s16)(pl->my_col_code + 1);
    w->my_family = pl->my_family;
    w->rl_flag = pl->rl_flag;
    s16 x = pl->xyz[0].disp.pos;
    scene_set_xy(w, (s16)(pl->rl_flag ? x - 48 : x + 48), (s16)(pl->xyz[1].disp.pos - 12));
    w->position_z = (s16)(pl->my_priority - 24);
    w->my_priority = (s16)(pl->my_priority - 12);
    w->char_index = anim;
    w->sync_suzi = 0;
    return w;
}

s32 effect_33_init(WORK *wk) { return fighter_prop_make(wk, 33, 7) ? 0 : -1; }

void effect_33_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s32 frozen = scene_frozen();
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        scene_shadow(w, 0, -10, 71, 16);
        set_char_move_init(w, 0, w->char_index);
        w->routine_no[0] = 1;
        break;
    case 1:
        if (!frozen && pcon_rno[2] == 1 && Event_Judge_Gals == -1 && Complete_Judgement) w->routine_no[0] = 2;
        break;
    case 2:
        if (frozen) break;
        // The table gives 1 when both sides match, so the winner's prop plays animation 11 and the
        // loser's 10: master_id 1 with Winner_id 0 reads 0. The masks keep both indexes at 0 or 1.
        set_char_move_init(w, 0, (s16)(10 + WinLoseID[ewk->master_id & 1][Winner_id & 1]));
        w->routine_no[0] = 3;
        break;
    case 3:
        if (frozen) break;
        if (w->dead_f == 1 || Suicide[0]) {
            // Returning here skips the draw queue; the next call reaches the default case and
            // releases the slot.
            w->disp_flag = 0;
            w->routine_no[0] = 4;
            return;
        }
        char_move(w);
        break;
    default: push_effect_work(w); return;
    }
    suzi_sync_pos_set(w);
    sort_push_request(w);
}
