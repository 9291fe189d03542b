// Effect E5: a fighter's after-images. The controller E5 runs the kind the
// animation data asks for and makes either a trail of images over time (E7,
// each living a fixed time) or a burst at once (E8, each showing the fighter
// as it was some frames ago and shrinking back into it). The images read the
// fighter's last 48 frames from the after-image history.
#include "effe5.h"

#include "CHARSET.h"
#include "EFFECT.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "color_ram.h"

// Draws copies of a fighter behind or before it, some of which can strike. The fighter's
// controller work waits for image_setup_flag, loads the requested row of after_image_data and runs
// it until an end condition, a request of sufficient priority or a cleared flag stops it. While
// running it creates image works, which take their look from the fighter, their kind's values from
// the controller, and their places and poses from zanzou_table or the live fighter.
// image_setup_flag is the shared signal: 2 asks for a kind, 1 means it is running, 0 stops it.
enum { E5_ID = 145, E7_ID = 147, E8_ID = 148, KINDS = 39, COLOUR_ROWS = 34, HISTORY = 48 };
// Row columns of `after_image_data`.
enum { C_FLAGS, C_COLOUR, C_INTERVAL, C_COUNT, C_DURATION, C_END, C_PRIORITY, C_UNUSED, C_METAMOR, C_BRIGHT };
// Flag bits of a kind.
enum { F_BEHIND = 0x01, F_STRIKE = 0x02, F_BURST = 0x04, F_FIXED = 0x08, F_STEADY = 0x10, F_FOLLOW = 0x20 };
enum { ST_IDLE = 0, ST_RUN = 1, ST_END = 2, ST_FREE = 3 };
enum { MODE_TRAIL = 0, MODE_BURST = 1 };

// Where the controller and its images keep a kind's values.
#define AI_FLAGS(w) ((w)->old_rno[0])
#define AI_COLOUR(w) ((w)->old_rno[4])
#define AI_START_R1(w) ((w)->old_rno[6])
#define AI_START_R2(w) ((w)->old_rno[7])
#define AI_INTERVAL(w) ((w)->dmcal_m)
#define AI_COUNT(w) ((w)->dmcal_d)
#define AI_DURATION(w) ((w)->direction)
#define AI_END(w) ((w)->dir_old)
#define AI_PRIORITY(w) ((w)->olc_work_ix[0])
#define AI_METAMOR(w) ((w)->olc_work_ix[2])
// The kind as it runs, after running_kind, so 33 and not 11 for the blocking form.
#define AI_KIND(w) ((w)->waku_work_index)
#define AI_OWN_KOW(w) ((w)->dir_step)
#define AI_OPP_KOW(w) ((w)->dir_timer)
#define AI_SPAWN(w) ((w)->vitality)
// Shares dir_timer with AI_OPP_KOW: the controller holds the opponent's move there, a trail image
// its remaining life.
#define AI_LIFE(w) ((w)->dir_timer)
#define AI_ENTRY(w) ((w)->type)
#define AI_RANK(w) ((w)->rl_waza)

// Who takes the kind ({0 the fighter, 1 its opponent, 2 both}, kind), by the
// data byte of the creation table's entry 18.
const u16 illusion_setup_table[13][2] = {
    {0, 0}, {2, 0}, {0, 4}, {0, 5}, {0, 2}, {1, 3}, {0, 11}, {0, 12}, {0, 13}, {0, 0}, {0, 15}, {0, 17}, {0, 18},
};

// Colour code of an image by colour row and side.
const u16 after_image_color[34][2] = {
    {0, 16},    {504, 508}, {504, 508}, {504, 508}, {504, 508}, {505, 509}, {505, 509}, {505, 509}, {505, 509},
    {505, 509}, {505, 509}, {504, 508}, {504, 508}, {504, 508}, {504, 508}, {504, 508}, {504, 508}, {504, 508},
    {504, 508}, {504, 508}, {504, 508}, {504, 508}, {504, 508}, {504, 508}, {504, 508}, {504, 508}, {503, 507},
    {503, 507}, {503, 507}, {503, 507}, {504, 508}, {504, 508}, {1, 17},    {1, 17},
};

