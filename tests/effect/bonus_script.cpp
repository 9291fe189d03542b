/*
 * Drives the bonus-stage objects from the frame and run numbers and from the works' current state.
 * The scripts write hits, parries and guards straight into the works' fields, where the objects'
 * own move routines pick them up. A lookup that finds nothing skips that frame's input.
 */
#include "bonus_script.h"

#include "EFFECT.h"
#include "Game.h"
#include "effc2.h"
#include "effi8.h"

WORK *bonus_first_work(s16 list, s16 id, int type) {
    // Follows the list's links until -1, so an empty list gives null.
    for (s16 ix = head_ix[list]; ix != -1; ix = EFFECT_SLOT(ix)->behind) {
        WORK *w = EFFECT_SLOT(ix);
        if (w->id == id && (type < 0 || w->type == type)) return w;
    }
    return nullptr;
}

void bonus_strike(WORK *w, s16 vital, s16 level, s8 rl) {
    w->routine_no[1] = 1;
    w->routine_no[2] = 0;
    w->dm_vital = vital;
    w->dm_attlv = level;
    w->dm_stop = 12;
    w->dm_rl = rl;
}

void bonus_car_script(int f, int run) {
    plw[0].bs2_on_car = (run == 1 && (f / 40) % 2 == 1) ? 1 : 0;
    if (f % 9 == 4) {
        WORK *body = plw[1].wu.my_effadrs;
        if (body->dir_timer == 0) {
            // Part types cycle through 3, 4 and 5: frame 4 gives 3, frame 13 gives 4, frame 22
            // gives 5.
            WORK *p = bonus_first_work(1, CAR_PART_ID, 3 + (f / 9) % 3);
            if (p != nullptr && p->routine_no[1] == 0)
                bonus_strike(p, (s16)(run == 1 ? 60 : 140), (s16)((f / 9) % 4), (s8)(f & 1));
        } else if (body->routine_no[0] == 1 && body->routine_no[1] == 0 && body->routine_no[2] == 0) {
            bonus_strike(body, (s16)(run == 1 ? 90 : 260), 2, 1);
        }
    }
}

void bonus_ball_script(int f, int run) {
    if (f % 45 == 0 && Bonus_Game_Work > 0) {
        BBBSTable t{};
        t.kosuu = 3;
        for (int i = 0; i < 3; i++) t.bbdat[i][0] = (s16)(4 + i), t.bbdat[i][1] = 30, t.bbdat[i][3] = (s16)(8 * i);
        setup_effI8(&plw[1].wu, &t);
    }
    if (f % 45 == 20) {
        plw[1].wu.routine_no[1] = 4;
        plw[1].wu.cmwk[6] = 1;
    }
    if (f % 13 == 7) {
        WORK *b = bonus_first_work(3, 188);
        if (b != nullptr && b->routine_no[0] == 1 && b->type) {
            // On frames 7, 20 and 33 run 0 parries, breaks, then guards, while run 1 guards,
            // breaks, then parries.
            if ((f / 13 + run) % 3 == 0) b->hf.hit.player = (u8)(run ? 64 : 128);
            else if ((f / 13) % 3 == 1) b->routine_no[1] = 1, b->dmg_adrs = &plw[0].wu;
            else b->hf.hit.player = 16;
        }
    }
}
