// Table random numbers, vitality at round start and the damage cuts, the
// super-art gauge gains, the knock-back classes and the knock-out voice.
#include "PLS02.h"

#include "CALDIR.h"
#include "EFFECT.h"
#include "Game.h"
#include "Init.h"
#include "Manage.h"
#include "PLS01.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "host/ks_system.h"
#include "se.h"
#include "spgauge.h"

s16 Random_ix16, Random_ix32, Random_ix16_ex, Random_ix32_ex;
s16 Random_ix16_com, Random_ix32_com, Random_ix16_ex_com, Random_ix32_ex_com;
s16 Random_ix16_bg;

s16 Max_vitality = 160;
u8 test_flag;
u8 dead_voice_flag;
u16 sag_inc_timer[2];

// ---------------------------------------------------------------------------
// Table random numbers

// The index is masked rather than compared, so an index seeded out of range
// (the interrupt timer) lands inside the table on its first draw.
static int draw(s16 *ix, const s16 *table, s16 length) {
    *ix = (s16)((*ix + 1) & (length - 1));
    return table[*ix];
}

int random_32(void) { return draw(&Random_ix32, random_tbl_32, 128); }
int random_16(void) { return draw(&Random_ix16, random_tbl_16, 64); }
int random_32_ex(void) { return draw(&Random_ix32_ex, random_tbl_32_ex, 32); }
int random_16_ex(void) { return draw(&Random_ix16_ex, random_tbl_16_ex, 16); }

// While a replay is recorded or played back the CPU draws from its own
// sequence, so the CPU's choices cannot shift the rest of the game's.
int random_32_com(void) {
    if (Play_Mode == 0) return random_32();
    return draw(&Random_ix32_com, random_tbl_32_com, 128);
}

int random_16_com(void) {
    if (Play_Mode == 0) return random_16();
    return draw(&Random_ix16_com, random_tbl_16_com, 64);
}

int random_32_ex_com(void) {
    if (Play_Mode == 0) return random_32_ex();
    return draw(&Random_ix32_ex_com, random_tbl_32_ex_com, 32);
}

int random_16_ex_com(void) {
    if (Play_Mode == 0) return random_16_ex();
    return draw(&Random_ix16_ex_com, random_tbl_16_ex_com, 16);
}

int random_16_bg(void) { return draw(&Random_ix16_bg, random_tbl_16_bg, 64); }

// ---------------------------------------------------------------------------
// Option indexes come from saved settings and from the network peer: a value
// outside its table takes entry 0.

static int in_range(int ix, int count) { return ix >= 0 && ix < count ? ix : 0; }

static s16 difficulty(void) { return (s16)in_range(save_w[Present_Mode].Difficulty, 8); }

static s16 cpu_adjust(void) { return asagh_zuru[difficulty()]; }

// ---------------------------------------------------------------------------
// Vitality

void setup_vitality(WORK *wk, s16 fighter) {
    const s16 side = wk->id & 1;
    const int column =
        wk->operator_ != 0 ? 2 : in_range(CC_Value[1] + save_w[Present_Mode].Difficulty, 12);
    const int row = in_range(save_w[Present_Mode].Damage_Level, 4);
    const int option = in_range(omop_vital_init[side], 7);
    wk->original_vitality = (s16)(Com_Vital_Unit_Data[fighter][row][column] + base_vital_omake[option]);
    wk->dm_vital = 0;
    wk->dmcal_m = 32;
    wk->vitality = wk->vital_new = wk->vital_old = Max_vitality;
    wk->dmcal_d = (s16)(wk->original_vitality * 32 / Max_vitality);
    if (Mode_Type != 0) {
        wk->vital_new = wk->vital_old =
            (s16)((Vital_Handicap[Present_Mode][side] + 1) * Max_vitality / 8);
    }
}

// The guts band of the current vitality, 0 (nearly out) to 5.
static int guts_band(s16 vital) {
    int band = vital / (Max_vitality == 192 ? 19 : 16);
    if (band > 5) band = 5;
    return band < 0 ? 0 : band;
}

