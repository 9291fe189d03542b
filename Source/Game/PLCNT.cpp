// The fighter records and their per-side records, and the set-up that binds
// them at the start of a match and of a round.
#include "PLCNT.h"

#include <string.h>

#include "CHARID.h"
#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Game.h"
#include "MTRANS.h"
#include "PLS03.h"
#include "SysDir.h"
#include "cmb_win.h"
#include "eff01.h"
#include "effe3.h"
#include "effe4.h"
#include "effe5.h"
#include "effj7.h"
#include "effk5.h"
#include "effl7.h"
#include "sel_pl.h"
#include "texcash.h"

PLW plw[2];
SA_WORK super_arts[2];
PiyoriType piyori_type[2];
ZanzouTableEntry zanzou_table[2][48];

// ---------------------------------------------------------------------------
// Fighter set-up

static void set_colour_bit_of_side(PLW *wk, s16 ix) {
    if (ix == 1) {
        wk->wu.my_col_code |= 0x10;
    }
}

static void load_restriction_words(PLW *wk, s16 ix) {
    wk->spmv_ng_flag = omop_spmv_ng_table[ix];
    wk->spmv_ng_flag2 = omop_spmv_ng_table2[ix];
}

static void bind_char_data_of_side(PLW *wk, s16 ix) {
    wk->wu.charset_id = plid_data[My_char[ix]];
    set_char_base_data(&wk->wu);
}

void set_player_shadow(PLW *wk) {
    wk->wu.kage_flag = 1;
    wk->wu.kage_prio = 68;
    wk->wu.kage_hx = kage_base[wk->player_number][0];
    wk->wu.kage_char = kage_base[wk->player_number][1];
}

void set_base_data(PLW *wk, s16 ix) {
    wk->wu.be_flag = 1;
    wk->wu.disp_flag = 0;
    wk->wu.blink_timing = ix;
    wk->wu.id = ix;
    wk->wu.work_id = 1;
    wk->wu.operator_ = Operator_Status[ix];
    wk->wkey_flag = 0;
    wk->dead_flag = 0;
    bind_char_data_of_side(wk, ix);
    wk->wu.target_adrs = &plw[ix ^ 1].wu;
    wk->wu.hit_adrs = &plw[ix ^ 1].wu;
    wk->wu.dmg_adrs = &plw[ix ^ 1].wu;
    wk->player_number = My_char[ix];
    cmd_init(wk);
    wk->cb = &combo_type[ix];
    wk->rp = &remake_power[ix];
    set_colour_bit_of_side(wk, ix);
    load_restriction_words(wk, ix);
    set_player_shadow(wk);
    wk->wu.cg_olc_ix = 0;
    wk->wu.weight_level = weight_lv_table[wk->player_number];
    wk->wu.cg_hit_ix = 0;
    wk->wu.cg_olc = wk->wu.olc_ix_table[0];
    wk->wu.cg_ja = wk->wu.hit_ix_table[0];
    set_jugde_area(&wk->wu);
}

// The light re-binding of a kept record: links, ids, combo records, the
// frame indexes and the box copies stay as they are.
void set_base_data_tiny(PLW *wk) {
    s16 ix = wk->wu.id;

    wk->wu.be_flag = 1;
    wk->wu.disp_flag = 0;
    wk->wkey_flag = 0;
    wk->dead_flag = 0;
    bind_char_data_of_side(wk, ix);
    cmd_init(wk);
    set_colour_bit_of_side(wk, ix);
    load_restriction_words(wk, ix);
    set_player_shadow(wk);
    wk->wu.weight_level = weight_lv_table[wk->player_number];
}

// Fighter 18's transformation has already set player_number and charset_id;
// weight class and character set stay the caller's.
void set_base_data_metamorphose(PLW *wk, s16 ix) {
    set_char_base_data(&wk->wu);
    set_colour_bit_of_side(wk, ix);
    cmd_init(wk);
    load_restriction_words(wk, ix);
    set_player_shadow(wk);
}

// Fighter 0's super-art sprites are decoded into cache 6 ahead of time. The
// routine borrows one effect work and gives it back, so the pool's slot
// order is the same whether it runs or not.
void setup_other_data(PLW *wk) {
    if (wk->player_number == 0) {
        setup_VOSK_exsa_obj();
    }
    for (s16 place = 0; place < 4; place++) {
        effect_01_init(wk, place);
    }
    effect_K5_init(wk);
}

static void create_side_effects(void) {
    effect_work_list_init(6, 197);
    plw[0].vosk_ccch_go = 0;
    plw[1].vosk_ccch_go = 0;
    for (s16 ix = 0; ix < 2; ix++) {
        effect_J7_init(&plw[ix]);
        effect_E5_init(&plw[ix]);
    }
}

static void create_training_effects(void) {
    if (Mode_Type != 3 && Mode_Type != 4) {
        return;
    }
    for (s16 ix = 0; ix < 2; ix++) {
        effect_E3_init(&plw[ix]);
        effect_E4_init(&plw[ix]);
    }
}