static PLW *fighter_of(WORK_Other *ewk) { return (PLW *)ewk->my_master; }
static s16 side_of(WORK_Other *ewk) { return (s16)(ewk->master_id & 1); }
static PLW *opponent_of(PLW *f) { return &plw[(f->wu.id & 1) ^ 1]; }

s32 effect_E5_init(PLW *wk) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    ewk->wu.be_flag = 1;
    ewk->wu.work_id = 16;
    ewk->wu.id = E5_ID;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = wk->wu.work_id;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    wk->illusion_work = &ewk->wu;
    return 0;
}

static void request_kind(PLW *wk, u16 kind) {
    wk->image_data_index = (s16)kind;
    wk->image_setup_flag = 2;
}

s32 setup_after_images(PLW *wk, s16 data) {
    // The byte comes from the fighter's data: only the rows of the table.
    if (data < 0 || data > 255 || !effinit_data_ok(18, &wk->wu, (u8)data)) return -1;
    // Row 1, {2, 0}, asks kind 0 of both fighters; row 5, {1, 3}, asks kind 3 of the opponent
    // alone.
    u16 who = illusion_setup_table[data][0];
    u16 kind = illusion_setup_table[data][1];
    if (who == 0 || who == 2) request_kind(wk, kind);
    if (who == 1 || who == 2) request_kind(opponent_of(wk), kind);
    return 0;
}

s32 erase_after_images(PLW *wk, s16 who) {
    // Only the flag is cleared: a running controller goes idle on its next pass, trail images live
    // out their time and burst images shrink away.
    if (who == 0) wk->image_setup_flag = 0;
    else if (who == 1) opponent_of(wk)->image_setup_flag = 0;
    else wk->image_setup_flag = opponent_of(wk)->image_setup_flag = 0;
    return 0;
}

// ---------------------------------------------------------------------------
// Images.

static s16 colour_of(const WORK *img, PLW *f, s32 row) {
    // A colour column of 0 keeps the fighter's current colour at every rank, even though the
    // caller has added the rank to row.
    if (AI_COLOUR(img) == 0) return f->wu.current_colcd;
    if (row < 0 || row >= COLOUR_ROWS) return f->wu.current_colcd;
    s16 side = (s16)(f->wu.id & 1);
    // A transformed fighter takes the other side's code: row 1 gives 508 in place of 504 on side
    // 0.
    if (AI_METAMOR(img) && f->metamorphose) side ^= 1;
    return (s16)after_image_color[row][side];
}

// Copies the look and the hit-box tables once, at creation; a striking image needs the tables to
// look up its attack boxes. Position and pose are left to the move functions.
static void copy_fighter_look(WORK *img, const WORK *fw) {
    img->charset_id = fw->charset_id;
    img->cgromtype = fw->cgromtype;
    img->my_mts = fw->my_mts;
    img->my_col_mode = fw->my_col_mode;
    img->my_col_code = fw->my_col_code;
    img->my_family = fw->my_family;
    img->my_priority = fw->my_priority;
    img->blink_timing = fw->blink_timing;
    img->hit_ix_table = fw->hit_ix_table;
    img->body_adrs = fw->body_adrs;
    img->hand_adrs = fw->hand_adrs;
    img->dumm_adrs = fw->dumm_adrs;
    img->catch_adrs = fw->catch_adrs;
    img->caught_adrs = fw->caught_adrs;
    img->attack_adrs = fw->attack_adrs;
    img->hosei_adrs = fw->hosei_adrs;
    img->att_ix_table = fw->att_ix_table;
    img->h_bod = fw->h_bod;
    img->h_han = fw->h_han;
    img->h_dumm = fw->h_dumm;
    img->h_cat = fw->h_cat;
    img->h_cau = fw->h_cau;
    img->h_att = fw->h_att;
    img->h_hos = fw->h_hos;
}

static WORK_Other *effect_e7_e8_init_union(WORK *ctrl, PLW *wk, s16 id) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return nullptr;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *img = &ewk->wu;
    img->be_flag = 1;
    img->id = id;
    img->work_id = (AI_FLAGS(ctrl) & F_STRIKE) ? 8 : 16;
    AI_FLAGS(img) = AI_FLAGS(ctrl);
    AI_COLOUR(img) = AI_COLOUR(ctrl);
    AI_METAMOR(img) = AI_METAMOR(ctrl);
    AI_INTERVAL(img) = AI_INTERVAL(ctrl);
    AI_COUNT(img) = AI_COUNT(ctrl);
    img->my_bright_type = ctrl->my_bright_type;
    img->disp_flag = ctrl->disp_flag;
    copy_fighter_look(img, &wk->wu);
    // A burst image watches its controller through this pointer to know when to shrink.
    img->target_adrs = ctrl;
    ewk->my_master = &wk->wu;
    ewk->master_work_id = wk->wu.work_id;
    ewk->master_id = wk->wu.id;
    ewk->master_player = wk->player_number;
    return ewk;
}

