// The car stage's checks: standing on and stepping off the car's roof, the
// facing beside the car and the push against the car.
#include "PLCNT2.h"

#include "Game.h"
#include "HITCHECK.h"
#include "PLS01.h"

// Relates the human fighter to the car, using the roof in bs2_floor and the side range in
// bs2_hosei. The car is an effect hanging from the other side's my_effadrs, and car_of fetches it
// with the push box that suits the fighter. check_rl_on_car refreshes bs2_area_car, which the
// step-off checks then read together with bs2_on_car, so it has to run before them.
// check_body_touch2 pushes the fighter out sideways and leaves the car where it is.
s16 bs2_floor[3];
s16 bs2_hosei[2];

enum { CAR_BONUS_STAGE = 20 };

static inline s16 x_of(const PLW *wk) { return wk->wu.xyz[0].disp.pos; }
static inline s32 within_roof(s16 x) { return x >= bs2_floor[0] && x <= bs2_floor[1]; }

s16 get_sel_hosei_tbl_ix(s16 fighter) { return (fighter >= 0 && fighter < 20) ? sel_hosei_tbl_ix[fighter] : 0; }

s32 check_rl_on_car(PLW *wk) {
    // These early returns leave bs2_area_car and bs2_over_car as they were.
    if (wk->wu.operator_ == 0 || Bonus_Game_Flag != CAR_BONUS_STAGE || bs2_floor[2] == 0) return 0;
    wk->bs2_area_car = 0;
    wk->bs2_over_car = 0;
    s16 x = x_of(wk);
    if (within_roof(x)) wk->bs2_area_car = 1;
    if (wk->wu.xyz[1].disp.pos + wk->wu.cg_jphos >= bs2_floor[2]) wk->bs2_over_car = 1;
    return x >= bs2_hosei[0] && x <= bs2_hosei[1];
}

s32 saishin_bs2_area_car(PLW *wk) {
    wk->bs2_area_car2 = 0;
    wk->bs2_over_car2 = 0;
    if (pcon_dp_flag) return 1;
    s32 inside = within_roof(x_of(wk));
    if (inside) wk->bs2_area_car2 = 1;
    // Strictly above, unlike check_rl_on_car: with a roof at 80, a sum of 80 sets bs2_over_car but
    // not bs2_over_car2.
    if (wk->wu.xyz[1].disp.pos + wk->wu.cg_jphos > bs2_floor[2]) {
        wk->bs2_over_car2 = 1;
        return 1;
    }
    // 0 is left for a fighter within the roof's span, not above it and with a vertical speed of at
    // most 1 in raw sp units.
    return wk->wu.mvxy.a[1].sp > 1 || !inside;
}

s32 saishin_bs2_on_car(PLW *wk) {
    // Two units of slack: with a roof at 80, a height of 82 still counts as standing and 83 clears
    // the flag.
    if (wk->bs2_on_car && wk->wu.xyz[1].disp.pos > bs2_floor[2] + 2) {
        wk->bs2_on_car = 0;
        return 0;
    }
    return wk->bs2_on_car;
}

// The car work and its push box for this fighter; null without a car.
static const WORK *car_of(const PLW *wk, const s16 **box) {
    const WORK *car = plw[(wk->wu.id & 1) ^ 1].wu.my_effadrs;
    if (car == nullptr || car->hosei_adrs == nullptr) return nullptr;
    s16 row = (s16)(get_sel_hosei_tbl_ix(wk->player_number) + (car->dir_timer == 1 ? 3 : 1));
    *box = car->hosei_adrs[row].hos_box;
    return car;
}

s32 check_floor(PLW *wk) { return wk->bs2_on_car && !wk->bs2_area_car; }

s32 check_floor_2(PLW *wk) {
    if (!check_floor(wk)) return 0;
    const s16 *box;
    const WORK *car = car_of(wk, &box);
    // Without a car or a box to compare, being off the roof is enough.
    if (car == nullptr || wk->wu.hosei_adrs == nullptr) return 1;
    return hit_check_x_only(&wk->wu, (WORK *)car, wk->wu.hosei_adrs[1].hos_box, (s16 *)box) == 0;
}

