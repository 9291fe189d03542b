// Lose scenes: the loser's pose once a round is settled, none after a
// knock-out, with fighter 5's object and the screen clamp.
#include "LOSE_PL.h"

#include "CHARSET.h"
#include "Entry.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "PLS02.h"
#include "effc1.h"
#include "ks_system.h"
#include "sel_pl.h"
#include "win_pl.h"

// Runs the losing fighter's pose once a round is settled. lose_player picks one of four scenes by
// fighter number, or meta_lose_pause when the fighter is not in its own form, and then applies the
// screen clamp. Every scene keeps its progress in routine_no[3]: at 0 it chooses a pose and
// lose_pose moves it to 1, and after that it only advances the animation. A decision by the judges
// selects from another group of poses.
const s16 loser_type_tbl[20] = {0, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0};
const s16 meta_lose_tbl[20] = {24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 28, 24, 24, 24, 24, 24, 24};

static s16 &phase(PLW *wk) { return wk->wu.routine_no[3]; }
static s16 r16(void) { return (s16)(random_16() & 15); }

// Knock-outs (settle types 0 and 4) leave the loser where it fell.
static bool no_pose(void) { return pcon_rno[1] == 0 || pcon_rno[1] == 4; }
static bool judged(void) { return pcon_rno[0] == 2 && pcon_rno[1] == 3; }

static void lose_pose(PLW *wk, s16 anim) {
    phase(wk) = 1;
    lose_rno[0] = lose_rno[1] = lose_rno[2] = 0;
    set_char_move_init(&wk->wu, 9, anim);
}

static void animate(PLW *wk) {
    // Any other phase holds the picture still, which is what the 99 set by Lose_20000 relies on.
    if (phase(wk) == 1 || phase(wk) == 9) char_move(&wk->wu);
}

void Normal_normal_Loser(PLW *wk) {
    if (phase(wk) == 0) lose_pose(wk, (s16)((r16() & 7) + 24));
    else animate(wk);
}

void Judge_normal_loser(PLW *wk) {
    if (phase(wk) == 0) lose_pose(wk, (s16)((r16() & 3) + 56));
    else animate(wk);
}

void Lose_00000(PLW *wk) {
    if (no_pose()) return;
    if (phase(wk) != 0) animate(wk);
    else if (judged()) Judge_normal_loser(wk);
    else Normal_normal_Loser(wk);
}

void Lose_10000(PLW *wk) {
    if (no_pose()) return;
    if (phase(wk) != 0) {
        animate(wk);
        return;
    }
    // Drawn before the judges' test, so either branch uses up exactly one random number.
    const s16 r = r16();
    if (judged()) {
        lose_pose(wk, (s16)((r & 3) + 56));
        return;
    }
    lose_pose(wk, (s16)((r & 7) + 24));
    // Pose and start index come from the same r: 13 gives 13 & 7 = 5, so pose 29 with index 5.
    wk->wu.char_index = (s16)(r & 7);
}

void Lose_20000(PLW *wk) {
    if (phase(wk) != 0) {
        animate(wk);
        return;
    }
    if (judged()) {
        lose_pose(wk, (s16)((r16() & 3) + 56));
        return;
    }
    const s16 b = win_battle_number();
    // Comes before the no_pose test so that a knock-out can start the effect too. It runs once,
    // because both ways out below leave the phase non-zero.
    if (!Extra_Break && (Round_num >= 2 * b || PL_Wins[Winner_id & 1] >= b + 1)) effect_C1_init(wk);
    if (no_pose()) {
        phase(wk) = 99;
        return;
    }
    lose_pose(wk, (s16)((r16() & 7) + 24));
}

void Lose_30000(PLW *wk) {
    if (no_pose()) return;
    if (phase(wk) != 0) animate(wk);
    else if (judged()) lose_pose(wk, Country == 1 ? 56 : 58);
    else lose_pose(wk, Country == 1 ? 24 : 28);
}

void meta_lose_pause(PLW *wk) {
    if (no_pose()) return;
    if (phase(wk) == 0) lose_pose(wk, meta_lose_tbl[wk->player_number]);
    else animate(wk);
}

const lose_fn lose_jmp_tbl[4] = {Lose_00000, Lose_10000, Lose_20000, Lose_30000};

void lose_player(PLW *wk) {
    const bool own_form = My_char[wk->wu.id] == wk->player_number;
    if (own_form) lose_jmp_tbl[loser_type_tbl[wk->player_number]](wk);
    else meta_lose_pause(wk);
    // After a knock-out only fighter 5's own scene keeps the clamp; fighter 18
    // in fighter 5's form runs the other-form pause, which does nothing then.
    if (!no_pose() || (own_form && loser_type_tbl[wk->player_number] == 2)) win_lose_clamp(wk);
}