void cal_dm_vital_gauge_hosei(PLW *wk) {
    WORK *w = &wk->wu;
    s16 d = w->dm_vital;
    if (d == 0) return;
    if (w->vital_new < Max_vitality * 6 / 10) {
        d = (s16)(konjyou_tbl[wk->player_number][guts_band(w->vital_new)] * d / w->dmcal_m);
    }
    d = (s16)((32 - wk->tk_konjyou) * d / w->dmcal_m);
    d = (s16)(d * w->dmcal_m / w->dmcal_d);
    w->dm_vital = d < 1 ? 1 : d;
}

s32 set_hit_stop_hit_quake(WORK *wk) {
    if (wk->dm_stop != 0) {
        wk->hit_stop = wk->dm_stop;
        wk->dm_stop = 0;
    }
    if (wk->dm_quake != 0) {
        wk->hit_quake = wk->dm_quake;
        wk->dm_quake = 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Super-art gauge

// Applies the match-length and option factors and carries completed stocks.
static void gain_units(SA_WORK *sa, s16 side, s16 amount) {
    const s16 factor = sa_gauge_omake[in_range(omop_sa_gauge_ix[side], 4)];
    if (amount <= 0 || factor == 0 || sa->store == sa->store_max) return;
    s16 g = (s16)(amount * 120 / 100);
    if (save_w[Present_Mode].Battle_Number[Play_Type & 1] == 0) g = (s16)(g * 150 / 100);
    s16 c = (s16)(g * factor / 32);
    if (c < 1) c = 1;
    sa->gauge.s.h = (s16)(sa->gauge.s.h + c);
    sa->gauge.s.l = -1;
    if (sa->gauge.s.h <= sa->gauge_len) return;
    sa->store++;
    if (sa->store >= sa->store_max) {
        sa->store = sa->store_max;
        sa->gauge.i = 0;
    } else {
        sa->gauge.s.h = (s16)(sa->gauge.s.h - sa->gauge_len);
    }
    sa_gauge_flash[side] |= FLASH_STOCK;
}

static int gains_refused(const SA_WORK *sa, u8 metamor) {
    return metamor != 0 || test_flag != 0 || sa->mp == -1 || sa->ok == -1 || sa->ex == -1 ||
           pcon_dp_flag != 0 || Bonus_Game_Flag != 0;
}

void add_super_arts_gauge(SA_WORK *sa, s16 side, s16 amount, u8 metamor) {
    if (gains_refused(sa, metamor)) return;
    gain_units(sa, side & 1, amount);
}

// The fighter that gains for `wk`: itself, or an effect's owner when that is
// a fighter; null otherwise.
static PLW *gaining_fighter(PLW *wk) {
    if (wk->wu.work_id == 1) return wk;
    WORK *owner = ((WORK_Other *)wk)->my_master;
    if (owner == nullptr || owner->work_id != 1) return nullptr;
    return (PLW *)owner;
}

static void fighter_gains(PLW *pl, s16 amount) {
    add_super_arts_gauge(pl->sa, pl->wu.id, amount, pl->metamorphose);
}

// A gain class from attack data; one outside the table takes class 0.
static const u8 *gain_row(s16 fighter, u16 gain_class) {
    return _add_arts_gauge[fighter][in_range(gain_class, 16)];
}

static s16 at_least_1(int v) { return (s16)(v < 1 ? 1 : v); }

void add_sp_arts_gauge_init(PLW *wk) {
    PLW *pl = gaining_fighter(wk);
    if (pl == nullptr || (pl->spmv_ng_flag2 & (1u << 29))) return;
    fighter_gains(pl, gain_row(pl->player_number, wk->wu.add_arts_point)[0]);
}

void add_sp_arts_gauge_guard(PLW *wk) {
    PLW *pl = gaining_fighter(wk);
    if (pl == nullptr) return;
    fighter_gains(pl, gain_row(pl->player_number, wk->wu.add_arts_point)[1]);
}

// Later hits of a combo gain less: (17 - hits) x 2 in 32nds, at least 1/32.
static s16 combo_share(s16 hits) {
    const int k = (17 - hits) * 2;
    return (s16)(k < 1 ? 1 : k);
}

static s16 attacker_hit_gain(const PLW *attacker, s16 base, s16 hits) {
    s16 b = base;
    if (attacker->wu.operator_ == 0) b = at_least_1(b + cpu_adjust());
    s16 gain = hits <= 1 ? b : at_least_1((combo_share(hits) * b) >> 5);
    if (attacker->wu.operator_ == 0 && Break_Into_CPU == 1) gain = (s16)(gain * 120 / 100);
    return gain;
}

void add_sp_arts_gauge_hit_dm(PLW *wk) {
    PLW *attacker = &plw[(wk->wu.id & 1) ^ 1];
    const s16 base = gain_row(attacker->player_number, wk->wu.dm_arts_point)[2];
    if (base == 0) return;
    fighter_gains(wk, (s16)(base / 3));
    if (test_flag == 0) fighter_gains(attacker, attacker_hit_gain(attacker, base, wk->cb->total));
    wk->wu.dm_arts_point = 0;
}

// 1 while either fighter is in a super-art freeze.
static int sa_freeze(void) { return plw[0].sa_stop_flag != 0 || plw[1].sa_stop_flag != 0; }

void add_sp_arts_gauge_paring(PLW *wk) {
    if (sa_freeze()) return;
    const PLW *attacker = &plw[(wk->wu.id & 1) ^ 1];
    s16 gain = gain_row(attacker->player_number, wk->wu.dm_arts_point)[3];
    if (wk->wu.operator_ == 0) gain = (s16)(gain + cpu_adjust());
    fighter_gains(wk, at_least_1(gain));
    wk->wu.dm_arts_point = 0;
}

// A fixed gain, adjusted by difficulty for the CPU.
static void fixed_gain(PLW *wk, s16 amount) {
    PLW *pl = gaining_fighter(wk);
    if (pl == nullptr) return;
    if (pl->wu.operator_ == 0) amount = (s16)(amount + cpu_adjust());
    fighter_gains(pl, at_least_1(amount));
}

void add_sp_arts_gauge_tokushu(PLW *wk) {
    PLW *pl = gaining_fighter(wk);
    if (pl != nullptr) fixed_gain(pl, apagt_table[pl->player_number]);
}

void add_sp_arts_gauge_ukemi(PLW *wk) { fixed_gain(wk, 3); }
void add_sp_arts_gauge_nagenuke(PLW *wk) { fixed_gain(wk, 6); }

void add_sp_arts_gauge_maxbit(PLW *wk) {
    SA_WORK *sa = wk->sa;
    const s16 side = wk->wu.id & 1;
    if (wk->wu.routine_no[0] != 4 || sa->mp == -1 || sa->ok == -1 || sa->ex == -1) return;
    if (sag_inc_timer[side] != 0) {
        sag_inc_timer[side]--;
        return;
    }
    if (!(wk->spmv_ng_flag2 & (1u << 19))) {
        sag_inc_timer[side] = 2;
        fighter_gains(wk, sa->gauge_len);
    } else if (!(wk->spmv_ng_flag2 & (1u << 16))) {
        fighter_gains(wk, 1);
    }
}

s16 cal_sa_gauge_waribiki(PLW *wk, s16 amount) {
    const s16 hits = wk->cb->total;
    if (hits < 2) return amount;
    return at_least_1(amount * combo_share(hits) / 32);
}

// ---------------------------------------------------------------------------
// Knock-back classes

static s16 flight_direction(PLW *wk) {
    setup_butt_own_data(&wk->wu);
    return (s16)(cal_move_dir_forecast(&wk->wu, 5) & 31);
}

u16 check_buttobi_type(PLW *wk) { return dir32_skydm[flight_direction(wk)]; }
u16 check_buttobi_type2(PLW *wk) { return dir32_grddm[flight_direction(wk)]; }

// ---------------------------------------------------------------------------
// Knock-out voice

void dead_voice_request2(PLW *wk) {
    const WORK *w = &wk->wu;
    const s16 state = w->routine_no[2];
    const int special = w->routine_no[1] == 1 && state >= 0 && state < 32 && (atsagct[state] & 0x10);
    const u16 code = (u16)dead_voice_table[wk->player_number][special ? 1 : 0];
    // A transformed fighter's voices lie 0x600 higher in the sound codes; the
    // handler is still the one of the plain code, as for animation sounds.
    const u16 raised = wk->metamorphose != 0 && Country != 8 ? (u16)(code + 0x600) : code;
    sound_effect_request[code & 0x3FF](&wk->wu, raised);
}

void dead_voice_request(void) {
    if (dead_voice_flag == 0) return;
    for (int side = 0; side < 2; side++) {
        if (plw[side].dead_flag) dead_voice_request2(&plw[side]);
    }
    dead_voice_flag = 0;
}
