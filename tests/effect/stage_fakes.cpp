#include "stage_fakes.h"

#include <string.h>

#include <string>

#include "Game.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "bg.h"
#include "hud_fakes.h"
#include "scene_fakes.h"

// The stages' sets: the tests script their animations by number.
u32 _fnl_char_table[1], _usa_char_table[1], _j10_char_table[1], _eng_char_table[1], _rca_char_table[1];
u32 _grm_char_table[1], _j11_char_table[1], _afc_char_table[1], _brz_char_table[1], _orm_char_table[1];
u32 _jp2_char_table[1], _chn_char_table[1], _jp3_char_table[1], _frc_char_table[1], _direct_03_char_table[1];
u32 _bns_char_table[1];
// The round's flags the watcher reads (the game task's data is not linked).
u8 Allow_a_battle_f;
u8 C_No[4];

// The stage-object hit counts, and the body-box test (the damaged
// fighter's test is hud_fakes' eff_hit_check, answering hf_eff_hit).
s16 eff_hit_flag[11];
int st_hit2[3];
s16 eff_hit_check2(WORK *ewk, s16 type, s16 where_type) {
    (void)type;
    int n = where_type >= 0 && where_type < 3 ? st_hit2[where_type] : 0;
    eff_hit_flag[ewk->type] = (s16)(eff_hit_flag[ewk->type] + n);
    return (s16)n;
}

void st_reset(void) {
    hf_reset();
    memset(eff_hit_flag, 0, sizeof eff_hit_flag);
    memset(st_hit2, 0, sizeof st_hit2);
    sf_reset();
    for (int l = 0; l < 7; l++) bg_w.bgw[l].wxy[0].disp.pos = 512;
}

void st_passes(int n) {
    for (int i = 0; i < n; i++) {
        hf_pass(3);
        hf_pass(4);
    }
}

WORK *st_find(s16 id, int type) {
    for (int i = 0; i < 128; i++) {
        WORK *w = EFFECT_SLOT(i);
        if (w->be_flag && w->id == id && w->type == type) return w;
    }
    return nullptr;
}

int st_draws_of(const WORK *w) {
    int slot = -1;
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i) == w) slot = i;
    std::string tail = " " + std::to_string(slot);
    int n = 0;
    for (const std::string &d : ef_draws)
        if (d.size() > tail.size() && d.compare(d.size() - tail.size(), tail.size(), tail) == 0) n++;
    return n;
}

