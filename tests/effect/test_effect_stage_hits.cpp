// The breakable piece of stage 15 on the real hit counting, pool and
// interpreter: only a fighter knocked into it (damage states 14 to 23)
// breaks it, and the count keeps it gone in the next round.
#include <gtest/gtest.h>
#include <string.h>

#include "EFFECT.h"
#include "OBJPOS.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "bg.h"
#include "eff25.h"

namespace {

int count(s16 id) {
    int n = 0;
    for (s16 ix = 0; ix < 128; ix++)
        if (EFFECT_SLOT(ix)->be_flag && EFFECT_SLOT(ix)->id == id) n++;
    return n;
}

void frames(int n) {
    for (int i = 0; i < n; i++) move_effect_work(4);
}

// A new round of stage 15 with fighter 0 standing over the piece in the
// given damage state and fighter 1 far away.
void round_with(s16 damage_state) {
    effect_work_init();
    memset(plw, 0, sizeof plw);
    memset(&bg_w, 0, sizeof bg_w);
    EXE_flag = 0;
    Game_pause = 0;
    bg_w.bg_index = 15;
    bg_w.bgw[1].wxy[0].disp.pos = 256;
    for (int s = 0; s < 2; s++) {
        plw[s].wu.be_flag = 1;
        plw[s].wu.id = (s16)s;
        plw[s].wu.xyz[0].disp.pos = (s16)(s ? 800 : 120);
        plw[s].wu.xyz[1].disp.pos = 10;
    }
    plw[0].wu.routine_no[1] = 1;
    plw[0].wu.routine_no[2] = damage_state;
    ASSERT_EQ(effect_25_init(0), 0);
}

TEST(StageHits, OnlyAKnockedFighterBreaksThePieceAndItStaysGone) {
    for (s16 state : {0, 13, 24, 14, 23}) {
        eff_hit_flag_clear();
        round_with(state);
        frames(3);
        bool knocked = state >= 14 && state <= 23;
        EXPECT_EQ(eff_hit_flag[0] != 0, knocked) << state;
        EXPECT_EQ(count(27), knocked ? 3 : 0) << state;
        frames(10);
        EXPECT_EQ(count(25), knocked ? 0 : 1) << state;
        if (!knocked) continue;
        // The next round of the match: no piece, even with nobody near.
        round_with(0);
        frames(5);
        EXPECT_EQ(count(25), 0);
    }
}

}  // namespace