s32 effect_E7_init(WORK *ctrl, PLW *wk) {
    WORK_Other *ewk = effect_e7_e8_init_union(ctrl, wk, E7_ID);
    if (ewk == nullptr) return -1;
    // Count 4 and interval 3 give a life of 12 frames, the time in which the controller makes 4
    // images.
    AI_LIFE(&ewk->wu) = (s16)(AI_COUNT(ctrl) * AI_INTERVAL(ctrl));
    return 0;
}

s32 effect_E8_init(WORK *ctrl, PLW *wk, s16 entry) {
    WORK_Other *ewk = effect_e7_e8_init_union(ctrl, wk, E8_ID);
    if (ewk == nullptr) return -1;
    AI_ENTRY(&ewk->wu) = (u8)entry;
    // Rank is the image's place in the burst: entry 12 at interval 4 is rank 3. The test avoids a
    // division by 0.
    AI_RANK(&ewk->wu) = (s8)(AI_INTERVAL(ctrl) > 0 ? entry / AI_INTERVAL(ctrl) : 0);
    return 0;
}

// Clamps the entry to 0 to 47, so a kind reaching further back reuses the last record.
static const ZanzouTableEntry *history(WORK_Other *ewk, s32 entry) {
    if (entry < 0) entry = 0;
    if (entry >= HISTORY) entry = HISTORY - 1;
    return &zanzou_table[side_of(ewk)][entry];
}

void get_attdata_of_illusion(WORK_Other *ewk, s16 entry) {
    WORK *img = &ewk->wu;
    const ZanzouTableEntry *e = history(ewk, entry);
    // The attack number is recorded with its sign (negative for a fresh
    // attack); the table row is its magnitude.
    img->cg_att_ix = (s16)(e->renew < 0 ? -e->renew : e->renew);
    img->cg_hit_ix = e->hit_ix;
    get_char_data_zanzou(img);
    img->xyz[0].disp.pos = img->position_x;
    img->xyz[1].disp.pos = img->position_y;
    // An image hits at a quarter of att.pow, rounded down but at least 1: 10 gives 2, 3 gives 1.
    // These fields are set after get_char_data_zanzou so that nothing it writes replaces them.
    u8 pow = img->att.pow / 4;
    img->att.pow = pow < 1 ? 1 : pow;
    img->att.dipsw = 1;
    img->att.guard = 0x3F;
    img->att.piyo = 0;
    img->kezuri_pow = 0;
    img->add_arts_point = 0;
    img->att.hs_you = 0;
    img->at_attribute = 0;
    img->kind_of_waza = (u8)e->kowaza;
    // Move numbers outside 0 to 64 get 0 and never index the table.
    img->at_koa = (e->kowaza >= 0 && e->kowaza <= 64) ? acatkoa_table[e->kowaza] : 0;
    if (e->hit_ix != 0) hit_push_request(img);
}

// Images vanish with a hidden fighter and while its sa_stop_flag is set, but they keep ageing.
static s32 fighter_shows(PLW *f) { return f->wu.disp_flag != 0 && f->sa_stop_flag == 0; }

static void place_from(WORK *img, const ZanzouTableEntry *e) {
    img->position_x = e->pos_x;
    img->position_y = e->pos_y;
    img->xyz[0].disp.pos = e->pos_x;
    img->xyz[1].disp.pos = e->pos_y;
}

static void pose_from(WORK *img, const ZanzouTableEntry *e) {
    img->cg_number = e->cg_num;
    img->rl_flag = e->flip;
    img->cg_flip = e->cg_flp;
}

static void current_pose(WORK *img, const WORK *fw) {
    img->cg_number = fw->cg_number;
    img->rl_flag = fw->rl_flag;
    img->cg_flip = fw->cg_flip;
}

