// Recording fakes of the modules the fighter set-up calls: character-data
// binding, box pointers, command work, sprite caches, fighter 0's super-art
// sprites and the effect creators. Each call appends one line to the log.
#include "fakes_setup.h"

#include <stdio.h>

#include "CHARID.h"
#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "eff01.h"
#include "effe3.h"
#include "effe4.h"
#include "effe5.h"
#include "effj7.h"
#include "effk5.h"
#include "Game.h"
#include "MTRANS.h"
#include "PLS03.h"
#include "SysDir.h"
#include "cmb_win.h"
#include "sel_pl.h"
#include "texcash.h"


std::vector<std::string> fake_calls;
// The walking prop's per-side flag, which the set-up clears.
s16 poison_flag[2];
s16 fake_priority_by_charset[23];
s16 fake_col_code_by_charset[23];
UNK_0 fake_hit_ix_table[2];
UNK_9 fake_olc_ix_table[2];
// The combo-window records the fighters point at.
ComboType combo_type[2];
ComboType remake_power[2];
// Player-control state that the set-up writes.
s16 pcon_rno[4];
u8 round_slow_flag;
u8 chainex_check[2][36];

static void record(const char *name, int a) {
    char line[64];
    snprintf(line, sizeof line, "%s %d", name, a);
    fake_calls.push_back(line);
}

static void record2(const char *name, int a, int b) {
    char line[64];
    snprintf(line, sizeof line, "%s %d %d", name, a, b);
    fake_calls.push_back(line);
}

static int side_of(const PLW *wk) { return (int)(wk - plw); }

void fake_reset(void) {
    fake_calls.clear();
    for (int i = 0; i < 23; i++) {
        fake_priority_by_charset[i] = (s16)(100 + i);
        fake_col_code_by_charset[i] = (s16)i;
    }
}

WORK *set_char_base_data(WORK *wk) {
    record2("char_base", wk->id, wk->charset_id);
    wk->my_priority = fake_priority_by_charset[wk->charset_id % 23];
    wk->my_col_code = fake_col_code_by_charset[wk->charset_id % 23];
    wk->hit_ix_table = fake_hit_ix_table;
    wk->olc_ix_table = fake_olc_ix_table;
    return wk;
}

void set_jugde_area(WORK *wk) { record("jugde_area", wk->id); }

void cmd_init(PLW *wk) { record("cmd_init", side_of(wk)); }

void make_texcash_work(s16 ix) { record("texcash", ix); }

s32 setup_VOSK_exsa_obj(void) {
    fake_calls.push_back("vosk_exsa");
    return 1;
}

void effect_work_list_init(s16 list, s16 kind) { record2("list_init", list, kind); }

s32 effect_01_init(PLW *wk, s16 place) {
    record2("eff01", side_of(wk), place);
    return 1;
}

s32 effect_K5_init(PLW *wk) {
    record("effK5", side_of(wk));
    return 1;
}

s32 effect_J7_init(PLW *wk) {
    record("effJ7", side_of(wk));
    return 1;
}

s32 effect_E5_init(PLW *wk) {
    record("effE5", side_of(wk));
    return 1;
}

s32 effect_E3_init(PLW *wk) {
    record("effE3", side_of(wk));
    return 1;
}

s32 effect_E4_init(PLW *wk) {
    record("effE4", side_of(wk));
    return 1;
}
