// Action selection: the throw-escape input, the distance to the opponent's
// body and the too-low test of air moves.
#include "PLS03.h"

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Game.h"
#include "PLCNT.h"
#include "PLS01.h"

enum { CAR_BONUS_STAGE = 20 };

s32 check_nagenuke_cmd(PLW *wk) {
    if (wk->spmv_ng_flag2 & 0x400) return 0;
    if (wk->cat_break_reserve) return 1;
    const WORK_CP *cp = wk->cp;
    if (cp == nullptr) return 0;
    if ((wk->spmv_ng_flag2 & 0x800) && (cp->sw_new & 3)) return 0;
    if (cp->sw_now & 0x660) return 0;
    return cp->ca14 != 0;
}

static s16 distance(s16 a, s16 b) {
    s16 d = (s16)(a - b);
    return d < 0 ? (s16)-d : d;
}

// On the car stage the human side measures to the car's push box: the box
// of the car owner's row, its centre, less half its width.
static s16 range_to_car(const WORK *wk, WORK *car) {
    const WORK_Other *o = (const WORK_Other *)car;
    const s16 *box = char_push_box(car, sel_hosei_tbl_ix[o->master_player] + 1);
    s16 left = car->rl_flag ? (s16)(car->xyz[0].disp.pos - box[0] - box[1]) : (s16)(car->xyz[0].disp.pos + box[0]);
    s16 centre = (s16)(left + box[1] / 2);
    return (s16)(distance(wk->xyz[0].disp.pos, centre) - box[1] / 2);
}

s16 get_em_body_range(WORK *wk) {
    WORK *em = wk->target_adrs;
    if (Bonus_Game_Flag == CAR_BONUS_STAGE && wk->operator_ != 0 && em->my_effadrs != nullptr &&
        em->my_effadrs->hosei_adrs != nullptr)
        return range_to_car(wk, em->my_effadrs);
    s16 d = distance(wk->xyz[0].disp.pos, em->xyz[0].disp.pos);
    if (em->hosei_adrs != nullptr) d = (s16)(d + char_push_box(em, 1)[0]);
    return d;
}

s32 hikusugi_check(PLW *wk) { return wk->wu.mvxy.a[1].real.h < 0 && wk->wu.xyz[1].disp.pos < 16; }