// With the fighter at depth 20, rank 3 lies at 17 under F_BEHIND and at 23 otherwise.
static s16 depth_for(const WORK *img, const WORK *fw, s32 rank) {
    return (s16)((AI_FLAGS(img) & F_BEHIND) ? fw->position_z - rank : fw->position_z + rank);
}

static void end_image(WORK *img) {
    img->disp_flag = 0;
    img->routine_no[0] = ST_END;
}

// Trail image E7.
static void trail_pass(WORK_Other *ewk) {
    WORK *img = &ewk->wu;
    PLW *f = fighter_of(ewk);
    // With Game_pause at 0x81 the image is drawn as it stands; other pauses stop its ageing but
    // still refresh place, pose and colour.
    if (Game_pause != 0x81) {
        if (AI_FLAGS(img) & F_FOLLOW) {
            img->position_x = img->xyz[0].disp.pos = f->wu.xyz[0].disp.pos;
            img->position_y = img->xyz[1].disp.pos = f->wu.xyz[1].disp.pos;
        }
        if ((AI_FLAGS(img) & F_FIXED) == 0) current_pose(img, &f->wu);
        if (!EXE_flag && !Game_pause && --AI_LIFE(img) <= 0) {
            end_image(img);
            return;
        }
        s32 interval = AI_INTERVAL(img) > 0 ? AI_INTERVAL(img) : 1;
        // Rounds up, so rank climbs by one every interval. Count 4, interval 3: lives 11 and 10
        // give rank 0, 9 to 7 rank 1, 6 to 4 rank 2, 3 to 1 rank 3; the brightness level goes 1,
        // 4, 7, 10.
        s32 age = (AI_LIFE(img) + interval - 1) / interval;
        s32 rank = AI_COUNT(img) - age;
        img->position_z = depth_for(img, &f->wu, rank);
        img->extra_col = colour_of(img, f, AI_COLOUR(img) + rank);
        if (AI_FLAGS(img) & F_STRIKE) get_attdata_of_illusion(ewk, 0);
        img->my_bright_level = (s16)(rank * 3 + 1);
    }
    if (fighter_shows(f)) sort_push_request(img);
}

void effect_E7_move(WORK_Other *ewk) {
    WORK *img = &ewk->wu;
    switch (img->routine_no[0]) {
    case ST_IDLE: {
        // The first pass only records place and pose from the newest history entry; drawing starts
        // on the next.
        const ZanzouTableEntry *e = history(ewk, 0);
        place_from(img, e);
        img->position_z = e->pos_z;
        pose_from(img, e);
        img->routine_no[0] = ST_RUN;
        return;
    }
    case ST_RUN: trail_pass(ewk); return;
    case ST_END: img->routine_no[0] = ST_FREE; return;
    default: push_effect_work(img); return;
    }
}

// Burst image E8: placed from its history entry (with the follow flag the
// entry one frame newer, the fighter itself for entry 0).
static void burst_place(WORK_Other *ewk) {
    WORK *img = &ewk->wu;
    PLW *f = fighter_of(ewk);
    s32 entry = AI_ENTRY(img);
    s32 rank = AI_RANK(img);
    if (AI_FLAGS(img) & F_FOLLOW) {
        if (entry == 0) {
            img->position_x = f->wu.xyz[0].disp.pos;
            img->position_y = f->wu.xyz[1].disp.pos;
            img->xyz[0].disp.pos = img->position_x;
            img->xyz[1].disp.pos = img->position_y;
        } else {
            place_from(img, history(ewk, entry - 1));
        }
    } else {
        place_from(img, history(ewk, entry));
    }
    img->position_z = depth_for(img, &f->wu, rank);
    if (AI_FLAGS(img) & F_FIXED) pose_from(img, history(ewk, entry));
    else current_pose(img, &f->wu);
    // Rank 1 takes the kind's first colour row: colour 5 with rank 3 reads row 7.
    img->extra_col = colour_of(img, f, AI_COLOUR(img) + rank - 1);
    if (AI_FLAGS(img) & F_STRIKE) get_attdata_of_illusion(ewk, (s16)entry);
}

static void burst_draw(WORK_Other *ewk) {
    WORK *img = &ewk->wu;
    // A burst without F_FIXED is never drawn; its images can still strike through burst_place.
    if ((AI_FLAGS(img) & F_FIXED) == 0) return;
    img->my_bright_level = (s16)(AI_RANK(img) * 3 - 2);
    if (fighter_shows(fighter_of(ewk))) sort_push_request(img);
}

