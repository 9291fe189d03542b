// Recording fakes of every neighbour of the hit check.
#include "hit_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "Game.h"
#include "Manage.h"
#include "PLS02.h"
#include "SysDir.h"
#include "cmb_win.h"
#include "host/ks_port.h"

PLW plw[2];
u8 pcon_dp_flag;
s16 omop_r_block_ix[2];
s16 omop_stun_gauge_add[2];
u8 Play_Type, Mode_Type;
s16 Round_Level;
s16 calc_hit[2][10];
u32 Score[2][3];
s32 hosei_calls;

// The low-vitality correction leaves the damage as it is.
void cal_dm_vital_gauge_hosei(PLW *) { hosei_calls += 1; }
std::vector<std::string> hit_calls;
std::vector<HS> hit_seen;

static WORK_Other s_effects[30];
static HitObj s_objs[32];

void ks_fatal(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    fprintf(stderr, "stopped: ");
    vfprintf(stderr, fmt, ap);
    fprintf(stderr, "\n");
    va_end(ap);
    fflush(stderr);
    _exit(1);
}

void set_struck_status(s16 ix) {
    hit_calls.push_back("struck " + std::to_string(ix));
    hit_seen.push_back(hs[ix]);
}

void set_caught_status(s16 ix) {
    hit_calls.push_back("caught " + std::to_string(ix));
    hit_seen.push_back(hs[ix]);
}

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
}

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

HitObj *hit_effect(s32 n, s16 master, s16 x, s8 rl) {
    HitObj *o = &s_objs[2 + n];
    o->w = &s_effects[n].wu;
    bind_boxes(o);
    o->w->work_id = 2;
    o->w->id = (s16)(10 + n);
    s_effects[n].master_id = master;
    o->w->rl_flag = rl;
    o->w->xyz[0].disp.pos = x;
    o->w->vs_id = 1;
    return o;
}

void hit_box(s16 *box, s16 xo, s16 w, s16 yo, s16 h) {
    box[0] = xo;
    box[1] = w;
    box[2] = yo;
    box[3] = h;
}