static s32 step_off(PLW *wk, s16 state) {
    wk->wu.routine_no[1] = 0;
    wk->wu.routine_no[2] = state;
    wk->wu.routine_no[3] = 0;
    wk->wu.cg_type = 0;
    return 1;
}

s32 check_ashimoto(PLW *wk) { return check_floor(wk) ? step_off(wk, 54) : 0; }
s32 check_ashimoto_ex(PLW *wk) { return check_floor_2(wk) ? step_off(wk, 55) : 0; }

s32 check_work_position_bonus(WORK *wk, s16 x) {
    s16 own = wk->xyz[0].disp.pos;
    if (own != x) return own > x;
    return wk->rl_flag == 0;
}

// 1 does not prove that the car exists: set-up and the CPU side's early routines also give 1, so
// car_of still tests the pointer.
s32 check_be_car_object(void) {
    if (pcon_rno[0] == 0) return 1;
    PLW *cpu = plw[0].wu.operator_ == 0 ? &plw[0] : &plw[1];
    if (cpu->wu.routine_no[0] < 4) return 1;
    return cpu->wu.my_effadrs != nullptr && cpu->wu.my_effadrs->be_flag != 0;
}

// Non-zero tells check_body_touch2 to skip the push. Above the roof with away set, the two speeds
// must have opposite signs, so vy = 3 with vx = -2 passes and vy = 0 fails.
s32 hoseishitemo_eenka(WORK *wk, s16 car_x) {
    s16 h = (s16)(cal_top_of_position_y(wk) + wk->cg_jphos);
    s16 vy = wk->mvxy.a[1].real.h;
    s16 vx = wk->mvxy.a[0].real.h;
    s16 x = wk->xyz[0].disp.pos;
    s32 away = (wk->rl_flag == 0 && car_x > x) || (wk->rl_flag == 1 && car_x < x);
    if (h > bs2_floor[2]) {
        if (away) {
            if (vy > 0) return vx < 0;
            if (vy < 0) return vx > 0;
            return 0;
        }
        return vy > 0 && vx > 0;
    }
    return vy < 0 && away && vx > 0;
}

void check_body_touch2(void) {
    PLW *h = plw[0].wu.operator_ != 0 ? &plw[0] : &plw[1];
    PLW *c = &plw[(h->wu.id & 1) ^ 1];
    h->hos_em_flag = c->hos_em_flag = 0;
    const s16 *box;
    const WORK *car = car_of(h, &box);
    if (car == nullptr || h->wu.hosei_adrs == nullptr || saishin_bs2_on_car(h)) return;
    // box[0] is the left offset and box[1] the width: a car at 500 with -60 and 120 has its centre
    // at 500.
    s16 centre = (s16)(car->xyz[0].disp.pos + box[0] + box[1] / 2);
    if (hoseishitemo_eenka(&h->wu, centre)) return;
    s16 own[4], carbox[4];
    for (int i = 0; i < 4; i++) {
        own[i] = h->wu.hosei_adrs[1].hos_box[i];
        carbox[i] = box[i];
    }
    // Raises the bottom and keeps the top: 0 and 90 with cg_jphos 20 become 20 and 70. The copies
    // keep the shared box tables unchanged.
    own[2] = (s16)(own[2] + h->wu.cg_jphos);
    own[3] = (s16)(own[3] - h->wu.cg_jphos);
    carbox[2] = (s16)(carbox[2] - car->xyz[1].disp.pos);
    s16 overlap = hit_check_subroutine(&h->wu, (WORK *)car, own, carbox);
    if (overlap == 0) return;
    s16 m = meri_case_switch(overlap);
    s16 x = x_of(h);
    if (x < centre || (x == centre && h->wu.rl_flag == 1)) {
        // micchaku_flag 2 blocks a push to the left and 1 a push to the right, but the hos_em_flag
        // pair is set either way.
        if (h->micchaku_flag != 2) h->wu.xyz[0].disp.pos = (s16)(x - m);
        h->hos_em_flag = 1;
        c->hos_em_flag = 2;
    } else {
        if (h->micchaku_flag != 1) h->wu.xyz[0].disp.pos = (s16)(x + m);
        h->hos_em_flag = 2;
        c->hos_em_flag = 1;
    }
}