static void burst_pass(WORK_Other *ewk) {
    WORK *img = &ewk->wu;
    if (Game_pause != 0x81) {
        const WORK *ctrl = img->target_adrs;
        // While the controller runs a burst the image keeps its entry, trailing the fighter by a
        // fixed number of frames.
        s32 held = ctrl->routine_no[0] == ST_RUN && ctrl->routine_no[1] == MODE_BURST;
        if (!held) {
            // Each pass steps back by the rank, so the whole burst closes up together: at interval
            // 4, entry 12 of rank 3 goes 9, 6, 3 and ends on the fourth pass, as does entry 8 of
            // rank 2 after 6, 4, 2.
            s32 entry = AI_ENTRY(img) - AI_RANK(img);
            if (entry <= 0) {
                end_image(img);
                return;
            }
            AI_ENTRY(img) = (u8)entry;
        }
        burst_place(ewk);
    }
    burst_draw(ewk);
}

// An ending image stays while the opponent is in the first steps of being hit,
// so that the hit it may have caused is resolved against a live work.
static s32 opponent_just_hit(WORK_Other *ewk) {
    if (pcon_rno[0] == 2) return 0;
    const WORK *o = &opponent_of(fighter_of(ewk))->wu;
    return o->routine_no[0] == 4 && o->routine_no[1] == 1 && o->routine_no[3] <= 1;
}

void effect_E8_move(WORK_Other *ewk) {
    WORK *img = &ewk->wu;
    switch (img->routine_no[0]) {
    case ST_IDLE:
        burst_place(ewk);
        burst_draw(ewk);
        img->routine_no[0] = ST_RUN;
        return;
    case ST_RUN: burst_pass(ewk); return;
    case ST_END:
        if (!opponent_just_hit(ewk)) img->routine_no[0] = ST_FREE;
        return;
    default: push_effect_work(img); return;
    }
}

// ---------------------------------------------------------------------------
// Controller E5.

static void load_kind(WORK_Other *ewk, s16 kind) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    const u16 *row = after_image_data[kind];
    AI_FLAGS(w) = (s16)row[C_FLAGS];
    AI_COLOUR(w) = (s16)row[C_COLOUR];
    AI_INTERVAL(w) = (s16)row[C_INTERVAL];
    AI_COUNT(w) = (s16)row[C_COUNT];
    AI_DURATION(w) = (s16)row[C_DURATION];
    AI_END(w) = (s16)row[C_END];
    // Stored one lower, so a running kind of priority 5 yields to requests of 4 or more and
    // refuses 3.
    AI_PRIORITY(w) = (s16)(row[C_PRIORITY] - 1);
    AI_METAMOR(w) = (s16)row[C_METAMOR];
    w->my_bright_type = (s16)row[C_BRIGHT];
    AI_KIND(w) = kind;
    AI_START_R1(w) = f->wu.routine_no[1];
    AI_START_R2(w) = f->wu.routine_no[2];
    AI_OWN_KOW(w) = f->wu.kind_of_waza;
    AI_OPP_KOW(w) = opponent_of(f)->wu.kind_of_waza;
    w->disp_flag = (AI_FLAGS(w) & F_STEADY) ? 1 : 2;
}

static void controller_end(WORK_Other *ewk) {
    fighter_of(ewk)->image_setup_flag = 0;
    ewk->wu.routine_no[0] = ST_END;
}

// Kind `k` as it runs: kind 11 has a blocking form.
static s16 running_kind(PLW *f, s16 k) { return (k == 11 && f->kind_of_blocking == 2) ? 33 : k; }

static void controller_start(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    if (f->image_setup_flag == 0) return;
    s16 kind = running_kind(f, f->image_data_index);
    if (kind < 0 || kind >= KINDS) {
        // An unknown kind cancels the request, or it would be tried again on every pass.
        f->image_setup_flag = 0;
        return;
    }
    load_kind(ewk, kind);
    s16 row = AI_COLOUR(w) < COLOUR_ROWS ? AI_COLOUR(w) : 0;
    push_color_trans_req((s16)after_image_color[row][side_of(ewk)], (s16)(side_of(ewk) * 8 + 4));
    // Marks the request taken; a 2 seen from now on is a new one.
    f->image_setup_flag = 1;
    w->routine_no[1] = (AI_FLAGS(w) & F_BURST) ? MODE_BURST : MODE_TRAIL;
    w->routine_no[2] = 0;
    w->routine_no[0] = ST_RUN;
}