void setup_base_and_other_data(void) {
    make_texcash_work(3);
    make_texcash_work(4);
    make_texcash_work(6);
    plw[0].wu.my_mts = 3;
    plw[1].wu.my_mts = 4;
    set_base_data(&plw[0], 0);
    set_base_data(&plw[1], 1);
    for (s16 ix = 0; ix < 2; ix++) {
        plw[ix].sa = &super_arts[ix];
        plw[ix].py = &piyori_type[ix];
    }
    setup_other_data(&plw[0]);
    setup_other_data(&plw[1]);
    create_side_effects();
    if (plw[0].wu.my_priority == plw[1].wu.my_priority) {
        plw[0].the_same_players = 1;
        plw[1].the_same_players = 1;
    }
    poison_flag[0] = 0;
    poison_flag[1] = 0;
    create_training_effects();
}

void setup_any_data(void) {
    set_base_data_tiny(&plw[0]);
    set_base_data_tiny(&plw[1]);
    setup_other_data(&plw[0]);
    setup_other_data(&plw[1]);
    create_side_effects();
    create_training_effects();
}

// Round set-up without the entrance step.
void pli_0000(void) {
    pcon_rno[1] += 1;
    round_slow_flag = 0;
    memset(&plw[0], 0, sizeof(PLW));
    memset(&plw[1], 0, sizeof(PLW));
    setup_base_and_other_data();
}

// ---------------------------------------------------------------------------
// Stun record

// Option indexes come from saved records and from the network peer; one
// outside its table takes the step that changes nothing.
static s16 omake_step(const s16 *table, s16 count, s16 neutral, s16 index) {
    if (index < 0 || index >= count) {
        index = neutral;
    }
    return table[index];
}

static s16 clamp_s16(s32 value, s16 low, s16 high) {
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return (s16)value;
}

void set_kizetsu_status(s16 ix) {
    PiyoriType *py = &piyori_type[ix];
    s16 fighter = My_char[ix];
    s16 step = omake_step(stun_gauge_len_omake, 5, 2, omop_stun_gauge_len[ix]);

    py->time = 0;
    py->flag = 0;
    py->now.timer = 0;
    py->store = 0;
    py->recover = pl_nr_piyo_tbl[fighter];
    py->genkai = clamp_s16(pl_piyo_tbl[fighter] + step, 56, 72);
}

void clear_kizetsu_point(PLW *wk) {
    wk->py->flag = 0;
    wk->py->time = 0;
    wk->py->now.timer = 0;
    wk->py->store = 0;
    wk->py->recover = pl_nr_piyo_tbl[wk->player_number];
}

// ---------------------------------------------------------------------------
// Super-art record

s16 remake_sa_gauge_len(s16 ix, s16 len) {
    s16 step = omake_step(sag_length_omake, 17, 8, omop_sag_len_ix[ix]);
    return clamp_s16(len + 8 * step, 64, 128);
}

s16 remake_sa_store_max(s16 ix, s16 stocks) {
    s16 step = omake_step(sag_stock_omake, 11, 2, omop_sag_max_ix[ix]);
    return clamp_s16(stocks + step, 1, 9);
}

static const SA_DATA *super_arts_row(s16 ix) {
    if (cmd_sel[ix] || no_sa[ix]) {
        return &super_arts_DATA[My_char[ix]][Super_Arts[ix]];
    }
    return &super_arts_data[My_char[ix]][Super_Arts[ix]];
}

// What both set-ups take from the art's row; the running state is the
// callers' to decide.
static void load_super_arts_row(SA_WORK *sa, s16 ix, const SA_DATA *row) {
    sa->kind_of_arts = Super_Arts[ix];
    sa->nmsa_g_ix = row->nmsa_g_ix;
    sa->exsa_g_ix = row->exsa_g_ix;
    sa->exs2_g_ix = row->exs2_g_ix;
    sa->nmsa_a_ix = row->nmsa_a_ix;
    sa->exsa_a_ix = row->exsa_a_ix;
    sa->exs2_a_ix = row->exs2_a_ix;
    sa->dtm_mul = 1;
    sa->ex4th_full = row->ex4th_full;
    sa->gauge_type = row->gauge_type;
    sa->gauge_len = remake_sa_gauge_len(ix, row->gauge_len);
    sa->dtm = row->dtm;
    sa->store_max = remake_sa_store_max(ix, row->store_max);
}

void set_super_arts_status(s16 ix) {
    SA_WORK *sa = &super_arts[ix];
    const SA_DATA *row = super_arts_row(ix);

    load_super_arts_row(sa, ix, row);
    sa->sa_rno = 0;
    sa->ok = 0;
    sa->gt2 = row->gauge_type;
    sa->gauge.i = 0x0000FFFF;
    sa->store = 0;
}

// A new art chosen mid-round keeps the gauge, the stock and the machine state.
void set_super_arts_status_dc(s16 ix) {
    load_super_arts_row(&super_arts[ix], ix, super_arts_row(ix));
}

void clear_super_arts_point(PLW *wk) {
    SA_WORK *sa = wk->sa;

    sa->store = 0;
    sa->gauge.s.h = 0;
    sa->gauge.s.l = -1;
    sa->mp_rno = 0;
    sa->mp_rno2 = 0;
    sa->sa_rno = 0;
    sa->sa_rno2 = 0;
    sa->ex_rno = 0;
    sa->mp = 0;
    sa->ok = 0;
    sa->ex = 0;
    sa->bacckup_g_h = 0;
}

// ---------------------------------------------------------------------------
// Chain-cancel bookkeeping

void clear_chainex_check(s16 ix) {
    memset(chainex_check[ix], 0, sizeof(chainex_check[ix]));
}
