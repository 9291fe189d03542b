#include "effect_fakes.h"

#include <string.h>

#include "CHARID.h"
#include "PulPul.h"
#include "PLS02.h"
#include "bg.h"
#include "eff13.h"
#include "eff37.h"
#include "effd6.h"
#include "effd9.h"
#include "effg3.h"
#include "ks_system.h"

std::vector<std::string> ef_calls;
std::function<void(WORK_Other *)> ef_move97, ef_move98, ef_move99;
std::vector<int> ef_random;
int ef_random_draws;

PLW plw[2];
BG bg_w;
uint8_t Country = 4;
CharSetExtent char_set_extent[CHARSET_COUNT];

static void log_call(const std::string &s) { ef_calls.push_back(s); }

void pp_screen_quake(s16 ix) { log_call("quake " + std::to_string(ix)); }
int random_16(void) {
    int v = ef_random_draws < (int)ef_random.size() ? ef_random[ef_random_draws] : 0;
    ef_random_draws++;
    return v;
}

s32 effect_D9_init(PLW *wk, s16 kind) {
    log_call("D9 " + std::to_string(wk->wu.id) + " " + std::to_string(kind));
    return 0;
}
s32 effect_13_init(WORK *wk, s16 row) {
    log_call("13 " + std::to_string(wk->id) + " " + std::to_string(row));
    return 0;
}
s32 effect_37_init(WORK *judge, s16 judge_char, s16 side) {
    log_call("37 " + std::to_string(judge->id) + " " + std::to_string(judge_char) + " " + std::to_string(side));
    return 0;
}
s32 effect_G3_init(WORK *suction, s16 side) {
    log_call("G3 " + std::to_string(suction->id) + " " + std::to_string(side));
    return 0;
}
s32 effect_D6_init(WORK *wk, s16 heading, s16 speed, s16 decel, s16 spread) {
    log_call("D6 " + std::to_string(heading) + " " + std::to_string(speed) + " " + std::to_string(decel) + " " +
             std::to_string(spread));
    (void)wk;
    return 0;
}

void effect_97_move(WORK_Other *wk) {
    if (ef_move97) ef_move97(wk);
}
void effect_98_move(WORK_Other *wk) {
    if (ef_move98) ef_move98(wk);
}
void effect_99_move(WORK_Other *wk) {
    if (ef_move99) ef_move99(wk);
}

void ef_reset(void) {
    effect_work_init();
    ef_calls.clear();
    ef_move97 = ef_move98 = ef_move99 = nullptr;
    ef_random.clear();
    ef_random_draws = 0;
    memset(plw, 0, sizeof plw);
    memset(&bg_w, 0, sizeof bg_w);
    memset(char_set_extent, 0, sizeof char_set_extent);
    Country = 4;
    for (int s = 0; s < 2; s++) {
        WORK *w = &plw[s].wu;
        w->be_flag = 1;
        w->work_id = 1;
        w->id = (s16)s;
        w->target_adrs = &plw[1 - s].wu;
        plw[s].player_number = (s16)s;
        clear_my_shell_ix(w);
    }
    another_bg[0] = another_bg[1] = 1;
}

s16 ef_make(s16 list, s16 id) {
    s16 ix = pull_effect_work(list);
    if (ix < 0) return ix;
    WORK *wk = EFFECT_SLOT(ix);
    wk->be_flag = 1;
    wk->work_id = 16;
    wk->id = id;
    return ix;
}