static s32 counting_frame(PLW *f) { return !EXE_flag && !Game_pause && f->wu.hit_stop <= 0; }

static s32 kind_ends(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    PLW *o = opponent_of(f);
    // Each set bit is one way to end and any of them suffices: 0x41 ends on the duration or on a
    // change of the fighter's own move. With no bits set this never ends the kind.
    u16 end = (u16)AI_END(w);
    if ((end & 0x01) && counting_frame(f) && --AI_DURATION(w) <= 0) return 1;
    if (end & 0x02) {
        // Kind 11 survives the change into routine 4 while routine_no[3] is 0; its blocking form
        // runs as 33 and gets no such grace.
        s32 kept = AI_KIND(w) == 11 && f->wu.routine_no[1] == 4 && f->wu.routine_no[3] == 0;
        if (!kept && (f->wu.routine_no[1] != AI_START_R1(w) || f->wu.routine_no[2] != AI_START_R2(w))) return 1;
    }
    if ((end & 0x04) && f->sa != nullptr && f->sa->ok != -1) return 1;
    if ((end & 0x08) && o->wu.routine_no[1] != 2 && o->wu.routine_no[1] != 4) return 1;
    if ((end & 0x10) && f->wu.routine_no[1] != 2 && f->wu.routine_no[1] != 4) return 1;
    if ((end & 0x20) && o->wu.kind_of_waza != AI_OPP_KOW(w)) return 1;
    if ((end & 0x40) && f->wu.kind_of_waza != AI_OWN_KOW(w)) return 1;
    if ((end & 0x80) && pcon_dp_flag) return 1;
    return 0;
}

static void make_burst(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    // Count 4 at interval 3 gives entries 3, 6, 9, 12, or 0, 3, 6, 9 when following.
    s32 first = (AI_FLAGS(w) & F_FOLLOW) ? 0 : 1;
    for (s32 i = first; i < first + AI_COUNT(w); i++) {
        // An empty pool ends the burst short; the images already made stay.
        if (effect_E8_init(w, f, (s16)(i * AI_INTERVAL(w))) != 0) return;
    }
}

static void controller_run(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    PLW *f = fighter_of(ewk);
    if (f->image_setup_flag == 2) {
        s16 k = running_kind(f, f->image_data_index);
        // An accepted request keeps its flag at 2, so controller_start loads it on the next pass.
        // A refused one also stays at 2 and is compared again each pass.
        if (k >= 0 && k < KINDS && (s16)after_image_data[k][C_PRIORITY] >= AI_PRIORITY(w)) {
            w->routine_no[0] = ST_IDLE;
            return;
        }
    }
    if (f->image_setup_flag == 0 || kind_ends(ewk)) {
        // Clearing the flag also drops a refused request, which would otherwise start now.
        f->image_setup_flag = 0;
        w->routine_no[0] = ST_IDLE;
        return;
    }
    if (w->routine_no[1] == MODE_BURST) {
        if (w->routine_no[2] == 0) make_burst(ewk);
        w->routine_no[2] = 1;
        return;
    }
    if (w->routine_no[2] == 0) {
        // The first image comes at once, then one per interval of unpaused passes: at interval 3,
        // on passes 1, 4 and 7.
        effect_E7_init(w, f);
        AI_SPAWN(w) = AI_INTERVAL(w);
        w->routine_no[2] = 1;
        return;
    }
    if (EXE_flag || Game_pause) return;
    if (--AI_SPAWN(w) <= 0) {
        effect_E7_init(w, f);
        AI_SPAWN(w) = AI_INTERVAL(w);
    }
}

void effect_E5_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case ST_IDLE:
        if (w->dead_f) {
            controller_end(ewk);
            return;
        }
        controller_start(ewk);
        return;
    case ST_RUN:
        if (w->dead_f) {
            controller_end(ewk);
            return;
        }
        controller_run(ewk);
        return;
    default: push_effect_work(w); return;
    }
}
