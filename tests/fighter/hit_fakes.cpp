// Recording fakes of every neighbour of the hit check.
#include "hit_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "CHARSET.h"
#include "Game.h"
#include "Grade.h"
#include "PLS01.h"
#include "PLS03.h"
#include "PulPul.h"
#include "eff02.h"
#include "Manage.h"
#include "PLS02.h"
#include "SysDir.h"
#include "cmb_win.h"
#include "host/ks_port.h"
#include "support/ks_test_exit.h"

PLW plw[2];
u8 pcon_dp_flag;
s16 omop_r_block_ix[2];
s16 omop_stun_gauge_add[2];
s16 omop_otedama_ix[2];
u8 Play_Type, Mode_Type;
s16 Round_Level;
s16 calc_hit[2][10];
u32 Score[2][3];
s32 hosei_calls;
s32 fake_attbox_dir;
s32 fake_hikusugi;
s8 paring_bonus_r[2];
u8 paring_ctr_vs[2][2];
s16 Bonus_Game_Flag;
s32 fake_knock_out_barred;
s32 knock_out_barred(s16) { return fake_knock_out_barred; }

// Writes the call's name, a space and the number, so tests compare whole strings such as "abc 1".
static void log_call(const char *what, s32 v) { hit_calls.push_back(std::string(what) + " " + std::to_string(v)); }
s32 check_attbox_dir(PLW *) { return fake_attbox_dir; }
s32 hikusugi_check(PLW *) { return fake_hikusugi; }
void grade_add_blocking(PLW *wk) { log_call("grade_add_blocking", wk->wu.id); }
void waza_compel_all_init2(PLW *wk) { log_call("waza_compel_all_init2", wk->wu.id); }
void add_sp_arts_gauge_guard(PLW *wk) { log_call("add_sp_arts_gauge_guard", wk->wu.id); }
void grade_add_guard_success(s16 ix) { log_call("grade_add_guard_success", ix); }
void remake_mvxy_PoGR(WORK *) { hit_calls.push_back("remake_mvxy_PoGR"); }
void setup_comm_abbak(WORK *) { hit_calls.push_back("abbak"); }
s32 char_move_z(WORK *) {
    hit_calls.push_back("char_move_z");
    return 0;
}
s32 effect_02_init(WORK *, s8 dmgp, s8 mark, s8 dmrl) {
    // The s8 arguments are promoted to int by std::to_string, so they appear as digits and not as
    // characters.
    hit_calls.push_back("effect_02_init " + std::to_string(dmgp) + " " + std::to_string(mark) + " " + std::to_string(dmrl));
    return 0;
}

// The low-vitality correction leaves the damage as it is.
void cal_dm_vital_gauge_hosei(PLW *) { hosei_calls += 1; }
std::vector<std::string> hit_calls;
std::vector<HS> hit_seen;

static WORK_Other s_effects[30];
// Entries 0 and 1 belong to the fighters and 2 to 31 to the thirty effects.
static HitObj s_objs[32];

// Prints the formatted message behind a "stopped: " prefix and ends the test with status 1. The
// stream is flushed first so the message is out before the exit.
void ks_fatal(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    fprintf(stderr, "stopped: ");
    vfprintf(stderr, fmt, ap);
    fprintf(stderr, "\n");
    va_end(ap);
    fflush(stderr);
    ks_test_exit_now(1);
}

u16 Game_timer;
void pp_pulpara_hit(WORK *) {}
s16 get_guard_direction(WORK *, WORK *) { return 4; }
// Keeps the direction it is given in the fighter's record, where a test can read it back.
void setup_saishin_lvdir(PLW *wk, u8 guard_dir) { wk->saishin_lvdir = guard_dir; }
void grade_add_clean_hits(WORK *) {}
void check_guard_miss(WORK *, PLW *, u8) {}
// The head and trunk answers differ, so the resulting reaction shows which of the two was asked
// for.
u16 get_kind_of_head_dm(s16, s8) { return FAKE_HEAD_DM; }
u16 get_kind_of_trunk_dm(s16, s8) { return FAKE_TRUNK_DM; }
// Gives 1 only when p1 stands strictly to the right of p2; equal positions give 0.
s16 check_work_position(WORK *p1, WORK *p2) { return p1->xyz[0].disp.pos > p2->xyz[0].disp.pos; }

// Zeroing the records also drops their box pointers, so objects made before a reset must be made
// again with hit_fighter or hit_effect.
void hit_reset(void) {
    clear_hit_queue();
    memset(plw, 0, sizeof plw);
    memset(s_effects, 0, sizeof s_effects);
    memset(s_objs, 0, sizeof s_objs);
    memset(dmdat_adrs, 0, sizeof dmdat_adrs);
    ca_check_flag = 0;
    aiuchi_flag = 0;
    pcon_dp_flag = 0;
    hit_calls.clear();
    hit_seen.clear();
    fake_attbox_dir = 0;
    fake_hikusugi = 0;
    memset(paring_bonus_r, 0, sizeof paring_bonus_r);
    memset(paring_ctr_vs, 0, sizeof paring_ctr_vs);
    memset(paring_counter, 0, sizeof paring_counter);
    Bonus_Game_Flag = 0;
    Play_Type = 0;
}

// Needs o->w set beforehand. The record then points into the object's own tables, so a test can
// change a box through the HitObj after this call and the hit check sees the change.
static void bind_boxes(HitObj *o) {
    WORK *w = o->w;
    w->h_bod = &o->bod;
    w->h_han = &o->han;
    w->h_att = &o->att;
    w->h_hos = &o->hos;
    w->h_cat = &o->cat;
    w->h_cau = &o->cau;
    w->cg_hit_ix = 1;
    w->cg_ja.atix = 1;
    w->att_hit_ok = 1;
}

// The id picks both the fighter record and the object entry, so it must be 0 or 1; 2 would already
// be the first effect's entry.
HitObj *hit_fighter(s16 id, s16 x, s8 rl) {
    HitObj *o = &s_objs[id];
    o->w = &plw[id].wu;
    bind_boxes(o);
    o->w->work_id = 1;
    o->w->id = id;
    o->w->rl_flag = rl;
    o->w->xyz[0].disp.pos = x;
    o->w->vs_id = 3;
    return o;
}

// Effect 3 uses object entry 5 and gets id 13; the offset of 10 keeps effect ids apart from the
// fighters' 0 and 1.
HitObj *hit_effect(s32 n, s16 master, s16 x, s8 rl) {
    HitObj *o = &s_objs[2 + n];
    o->w = &s_effects[n].wu;
    bind_boxes(o);
    o->w->work_id = 2;
    o->w->id = (s16)(10 + n);
    // The owner is a field of the enclosing WORK_Other, not of the WORK that o->w points to, hence
    // the write through s_effects.
    s_effects[n].master_id = master;
    o->w->rl_flag = rl;
    o->w->xyz[0].disp.pos = x;
    o->w->vs_id = 1;
    return o;
}

// Writes four consecutive values, so box must have room for all of them; each size follows its own
// offset.
void hit_box(s16 *box, s16 xo, s16 w, s16 yo, s16 h) {
    box[0] = xo;
    box[1] = w;
    box[2] = yo;
    box[3] = h;
}
