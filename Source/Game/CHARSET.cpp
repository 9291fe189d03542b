// Animation-command interpreter: frame records, opcodes and branch words over
// a work's character data. Sets loaded from files are checked when they load;
// what no load check can see (register targets, counts and divisors taken
// from registers, animation numbers the states pass) is checked here and
// stops the program with one line instead of reading or calling outside the
// set.
#include "CHARSET.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "CHARID.h"
#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "PLCNT2.h"
#include "PLS01.h"
#include "PLS02.h"
#include "PLS03.h"
#include "PulPul.h"
#include "bg.h"
#include "host/ks_port.h"
#include "host/ks_sections.h"
#include "se.h"
#include "sel_pl.h"

// Opcodes run in the current top-level decode and the nesting of decodes.
static s32 chd_decode_ops;
static s32 chd_decode_depth;

// CharInitData field of each animation table number 0..9.
static const s8 koc_field[10] = {0, 1, 3, 4, 5, 6, 2, 7, 8, 9};
enum {
    F_STXY = 10, F_MVXY, F_SERND, F_OVCT, F_OVIX, F_RICT, F_HIIT, F_BODA, F_HANA, F_CATA,
    F_CAUA, F_ATTA, F_HOSA, F_ATIT
};

static PLW *as_plw(WORK *wk) { return (PLW *)wk; }
static WORK_Other *as_other(WORK *wk) { return (WORK_Other *)wk; }
static s32 is_fighter(const WORK *wk) { return wk->work_id == 1; }

void char_data_fault(WORK *wk, const char *fault) {
    s32 t = wk->cgd_type > 0 ? wk->cgd_type : 1;
    ks_fatal("animation data of set %d, table %d, animation %d, entry %d: %s", wk->charset_id, wk->now_koc,
             wk->char_index, wk->cg_ix / t + 1, fault);
}

// The recorded extent of a set table, when `base` is that table.
static const CharSetExtent *extent_of(const WORK *wk, s32 field, const void *base) {
    if (wk->charset_id >= CHARSET_COUNT) return nullptr;
    const CharSetExtent *x = &char_set_extent[wk->charset_id];
    if (x->begin[field] == nullptr || x->begin[field] != (const u8 *)base) return nullptr;
    return x;
}

// Element `ix` (of `size` bytes) of a set table: inside the table's recorded
// extent, or unbounded for a table the work did not take from a loaded file.
static const void *set_elem(WORK *wk, s32 field, const void *base, s64 ix, u32 size, const char *what) {
    if (base == nullptr || ix < 0) char_data_fault(wk, what);
    const CharSetExtent *x = extent_of(wk, field, base);
    if (x != nullptr && (u64)(ix + 1) * size > x->size[field]) char_data_fault(wk, what);
    return (const u8 *)base + ix * size;
}

static s32 table_field(s16 koc) { return koc < 10 ? koc_field[koc] : -1; }

// Current stream's extent: bytes from set_char_ad to the end of its table,
// -1 for a table without a recorded extent. Found once when a stream is
// entered; the decodes check against the work's `stream_words`.
static s64 stream_room(const WORK *wk) {
    if ((u16)wk->now_koc >= 10) return -1;  // tables 10, 11 and negative numbers have no extent
    s32 f = koc_field[wk->now_koc];
    const CharSetExtent *x = extent_of(wk, f, wk->char_table[wk->now_koc]);
    if (x == nullptr) return -1;
    return (s64)x->size[f] - ((const u8 *)wk->set_char_ad - x->begin[f]);
}

enum { UNBOUNDED_STREAM = 0x7FFFFFFF };

// Makes `s` (inside table `now_koc`) the current stream.
static void set_stream(WORK *wk, u32 *s) {
    wk->set_char_ad = s;
    s64 room = stream_room(wk);
    wk->stream_words = room < 0 ? (s32)UNBOUNDED_STREAM : (s32)(room / 4);
}

const void *char_set_record(const WORK *wk, s32 field, const void *base, s64 ix, u32 size) {
    if (base == nullptr || ix < 0) return nullptr;
    const CharSetExtent *x = extent_of(wk, field, base);
    if (x != nullptr && (u64)(ix + 1) * size > x->size[field]) return nullptr;
    return (const u8 *)base + ix * size;
}

s64 char_stream_words(const WORK *wk) { return wk->stream_words == UNBOUNDED_STREAM ? -1 : wk->stream_words; }

[[gnu::cold]] [[gnu::noinline]] [[noreturn]] static void entry_fault(WORK *wk, s32 p) {
    char_data_fault(wk, p < 0 ? "entry before the stream" : "entry past its table");
}

// Entry at word position `p` of the current stream, whole inside its table.
// Inlined: every decode of every animated work passes here.
[[gnu::always_inline]] static inline const u32 *entry_at(WORK *wk, s32 p) {
    if (__builtin_expect(p < 0 || p + wk->cgd_type > wk->stream_words, 0)) entry_fault(wk, p);
    return wk->set_char_ad + p;
}

// A start that cannot be made names the animation it asked for.
[[noreturn]] static void start_fault(WORK *wk, s16 koc, s16 index, const char *fault) {
    wk->now_koc = koc;
    wk->char_index = index;
    char_data_fault(wk, fault);
}

// Stream of animation `index` of table `koc`, after its two header words.
static u32 *stream_of(WORK *wk, s16 koc, s16 index) {
    if (koc < 0 || koc > 11) start_fault(wk, koc, index, "table number outside 0-11");
    u32 *table = wk->char_table[koc];
    if (table == nullptr) start_fault(wk, koc, index, "start through an empty table");
    if (index < 0) start_fault(wk, koc, index, "negative animation number");
    s32 f = table_field(koc);
    const CharSetExtent *x = f >= 0 ? extent_of(wk, f, table) : nullptr;
    u32 off;
    if (x != nullptr) {
        if ((u32)index >= x->count[f]) start_fault(wk, koc, index, "animation outside its table");
        off = table[index] & ~3u;
        if (off < 8 || (u64)off + 8 > x->size[f]) start_fault(wk, koc, index, "animation outside its table");
    } else {
        off = table[index] & ~3u;
    }
    return (u32 *)((u8 *)table + off);
}

static void read_header(WORK *wk) {
    memcpy(&wk->cgd_type, wk->set_char_ad - 2, 8);
    if (wk->cgd_type != 2 && wk->cgd_type != 4 && wk->cgd_type != 6)
        char_data_fault(wk, "entry length other than 2, 4 or 6 words");
}

static void clear_frame_fields(WORK *wk) { memset(&wk->cg_type, 0, 24); }

static void set_at_koa(WORK *wk) {
    if ((wk->work_id & 15) == 0) return;
    if (wk->kind_of_waza > 64) char_data_fault(wk, "kind of move above 64");
    wk->at_koa = acatkoa_table[wk->kind_of_waza];
}

static void set_target(UNK11 *r, s16 koc, s16 ix, s16 pat) {
    r->koc = koc;
    r->ix = ix;
    r->pat = pat;
}

static void save_return(WORK *wk, UNK11 *r) {
    set_target(r, wk->now_koc, wk->char_index, (s16)(wk->cg_ix / wk->cgd_type + 2));
}

// ---------------------------------------------------------------------------
// Decode loop and frame loading.

enum { STOP_OPCODE = 0, STOP_FRAME = 1 };

// How a frame's loading counts the opcodes of decodes that the code it calls
// starts (an effect made by the frame, a sound, the gauge): inside a decode
// that ran opcodes the count is already open and outside a decode nothing is
// counted (as is); a decode that ran none opens it only when such a call comes.
enum { LOAD_AS_IS = 0, LOAD_OPENS_COUNT = 1 };

template <s32 HOW> [[gnu::always_inline]] static inline s32 load_frame(WORK *wk, const u32 *e);
// Loads frame record `e`: an effect's plain record met before as a copy of
// its unpacked fields (see below), any other in full.
template <s32 HOW> [[gnu::always_inline]] static inline s32 load_record(WORK *wk, const u32 *e);

// Runs the opcodes from entry `e` (at `cg_ix`) up to the next frame record
// and answers it, or nullptr with the opcode's answer in `*r` when an opcode
// ended the run. Out of line: most decodes meet a frame record at once.
[[gnu::noinline]] static const u32 *run_opcodes(WORK *wk, const u32 *e, s32 *r) {
    for (;;) {
        u16 code = (u16)e[0];
        if (code > 255) return e;
        if (++chd_decode_ops > CHARSET_DECODE_LIMIT) char_data_fault(wk, "more than 4096 opcodes in one decode");
        UNK11 cmd;
        memcpy(&cmd, e, 8);
        *r = decode_chcmd[char_data_index(wk, code, 125, "opcode above 124")](wk, &cmd);
        if (*r == 0) return nullptr;
        wk->cg_ix = (s16)(wk->cg_ix + wk->cgd_type);
        e = entry_at(wk, wk->cg_ix);
    }
}

// A decode counts the opcodes it and the decodes nested in it run; the count
// starts with the outermost one.
static void open_count(void) {
    if (chd_decode_depth++ == 0) chd_decode_ops = 0;
}

// Runs entries from word position `p`; with `load` 0 a frame record ends the
// loop without being loaded. `*how` tells what ended it.
static s32 decode_run(WORK *wk, s32 p, s32 load, s32 *how) {
    open_count();
    s32 r = 0;
    wk->cg_ix = (s16)p;
    const u32 *e = entry_at(wk, wk->cg_ix);
    if ((u16)e[0] <= 255) e = run_opcodes(wk, e, &r);
    if (e == nullptr) {
        *how = STOP_OPCODE;
    } else {
        *how = STOP_FRAME;
        r = load ? load_frame<LOAD_AS_IS>(wk, e) : 1;
    }
    chd_decode_depth -= 1;
    return r;
}

// A decode whose first entry is an opcode.
[[gnu::noinline]] static s32 decode_opcodes(WORK *wk, const u32 *e) {
    open_count();
    s32 r = 0;
    e = run_opcodes(wk, e, &r);
    if (e != nullptr) r = load_record<LOAD_AS_IS>(wk, e);
    chd_decode_depth -= 1;
    return r;
}

// One copy of the loading decode, which the steps of every animated work
// call. Most meet a frame record at once and count nothing; an effect's
// plain record met before loads as a copy of its unpacked fields.
[[gnu::noinline]] static s32 decode_from(WORK *wk, s32 p) {
    wk->cg_ix = (s16)p;
    const u32 *e = entry_at(wk, wk->cg_ix);
    if ((u16)e[0] <= 255) return decode_opcodes(wk, e);
    return load_record<LOAD_OPENS_COUNT>(wk, e);
}

static s32 continuation(const WORK *wk) {
    if (wk->cg_next_ix != 0) return wk->cgd_type * (wk->cg_next_ix - 1);
    return wk->cg_ix + wk->cgd_type;
}

static void play_frame_sound(WORK *wk, u16 se) {
    if (se == 0) return;
    if (se >= 1024) char_data_fault(wk, "sound code of 1024 or more");
    u16 code = se;
    if (se > 351) {
        s32 raised = 0;
        if (is_fighter(wk)) {
            raised = as_plw(wk)->metamorphose != 0;
        } else {
            WORK_Other *o = as_other(wk);
            raised = o->master_work_id == 1 && (o->master_id == 0 || o->master_id == 1) &&
                     plw[o->master_id].metamorphose != 0;
        }
        if (raised) code = (u16)(se + 0x600);
    }
    sound_effect_request[se](wk, code);
}

// A code of the random sound lists: bit 11 selects list `code & 0x7FF`.
static u16 random_sound(WORK *wk, u16 code) {
    if (wk->se_random_table == nullptr) char_data_fault(wk, "random sound without a table");
    const CharSetExtent *x = extent_of(wk, F_SERND, wk->se_random_table);
    if (x != nullptr && (code & 0x7FFu) >= x->count[F_SERND]) char_data_fault(wk, "random sound list outside its table");
    u32 off = wk->se_random_table[code & 0x7FF] & ~3u;
    s32 r = random_16();
    if (x != nullptr && (u64)(x->begin[F_SERND] - x->data) + off + 32 > x->data_size)
        char_data_fault(wk, "random sound list past the data");
    u16 v;
    memcpy(&v, (const u8 *)wk->se_random_table + off + 2 * r, 2);
    return v;
}

static void step_move(WORK *wk, s32 ix, s8 rl) {
    if (ix < 0) char_data_fault(wk, "step outside its table");
    (void)set_elem(wk, F_STXY, wk->step_xy_table, (s64)ix + 1, 2, "step outside its table");
    s16 dx, dy;
    memcpy(&dx, wk->step_xy_table + ix, 2);
    memcpy(&dy, wk->step_xy_table + ix + 1, 2);
    if (rl) wk->xyz[0].cal += dx * 256;
    else wk->xyz[0].cal -= dx * 256;
    wk->xyz[1].cal += dy * 256;
}

static void load_box_set(WORK *wk) {
    wk->cg_ja = *(const UNK_0 *)set_elem(wk, F_HIIT, wk->hit_ix_table, wk->cg_hit_ix, 16, "box set outside its table");
    set_jugde_area(wk);
}

void char_load_box_set(WORK *wk) { load_box_set(wk); }

const s16 *char_push_box(WORK *wk, s32 ix) {
    return ((const UNK_6 *)set_elem(wk, F_HOSA, wk->hosei_adrs, ix, 8, "push box outside its table"))->hos_box;
}

void char_load_part(WORK *wk) {
    wk->cg_olc = *(const UNK_9 *)set_elem(wk, F_OVIX, wk->olc_ix_table, wk->cg_olc_ix, 8, "part index outside its table");
}

// Box `ix` (of `size` bytes) of table `field` at `base`, inside the table's
// extent `x` (the work's set's) when `base` is that table.
[[gnu::always_inline]] static inline void box_in(WORK *wk, const CharSetExtent *x, s32 field, const void *base, u32 ix,
                                                 u32 size) {
    if (x->begin[field] != nullptr && x->begin[field] == (const u8 *)base && (u64)(ix + 1) * size > x->size[field])
        char_data_fault(wk, "box outside its table");
}

void set_jugde_area(WORK *wk) {
    const UNK_0 *j = &wk->cg_ja;
    if (wk->charset_id < CHARSET_COUNT) {
        const CharSetExtent *x = &char_set_extent[wk->charset_id];
        box_in(wk, x, F_BODA, wk->body_adrs, j->boix, 32);
        box_in(wk, x, F_HANA, wk->hand_adrs, (u32)j->bhix + j->haix, 32);
        box_in(wk, x, F_CATA, wk->catch_adrs, j->caix, 8);
        box_in(wk, x, F_CAUA, wk->caught_adrs, j->cuix, 8);
        box_in(wk, x, F_ATTA, wk->attack_adrs, j->atix, 32);
        box_in(wk, x, F_HOSA, wk->hosei_adrs, j->hoix, 8);
    }
    wk->h_bod = wk->body_adrs + j->boix;
    wk->h_han = wk->hand_adrs + j->bhix + j->haix;
    wk->h_cat = wk->catch_adrs + j->caix;
    wk->h_cau = wk->caught_adrs + j->cuix;
    wk->h_att = wk->attack_adrs + j->atix;
    wk->h_hos = wk->hosei_adrs + j->hoix;
}

// The throw placement (fighters) and the sprite-part entry of the frame;
// `parts_always` also takes the part entry for works that are not fighters.
static void load_catch_and_parts(WORK *wk, s32 parts_always) {
    if (is_fighter(wk)) {
        PLW *pl = as_plw(wk);
        if (wk->cg_rival != 0) {
            s32 ix = pl->tsukami_num + wk->cg_rival - 20;
            wk->curr_rca = (CatchTable *)set_elem(wk, F_RICT, wk->rival_catch_tbl, ix, 8, "throw placement outside its table");
        } else {
            wk->curr_rca = nullptr;
        }
    }
    if (is_fighter(wk) || (parts_always && wk->olc_ix_table != nullptr))
        wk->cg_olc = *(const UNK_9 *)set_elem(wk, F_OVIX, wk->olc_ix_table, wk->cg_olc_ix, 8, "part index outside its table");
}

// Attack data of `cg_att_ix` copied into `att` and unpacked.
static void load_attack(WORK *wk) {
    wk->att = *(const UNK_7 *)set_elem(wk, F_ATIT, wk->att_ix_table, wk->cg_att_ix, 16, "attack outside its table");
    UNK_7 *a = &wk->att;
    wk->zu_flag = a->level & 0x80;
    wk->jump_att_flag = a->level & 0x40;
    wk->at_attribute = (a->level >> 4) & 3;
    wk->no_death_attack = (s8)(a->level & 0x08);
    a->level &= 7;
    wk->kezuri_pow = (s16)kezuri_pow_table[a->guard >> 6];
    a->guard &= 0x3F;
    wk->att_zuru = (a->dir >> 4) & 7;
    a->dir &= 0x0F;
    wk->add_arts_point = a->piyo >> 4;
    a->piyo &= 0x0F;
    wk->vs_id = a->ng_type >> 4;
    a->ng_type &= 0x0F;
}

void set_new_attnum(WORK *wk) {
    wk->renew_attack = wk->cg_att_ix;
    s32 fresh = wk->cg_att_ix < 0;
    if (fresh) {
        wk->cg_att_ix = (s16)-wk->cg_att_ix;
        wk->att_hit_ok = 1;
        wk->meoshi_hit_flag = 0;
        if (is_fighter(wk)) {
            as_plw(wk)->total_att_hit_ok += 1;
            as_plw(wk)->caution_flag = 1;
        }
        grade_add_att_renew(wk);
    }
    load_attack(wk);
    wk->dir_atthit = cal_attdir(wk);
    if (fresh) add_sp_arts_gauge_init(as_plw(wk));
    if (is_fighter(wk) && (as_plw(wk)->spmv_ng_flag & 0x4000) == 0 && wk->kezuri_pow == 0) wk->kezuri_pow = 24;
}

void setup_metamor_kezuri(WORK *wk) {
    if (wk->kezuri_pow == 0) wk->kezuri_pow = 24;
}

static void call_effect(WORK *wk, s32 ix, u8 data) {
    effinitjptbl[char_data_index(wk, ix, 59, "effect entry above 58")](wk, data);
}

// Splits word 2 of the entry (copied raw into cg_hit_ix and cg_att_ix).
static void split_word2(WORK *wk) {
    u32 w2 = (u32)wk->cg_hit_ix | ((u32)(u16)wk->cg_att_ix << 16);
    wk->cg_meoshi = (u16)(w2 & 0x1FFF);
    wk->cg_hit_ix = (u16)((w2 >> 13) & 0x1FF);
    wk->cg_att_ix = (s16)((s16)(w2 >> 16) >> 6);
}

static void split_word0_1(WORK *wk) {
    wk->cg_jphos = jphos_table[wk->cg_olc_ix & 15];
    wk->cg_olc_ix >>= 4;
    wk->cg_flip = wk->cg_se & 3;
    wk->cg_prio = (wk->cg_se >> 2) & 3;
    wk->cg_se >>= 4;
}

static void mark_reentry(WORK *wk) {
    if (wk->cg_type >= 0x80 && wk->cg_type <= 0xFE) {
        wk->cg_wca_ix = wk->cg_type & 0x7F;
        wk->cg_type = 0;
    }
}

static void adjust_cancel(PLW *pl) {
    WORK *wk = &pl->wu;
    const u32 F = pl->spmv_ng_flag;
    const u8 K = wk->kow;
    u8 C = wk->cg_cancel;
    u16 M = wk->cg_meoshi;
    s32 step = 3;
    if ((F & 1) && (C & 0x08) && K <= 7) {
        if (K & 6) {
            C &= (u8)~0x08;
            M = 0;
            step = (F & 0x08) ? 3 : 4;
        } else {
            if (M & 0x110) {
                M &= 0xF99F;
            } else {
                C &= (u8)~0x08;
                M = 0;
            }
            step = 4;
        }
    } else if (K & 0x60) {
        if (F & 0x08) C &= (u8)~0x40;
        else if (C & 0x40) wk->meoshi_hit_flag = 1;
        step = 0;
    }
    if (step == 3) {
        if (F & 0x02) step = K > 7 ? 0 : 4;
        else if (K <= 7) step = 4;
        else {
            if (C & 0x40) C |= 0x60;
            step = 0;
        }
    }
    if (step == 4 && wk->routine_no[1] == 4 && wk->routine_no[2] >= 0 && wk->routine_no[2] <= 15) {
        s32 r = plpat_rno_filter[wk->routine_no[2]];
        if (r == 9) r = wk->routine_no[3] == 1 ? 1 : 0;
        if (r == 2 && !(F & 0x200000) && hikusugi_check(pl) == 0) {
            C |= 0x08;
            M = pl->player_number == 7 ? chain_hidou_nm_air_table[K & 7] : chain_normal_air_table[K & 7];
        } else if (r == 1) {
            if (!(F & 0x1000000)) C |= 0x01;
            if (!(F & 0x2000000)) C |= 0x02;
            if (!(F & 0x100000)) {
                C |= 0x08;
                M = pl->player_number == 4 ? chain_hidou_nm_ground_table[K & 7] : chain_normal_ground_table[K & 7];
            }
        }
    }
    wk->cg_cancel = C;
    wk->cg_meoshi = M;
}

// The entry's words go into the frame fields; the header check allows only
// 2, 4 or 6, and a fixed-size copy each keeps the copy out of a library call.
[[gnu::always_inline]] static inline void copy_entry(WORK *wk, const u32 *e, s32 t) {
    switch (t) {
    case 2: memcpy(&wk->cg_type, e, 8); break;
    case 4: memcpy(&wk->cg_type, e, 16); break;
    case 6: memcpy(&wk->cg_type, e, 24); break;
    default:
        if (t > 0) memcpy(&wk->cg_type, e, (size_t)t * 4);
        break;
    }
}

s32 check_cgd_patdat(WORK *wk) {
    const s32 t = wk->cgd_type;
    return load_frame<LOAD_AS_IS>(wk, t > 0 ? entry_at(wk, wk->cg_ix) : nullptr);
}

// Around a call out of the interpreter while a frame loads: a decode that
// opens its count late opens it on the first such call (a decode that ran no
// opcode has counted none) and stays open around each.
template <s32 HOW> struct LoadCount {
    s32 opened = 0;
    [[gnu::always_inline]] void enter(void) {
        if (HOW != LOAD_OPENS_COUNT) return;
        if (!opened && chd_decode_depth == 0) chd_decode_ops = 0;
        opened = 1;
        chd_decode_depth += 1;
    }
    [[gnu::always_inline]] void leave(void) {
        if (HOW == LOAD_OPENS_COUNT) chd_decode_depth -= 1;
    }
};

// Loads the frame record `e` (the entry at `cg_ix`, already checked whole
// inside its table by the caller). Inlined into the decodes, its main callers.
template <s32 HOW> [[gnu::always_inline]] static inline s32 load_frame(WORK *wk, const u32 *e) {
    LoadCount<HOW> count;
    const s32 t = wk->cgd_type;
    if (t > 0) copy_entry(wk, e, t);
    if (t == 6) {
        if (wk->cg_add_xy != 0) step_move(wk, wk->cg_add_xy, wk->rl_flag);
        if (wk->cg_status & 0x80) wk->pat_status = wk->cg_status & 0x7F;
    }
    if (t == 4 || t == 6) {
        split_word2(wk);
        if (wk->cg_att_ix != 0) {
            count.enter();
            set_new_attnum(wk);
            count.leave();
        }
        if (wk->cg_effect != 0) {
            count.enter();
            call_effect(wk, wk->cg_effect, wk->cg_eftype);
            count.leave();
        }
    }
    split_word0_1(wk);
    if (wk->cg_se & 0x800) wk->cg_se = random_sound(wk, wk->cg_se);
    if (wk->cg_se != 0) {  // most frames play none
        count.enter();
        play_frame_sound(wk, wk->cg_se);
        count.leave();
    }
    if (is_fighter(wk)) load_catch_and_parts(wk, 0);  // nothing for other works here
    if (wk->work_id <= 15) load_box_set(wk);
    mark_reentry(wk);
    if (wk->work_id >= 16) return 1;
    if (is_fighter(wk)) adjust_cancel(as_plw(wk));
    return 1;
}

// ---------------------------------------------------------------------------
// Frame records already unpacked.
//
// What a frame record puts into an effect's frame fields depends on the
// record's words alone, and most effects' records ask for nothing more (no
// sound, attack, effect or re-entry mark). Such a record, once met, loads as
// a copy of its unpacked fields from a small table keyed by where it lies.
// Each slot keeps the words it was unpacked from and answers only while the
// record still holds them, so data replaced or moved is never served stale.
// Host memory, outside the game state: restores and replays neither see nor
// change it, and a cold table only means the full load.

enum { UNPACKED_SLOTS = 256 };

typedef struct alignas(64) UnpackedFrame {
    u64 words[2];  // the record as read; words[1] unused for a 2-word record
    u8 fields[16];  // cg_type .. cg_eftype (the first 8 bytes for 2 words)
    u8 split[6];    // cg_jphos, cg_meoshi, cg_prio, cg_flip (no cg_meoshi for 2 words)
    u8 length;      // 2 or 4 words; 0 for an empty slot
    u8 copy_tag;    // length + 1 when the fields above are all the record loads, else 0
} UnpackedFrame;

static_assert(offsetof(WORK, cg_eftype) == offsetof(WORK, cg_type) + 15, "frame fields in record order");
static_assert(offsetof(WORK, cg_meoshi) == offsetof(WORK, cg_jphos) + 2 &&
                  offsetof(WORK, cg_prio) == offsetof(WORK, cg_jphos) + 4 &&
                  offsetof(WORK, cg_flip) == offsetof(WORK, cg_jphos) + 5,
              "split fields side by side");

KS_PORT_BSS static UnpackedFrame s_unpacked[UNPACKED_SLOTS];
// Where a record is unpacked: only its frame fields are read back.
KS_PORT_BSS static WORK s_unpack_scratch;

static inline UnpackedFrame *unpacked_slot(const u32 *e) {
    return &s_unpacked[((uintptr_t)e >> 3) & (UNPACKED_SLOTS - 1)];
}

// The slot's words are record `e` of `t` words as it stands now (only the
// record's own words are read); the caller has compared the length.
static inline s32 same_words(const UnpackedFrame *u, const u32 *e, s32 t) {
    u64 w0;
    memcpy(&w0, e, 8);
    if (u->words[0] != w0) return 0;
    if (t == 2) return 1;
    u64 w1;
    memcpy(&w1, e + 2, 8);
    return u->words[1] == w1;
}

// Unpacks record `e` of `t` words the way load_frame does, into the slot.
[[gnu::noinline]] static void unpack_into(UnpackedFrame *u, const u32 *e, s32 t) {
    WORK *s = &s_unpack_scratch;
    copy_entry(s, e, t);
    if (t == 4) split_word2(s);
    split_word0_1(s);
    u->words[1] = 0;
    memcpy(u->words, e, (size_t)t * 4);
    memcpy(u->fields, &s->cg_type, sizeof u->fields);
    memcpy(u->split, &s->cg_jphos, sizeof u->split);
    u->length = (u8)t;
    s32 plain = s->cg_se == 0 && (t == 2 || (s->cg_att_ix == 0 && s->cg_effect == 0)) &&
                !(s->cg_type >= 0x80 && s->cg_type <= 0xFE);
    u->copy_tag = plain ? (u8)(t + 1) : 0;
}

// Copies the slot's fields into the work when it holds record `e` as a plain
// record of the work's length.
[[gnu::always_inline]] static inline s32 copy_unpacked(WORK *wk, const UnpackedFrame *u, const u32 *e) {
    const s32 t = wk->cgd_type;
    // The tag is 3 or 5 only for a plain record of 2 or 4 words.
    if (u->copy_tag != t + 1 || !same_words(u, e, t)) return 0;
    if (t == 2) {
        memcpy(&wk->cg_type, u->fields, 8);
        memcpy(&wk->cg_jphos, u->split, 2);
        memcpy(&wk->cg_prio, u->split + 4, 2);
    } else {
        memcpy(&wk->cg_type, u->fields, 16);
        memcpy(&wk->cg_jphos, u->split, 6);
    }
    return 1;
}

// The full load, out of line so that the copy path saves no registers.
template <s32 HOW> [[gnu::noinline]] static s32 load_frame_out(WORK *wk, const u32 *e) { return load_frame<HOW>(wk, e); }

// The full load of an effect's record that did not load as a copy; a record
// of 2 or 4 words (6 also move and set posture) is unpacked into its slot
// first, for the next time.
template <s32 HOW> [[gnu::noinline]] static s32 load_frame_noting(WORK *wk, const u32 *e, UnpackedFrame *u) {
    const s32 t = wk->cgd_type;
    if ((t == 2 || t == 4) && (u->length != t || !same_words(u, e, t))) unpack_into(u, e, t);
    return load_frame<HOW>(wk, e);
}

// Fighters and works with box sets (work ids below 16) always load in full.
template <s32 HOW> [[gnu::always_inline]] static inline s32 load_record(WORK *wk, const u32 *e) {
    if (wk->work_id < 16) return load_frame_out<HOW>(wk, e);
    UnpackedFrame *u = unpacked_slot(e);
    if (copy_unpacked(wk, u, e)) return 1;
    return load_frame_noting<HOW>(wk, e, u);
}

void check_cgd_patdat2(WORK *wk) {
    const s32 t = wk->cgd_type;
    u8 ctr = wk->cg_ctr;
    memcpy(&wk->cg_type, entry_at(wk, wk->cg_ix), (size_t)t * 4);
    wk->cg_ctr = ctr;
    if (t == 6 && (wk->cg_status & 0x80)) wk->pat_status = wk->cg_status & 0x7F;
    if (t == 4 || t == 6) {
        split_word2(wk);
        if (wk->cg_att_ix != 0) set_new_attnum(wk);
    }
    split_word0_1(wk);
    if (wk->cg_se & 0x800) wk->cg_se = random_sound(wk, wk->cg_se);
    load_catch_and_parts(wk, 1);
    load_box_set(wk);
    mark_reentry(wk);
}

// ---------------------------------------------------------------------------
// Starts, restarts and jumps.

static void enter_stream(WORK *wk, s16 koc, s16 index) {
    u32 *s = stream_of(wk, koc, index);
    wk->char_index = index;
    wk->now_koc = koc;
    set_stream(wk, s);
    read_header(wk);
}

s32 set_char_move_init(WORK *wk, s16 koc, s16 index) {
    enter_stream(wk, koc, index);
    clear_frame_fields(wk);
    wk->old_cgnum = 0;
    wk->cg_wca_ix = 0;
    wk->cmwk[8] = 0;
    wk->cmwk[15] = 0;
    wk->cg_ix = (s16)-wk->cgd_type;
    set_target(&wk->cmoa, koc, index, 1);
    wk->kow = wk->kind_of_waza;
    set_at_koa(wk);
    if (is_fighter(wk)) {
        as_plw(wk)->tc_1st_flag = 0;
        as_plw(wk)->ja_nmj_rno = 0;
        if (koc == 4 || koc == 5) grade_add_onaji_waza(wk->id);
    }
    wk->K5_init_flag = 1;
    wk->K5_exec_ok = 1;
    return decode_from(wk, 0);
}

s32 set_char_move_init2(WORK *wk, s16 koc, s16 index, s16 ip, s16 scf) {
    if (index & 0x8000) index = 0;
    u8 pat_status = wk->pat_status, kind = wk->kind_of_waza;
    enter_stream(wk, koc, index);
    clear_frame_fields(wk);
    wk->old_cgnum = 0;
    wk->cg_wca_ix = 0;
    if (wk->cmoa.pat == 0) set_target(&wk->cmoa, koc, index, 1);
    if (scf) {
        wk->pat_status = pat_status;
        wk->kind_of_waza = kind;
    } else {
        wk->kow = wk->kind_of_waza;
    }
    set_at_koa(wk);
    wk->K5_init_flag = 1;
    wk->K5_exec_ok = 1;
    return decode_from(wk, (ip < 1 ? 0 : ip - 1) * wk->cgd_type);
}

static s32 jump_to(WORK *wk, const UNK11 *r, s16 scf) { return set_char_move_init2(wk, r->koc, r->ix, r->pat, scf); }

s32 char_move(WORK *wk) {
    wk->K5_exec_ok = 1;
    if (--wk->cg_ctr != 0) return 1;
    return decode_from(wk, continuation(wk));
}

s32 char_move_z(WORK *wk) {
    wk->cg_ctr = 0;
    wk->K5_init_flag = 1;
    wk->K5_exec_ok = 1;
    return decode_from(wk, continuation(wk));
}

s32 char_move_index(WORK *wk, s16 ix) {
    wk->K5_init_flag = 1;
    wk->K5_exec_ok = 1;
    wk->cg_next_ix = 0;
    wk->cg_ctr = 0;
    return decode_from(wk, (ix - 1) * wk->cgd_type);
}

s32 char_move_wca(WORK *wk) { return char_move_index(wk, wk->cg_wca_ix); }

void char_move_wca_init(WORK *wk) {
    wk->cg_next_ix = 0;
    wk->cg_ix = (s16)((wk->cg_wca_ix - 2) * wk->cgd_type);
    wk->cg_ctr = 1;
    wk->K5_init_flag = 1;
}

s32 check_cm_extended_code(WORK *wk) { return decode_from(wk, continuation(wk)); }

void exset_char_move_init(WORK *wk, s16 koc, s16 index) {
    u32 *s = stream_of(wk, koc, index);
    wk->char_index = index;
    wk->now_koc = koc;
    set_stream(wk, s);
    set_target(&wk->cmoa, koc, index, 1);
    wk->K5_init_flag = 1;
    check_cgd_patdat2(wk);
}

static s32 jump_saving_return(WORK *wk, const UNK11 *r) {
    save_return(wk, &wk->cmbk);
    wk->K5_init_flag = 1;
    return jump_to(wk, r, 0);
}

s32 char_move_cmja(WORK *wk) { return jump_saving_return(wk, &wk->cmja); }
s32 char_move_cmj4(WORK *wk) { return jump_saving_return(wk, &wk->cmj4); }
s32 char_move_cmms(WORK *wk) { return jump_saving_return(wk, &wk->cmms); }

s32 char_move_cmhs(PLW *wk) {
    if (!wk->hsjp_ok) return 0;
    wk->hsjp_ok = 0;
    return jump_saving_return(&wk->wu, &wk->wu.cmhs);
}

// Frame words a shorter entry length no longer covers are zeroed.
static void zero_uncovered(WORK *wk, s32 old_t) {
    if (wk->cgd_type < old_t) memset((u32 *)&wk->cg_type + wk->cgd_type, 0, (size_t)(old_t - wk->cgd_type) * 4);
}

void char_move_cmms2(WORK *wk) {
    s32 old_t = wk->cgd_type;
    save_return(wk, &wk->cmbk);
    wk->K5_init_flag = 1;
    enter_stream(wk, wk->cmms.koc, wk->cmms.ix);
    zero_uncovered(wk, old_t);
    wk->cg_ctr = 1;
    wk->cg_next_ix = 0;
    wk->cg_wca_ix = 0;
    wk->cg_ix = (s16)((wk->cmms.pat - 2) * wk->cgd_type);
    wk->old_cgnum = 0;
    wk->kow = wk->kind_of_waza;
}

s32 char_move_cmms3(PLW *pl) {
    WORK *wk = &pl->wu;
    s32 old_t = wk->cgd_type;
    set_target(&wk->cmb2, wk->now_koc, wk->char_index, wk->cg_ix);
    save_return(wk, &wk->cmbk);
    pl->meoshi_jump_flag = 1;
    wk->K5_init_flag = 1;
    enter_stream(wk, wk->cmms.koc, wk->cmms.ix);
    wk->kow = wk->kind_of_waza;
    s32 how;
    s32 r = decode_run(wk, (wk->cmms.pat - 1) * wk->cgd_type, 0, &how);
    if (how == STOP_OPCODE && r == 0 && pl->meoshi_jump_flag == 0) return 0;
    zero_uncovered(wk, old_t);
    wk->cg_ix = (s16)(wk->cg_ix - wk->cgd_type);
    wk->cg_ctr = 1;
    wk->cg_next_ix = 0;
    wk->cg_wca_ix = 0;
    pl->meoshi_jump_flag = 0;
    wk->old_cgnum = 0;
    return 1;
}

void setup_comm_back(WORK *wk) {
    save_return(wk, &wk->cmbk);
    wk->K5_init_flag = 1;
}

void setup_comm_abbak(WORK *wk) { save_return(wk, &wk->cmb3); }

void setup_comm_retmj(WORK *wk) { set_target(&wk->cmb2, wk->now_koc, wk->char_index, wk->cg_ix); }

void get_char_data_zanzou(WORK *wk) {
    if (wk->cg_att_ix != 0) load_attack(wk);
    load_box_set(wk);
}

void setupCharTableData(WORK *wk, s32 clr, s32 info) {
    if (info) {
        read_header(wk);
        if (clr) clear_frame_fields(wk);
        return;
    }
    memcpy(&wk->cg_type, entry_at(wk, wk->cg_ix), (size_t)wk->cgd_type * 4);
}

// ---------------------------------------------------------------------------
// Opcodes.

static s16 *reg(WORK *wk, s32 n) { return &wk->cmwk[n & 15]; }
static WORK *opponent(WORK *wk) {
    if (wk->target_adrs == nullptr) char_data_fault(wk, "opcode needs an opponent");
    return wk->target_adrs;
}
// The fighter record of a work, or none: the fields that only a fighter has
// are left alone when another work's stream runs a fighter opcode.
static PLW *fighter_only(WORK *wk) { return is_fighter(wk) ? as_plw(wk) : nullptr; }
static void forward_x(WORK *wk, s8 rl, s32 v) {
    if (rl) wk->xyz[0].cal += v * 256;
    else wk->xyz[0].cal -= v * 256;
}

// Own (0), own and opponent (2) or the opponent (other) by `koc`.
static s32 acts_on_own(s16 koc) { return koc == 0 || koc == 2; }
static s32 acts_on_opp(s16 koc) { return koc != 0; }

static s32 arith(WORK *wk, s32 field, s32 sel, s32 v) {
    switch (sel) {
    case 1: return field & v;
    case 2: return field | v;
    case 3: return field + v;
    case 4: return field - v;
    case 5: return field * v;
    case 6:
        if (v == 0) char_data_fault(wk, "division by zero");
        return field / v;
    default: return v;
    }
}

static s32 comm_dummy(WORK *, UNK11 *) { return 1; }

static s32 comm_roa(WORK *wk, UNK11 *) {
    if (wk->cmoa.pat != 0) return jump_to(wk, &wk->cmoa, 0), 0;
    set_target(&wk->cmoa, wk->now_koc, wk->char_index, 1);
    set_char_move_init2(wk, wk->now_koc, wk->char_index, 1, 0);
    return 0;
}

static s32 comm_end(WORK *wk, UNK11 *c) {
    wk->cg_ix = (s16)((c->pat - 2) * wk->cgd_type);
    return 1;
}

static s32 comm_jmp(WORK *wk, UNK11 *c) {
    save_return(wk, &wk->cmbk);
    wk->K5_init_flag = 1;
    set_char_move_init2(wk, c->koc, c->ix, c->pat, 0);
    return 0;
}

static s32 comm_jpss(WORK *wk, UNK11 *c) {
    save_return(wk, &wk->cmbk);
    wk->K5_init_flag = 1;
    set_char_move_init2(wk, c->koc, c->ix, c->pat, 1);
    return 0;
}

static s32 comm_jsr(WORK *wk, UNK11 *c) {
    save_return(wk, &wk->cmsw);
    set_char_move_init2(wk, c->koc, c->ix, c->pat, 0);
    return 0;
}

static s32 comm_ret(WORK *wk, UNK11 *) {
    jump_to(wk, &wk->cmsw, 0);
    return 0;
}

static s32 comm_sps(WORK *wk, UNK11 *c) {
    wk->pat_status = (u8)c->pat;
    return 1;
}

static s32 comm_setr(WORK *wk, UNK11 *c) {
    wk->routine_no[char_data_index(wk, c->koc, 8, "routine number index above 7")] = c->ix;
    return 1;
}

static s32 comm_addr(WORK *wk, UNK11 *c) {
    wk->routine_no[char_data_index(wk, c->koc, 8, "routine number index above 7")] += c->ix;
    return 1;
}

static void loop_head(WORK *wk, UNK11 *r, s16 pat) {
    s16 count = (pat & 0x4000) ? *reg(wk, pat) : pat;
    r->code = (u16)count;
    save_return(wk, r);
}

static s32 loop_end(WORK *wk, UNK11 *r) {
    if (r->code == 0) return 1;
    r->code -= 1;
    if (r->code == 0) return 1;
    jump_to(wk, r, 1);
    return 0;
}

static s32 comm_for(WORK *wk, UNK11 *c) { return loop_head(wk, &wk->cmlp, c->pat), 1; }
static s32 comm_nex(WORK *wk, UNK11 *) { return loop_end(wk, &wk->cmlp); }
static s32 comm_for2(WORK *wk, UNK11 *c) { return loop_head(wk, &wk->cml2, c->pat), 1; }
static s32 comm_nex2(WORK *wk, UNK11 *) { return loop_end(wk, &wk->cml2); }

// Stored jump targets by opcode pair 16/17 ... 30/31.
static UNK11 *jump_register(WORK *wk, s32 code) {
    UNK11 *regs[8] = {&wk->cmja, &wk->cmj2, &wk->cmj3, &wk->cmj4, &wk->cmj5, &wk->cmj6, &wk->cmj7, &wk->cmms};
    return regs[((code - 16) >> 1) & 7];
}

static s32 comm_rja(WORK *wk, UNK11 *c) {
    set_target(jump_register(wk, c->code), c->koc, c->ix, c->pat);
    return 1;
}

static s32 comm_uja(WORK *wk, UNK11 *c) {
    jump_saving_return(wk, jump_register(wk, c->code));
    return 0;
}

static s32 store_in(UNK11 *r, UNK11 *c) {
    set_target(r, c->koc, c->ix, c->pat);
    return 1;
}
static s32 comm_mdat(WORK *wk, UNK11 *c) { return store_in(&wk->cmmd, c); }
static s32 comm_ydat(WORK *wk, UNK11 *c) { return store_in(&wk->cmyd, c); }
static s32 comm_cafr(WORK *wk, UNK11 *c) { return store_in(&wk->cmcf, c); }
static s32 comm_care(WORK *wk, UNK11 *c) { return store_in(&wk->cmcr, c); }

static s32 comm_mpos(WORK *wk, UNK11 *c) {
    wk->att.hit_mark = (u8)c->koc;
    wk->hit_mark_x = c->ix;
    wk->hit_mark_y = c->pat;
    return 1;
}

static s32 comm_psxy(WORK *wk, UNK11 *c) {
    if (acts_on_own(c->koc)) {
        wk->xyz[0].disp.pos = c->ix;
        wk->xyz[1].disp.pos = c->pat;
    }
    if (acts_on_opp(c->koc)) {
        WORK *e = opponent(wk);
        e->xyz[0].disp.pos = c->ix;
        e->xyz[1].disp.pos = c->pat;
    }
    return 1;
}

static s32 comm_ps_x(WORK *wk, UNK11 *c) {
    if (acts_on_own(c->koc)) wk->xyz[0].disp.pos = c->ix;
    if (acts_on_opp(c->koc)) opponent(wk)->xyz[0].disp.pos = c->ix;
    return 1;
}

static s32 comm_ps_y(WORK *wk, UNK11 *c) {
    s16 y = c->pat;
    if (acts_on_own(c->koc)) {
        s16 own = y;
        if (c->koc == 0 && is_fighter(wk) && bg_w.stage == 20 && as_plw(wk)->bs2_on_car && own < bs2_floor[2])
            own = bs2_floor[2];
        wk->xyz[1].disp.pos = own;
    }
    if (acts_on_opp(c->koc)) opponent(wk)->xyz[1].disp.pos = y;
    return 1;
}

static s32 comm_paxy(WORK *wk, UNK11 *c) {
    if (acts_on_own(c->koc)) {
        forward_x(wk, wk->rl_flag, c->ix);
        wk->xyz[1].cal += c->pat * 256;
    }
    if (acts_on_opp(c->koc)) {
        WORK *e = opponent(wk);
        forward_x(e, e->rl_flag, c->ix);
        e->xyz[1].cal += c->pat * 256;
    }
    return 1;
}

static s32 comm_pa_x(WORK *wk, UNK11 *c) {
    if (acts_on_own(c->koc)) forward_x(wk, wk->rl_flag, c->ix);
    if (acts_on_opp(c->koc)) {
        WORK *e = opponent(wk);
        forward_x(e, e->rl_flag, c->ix);
    }
    return 1;
}

static s32 comm_pa_y(WORK *wk, UNK11 *c) {
    if (acts_on_own(c->koc)) wk->xyz[1].cal += c->pat * 256;
    if (acts_on_opp(c->koc)) opponent(wk)->xyz[1].cal += c->pat * 256;
    return 1;
}

static s32 comm_exec(WORK *wk, UNK11 *c) {
    call_effect(wk, c->koc, (u8)c->ix);
    return 1;
}

static s32 comm_mxyt(WORK *wk, UNK11 *c) {
    if (c->koc != 0) {
        (void)set_elem(wk, F_MVXY, wk->move_xy_table, (u16)c->koc, 12, "motion row outside its table");
        setup_mvxy_data(wk, (u16)c->koc);
    } else {
        reset_mvxy_data(wk);
    }
    return 1;
}

static s32 comm_hclr(WORK *wk, UNK11 *) {
    wk->hf.hit_flag = 0;
    return 1;
}

static s32 comm_ixfw(WORK *wk, UNK11 *c) {
    if (c->pat < 1) char_data_fault(wk, "skip count below 1");
    wk->cg_ix = (s16)(wk->cg_ix + (c->pat - 1) * wk->cgd_type);
    return 1;
}

static s32 comm_ixbw(WORK *wk, UNK11 *c) {
    if (c->pat < 1) char_data_fault(wk, "skip count below 1");
    wk->cg_ix = (s16)(wk->cg_ix - (c->pat + 1) * wk->cgd_type);
    return 1;
}

static s32 comm_quax(WORK *wk, UNK11 *c) {
    (void)wk;
    bg_w.quake_x_index = c->koc;
    return 1;
}

static s32 comm_quay(WORK *wk, UNK11 *c) {
    (void)wk;
    bg_w.quake_y_index = c->koc;
    pp_screen_quake(c->koc);
    return 1;
}

static s32 comm_gets(WORK *wk, UNK11 *) {
    read_header(wk);
    return 1;
}

static s32 comm_s123(WORK *wk, UNK11 *c) {
    wk->routine_no[1] = c->koc;
    wk->routine_no[2] = c->ix;
    wk->routine_no[3] = c->pat;
    return 1;
}

static s32 comm_s456(WORK *wk, UNK11 *c) {
    wk->routine_no[4] = c->koc;
    wk->routine_no[5] = c->ix;
    wk->routine_no[6] = c->pat;
    return 1;
}

static s32 comm_a456(WORK *wk, UNK11 *c) {
    wk->routine_no[4] += c->koc;
    wk->routine_no[5] += c->ix;
    wk->routine_no[6] += c->pat;
    return 1;
}

static s32 comm_stop(WORK *wk, UNK11 *c) {
    PLW *me = fighter_only(wk);
    WORK *ew = opponent(wk);
    PLW *e = fighter_only(ew);
    wk->dm_stop = 0;
    wk->hit_stop = c->koc;
    ew->hit_stop = c->ix;
    if (e) e->sa_stop_sai = (s16)(c->ix - 4 < 0 ? 1 : c->ix - 4);
    setup_shell_hit_stop(wk, c->ix, c->pat);
    setup_shell_hit_stop(ew, c->ix, 0);
    if (me) me->sa_stop_flag = 0;
    if (e) {
        e->sa_stop_flag = 2;
        e->just_sa_stop_timer = Game_timer;
    }
    return 1;
}

static s32 comm_smhf(WORK *wk, UNK11 *c) {
    wk->meoshi_hit_flag = (u8)c->koc;
    return 1;
}

static s32 thrown_state(WORK *wk, s16 state) {
    WORK *t = wk->hit_adrs;
    if (t == nullptr) char_data_fault(wk, "throw opcode without a thrown work");
    t->routine_no[1] = 3;
    t->routine_no[2] = state;
    t->routine_no[3] = 1;
    return 1;
}
static s32 comm_ngme(WORK *wk, UNK11 *) { return thrown_state(wk, 1); }
static s32 comm_ngem(WORK *wk, UNK11 *) { return thrown_state(wk, 2); }

static s32 comm_asxy(WORK *wk, UNK11 *c) {
    step_move(wk, c->koc, wk->rl_flag);
    return 1;
}

static s32 scale(WORK *wk, Reg32SpReal *v, s16 mul, s16 div) {
    if (div == 0) char_data_fault(wk, "division by zero");
    v->sp = (s32)((s64)mul * v->sp / div);
    return 1;
}

static s32 scale_axis(WORK *wk, UNK11 *c, s32 axis) {
    if (c->koc == 0 || c->koc == 2) scale(wk, &wk->mvxy.a[axis], c->ix, c->pat);
    if (c->koc == 1 || c->koc == 2) scale(wk, &wk->mvxy.d[axis], c->ix, c->pat);
    return 1;
}
static s32 comm_schx(WORK *wk, UNK11 *c) { return scale_axis(wk, c, 0); }
static s32 comm_schy(WORK *wk, UNK11 *c) { return scale_axis(wk, c, 1); }

static s32 comm_back(WORK *wk, UNK11 *) {
    jump_to(wk, &wk->cmbk, 0);
    return 0;
}

static s32 comm_mvix(WORK *wk, UNK11 *c) {
    wk->mvxy.index = (u16)c->koc;
    return 1;
}

static s32 comm_ccch(WORK *wk, UNK11 *c) {
    wk->extra_col = c->koc == 0 ? c->ix : (s16)((wk->extra_col + c->ix) & 0x2FFF);
    return 1;
}

static s32 comm_wset(WORK *wk, UNK11 *c) {
    s16 *r = reg(wk, c->koc);
    *r = (s16)arith(wk, *r, c->ix, c->pat);
    return 1;
}

static s32 comm_wswk(WORK *wk, UNK11 *c) {
    s16 *r = reg(wk, c->koc);
    *r = (s16)arith(wk, *r, c->ix, *reg(wk, c->pat));
    return 1;
}

static s32 comm_wadd(WORK *wk, UNK11 *c) {
    s16 *r = reg(wk, c->koc);
    *r = (s16)((*r + c->ix) & c->pat);
    return 1;
}

static s32 comm_wadd2(WORK *wk, UNK11 *c) {
    s16 *r = reg(wk, c->koc);
    *r = (s16)((*r + *reg(wk, c->ix)) & c->pat);
    return 1;
}

static s32 image_flag(WORK *wk, s16 koc, s16 flag, s16 ix, s32 set_ix) {
    PLW *targets[2] = {koc != 1 ? fighter_only(wk) : nullptr, koc != 0 ? fighter_only(opponent(wk)) : nullptr};
    for (PLW *p : targets) {
        if (p == nullptr) continue;
        p->image_setup_flag = flag;
        if (set_ix) p->image_data_index = ix;
    }
    return 1;
}
static s32 comm_imgs(WORK *wk, UNK11 *c) { return image_flag(wk, c->koc, 2, c->ix, 1); }
static s32 comm_imgc(WORK *wk, UNK11 *c) { return image_flag(wk, c->koc, 0, 0, 0); }

static void place_relative(WORK *wk, UNK11 *c, s32 do_x, s32 do_y) {
    WORK *e = opponent(wk);
    const s8 rl = wk->rl_flag;
    if (c->koc == 0 || c->koc == 2) {
        if (do_x) {
            wk->xyz[0].cal = e->xyz[0].cal;
            forward_x(wk, rl, c->ix);
        }
        if (do_y) wk->xyz[1].cal = e->xyz[1].cal + c->pat * 256;
    }
    if (c->koc != 0) {
        if (do_x) {
            e->xyz[0].cal = wk->xyz[0].cal;
            forward_x(e, rl, c->ix);
        }
        if (do_y) e->xyz[1].cal = wk->xyz[1].cal + c->pat * 256;
    }
}
static s32 comm_rvxy(WORK *wk, UNK11 *c) { return place_relative(wk, c, 1, 1), 1; }
static s32 comm_rv_x(WORK *wk, UNK11 *c) { return place_relative(wk, c, 1, 0), 1; }
static s32 comm_rv_y(WORK *wk, UNK11 *c) { return place_relative(wk, c, 0, 1), 1; }

static s32 comm_ccfl(WORK *wk, UNK11 *) {
    if (PLW *p = fighter_only(wk)) p->caution_flag = 0;
    return 1;
}

static s32 comm_atmf(WORK *wk, UNK11 *c) {
    if (PLW *p = fighter_only(wk)) {
        p->atemi_flag = (u8)c->koc;
        p->atemi_point = (u8)c->ix;
    }
    return 1;
}

static s32 comm_retmj(WORK *wk, UNK11 *) {
    PLW *p = fighter_only(wk);
    s16 koc = wk->cmb2.koc, ix = wk->cmb2.ix;
    u32 *stream = stream_of(wk, koc, ix);
    wk->now_koc = koc;
    wk->char_index = ix;
    set_stream(wk, stream);
    wk->cg_ix = wk->cmb2.pat;
    read_header(wk);
    if (p) p->meoshi_jump_flag = 0;
    return 0;
}

static s32 motion_arith(WORK *wk, UNK11 *c, s32 axis) {
    s32 v = c->pat * 256;
    if (c->koc == 0 || c->koc == 2) wk->mvxy.a[axis].sp = arith(wk, wk->mvxy.a[axis].sp, c->ix, v);
    if (c->koc == 1 || c->koc == 2) wk->mvxy.d[axis].sp = arith(wk, wk->mvxy.d[axis].sp, c->ix, v);
    if (c->koc < 0 || c->koc > 2) wk->mvxy.kop[axis] = c->pat;
    return 1;
}
static s32 comm_sstx(WORK *wk, UNK11 *c) { return motion_arith(wk, c, 0); }
static s32 comm_ssty(WORK *wk, UNK11 *c) { return motion_arith(wk, c, 1); }

static s32 comm_flip(WORK *wk, UNK11 *) {
    wk->rl_flag = (s8)(~wk->rl_flag & 1);
    return 1;
}

static s32 comm_kage(WORK *wk, UNK11 *c) {
    wk->kage_hx = c->koc;
    wk->kage_hy = c->ix;
    wk->kage_char = c->pat;
    return 1;
}

static s32 comm_dspf(WORK *wk, UNK11 *c) {
    wk->disp_flag = (s8)c->koc;
    return 1;
}

static s32 comm_srlf(WORK *wk, UNK11 *c) {
    wk->rl_flag = c->koc != 0 ? wk->rl_waza : (s8)(~wk->rl_waza & 1);
    return 1;
}

static s32 comm_scmd(WORK *wk, UNK11 *c) {
    if (PLW *p = fighter_only(wk)) p->cmd_request = c->koc;
    return 1;
}

static s32 comm_abbak(WORK *wk, UNK11 *) {
    jump_to(wk, &wk->cmb3, 0);
    return 0;
}

static s32 comm_sse(WORK *wk, UNK11 *c) {
    u16 code = (u16)c->koc;
    if (code & 0x800) code = random_sound(wk, code);
    wk->cg_se = code;
    play_frame_sound(wk, code);
    return 1;
}

static s32 comm_rhsja(WORK *wk, UNK11 *c) {
    PLW *p = fighter_only(wk);
    set_target(&wk->cmhs, c->koc, c->ix, c->pat);
    if (p) p->hsjp_ok = 1;
    return 1;
}

static s32 comm_uhsja(WORK *wk, UNK11 *) {
    PLW *p = fighter_only(wk);
    save_return(wk, &wk->cmbk);
    wk->K5_init_flag = 1;
    if (p) p->hsjp_ok = 0;
    jump_to(wk, &wk->cmhs, 0);
    return 0;
}

// ---------------------------------------------------------------------------
// Branches.

s32 decord_if_jump(WORK *wk, UNK11 *cmd, u16 word) {
    const s32 t = wk->cgd_type;
    switch (word & 0xE000) {
    case 0x4000: wk->cg_ix = (s16)(wk->cg_ix + ((word & 0xFF) - 1) * t); return 1;
    case 0x8000: wk->cg_ix = (s16)(wk->cg_ix + (-(word & 0xFF) - 1) * t); return 1;
    case 0x2000: return decode_if_lever[char_data_index(wk, word & 0xFF, 16, "flow routine above 15")](wk, cmd);
    default: wk->cg_ix = (s16)((word - 2) * t); return 1;
    }
}

static s32 take(WORK *wk, UNK11 *c, s16 word) { return decord_if_jump(wk, c, (u16)word); }

// The command-input work of the player who controls the work.
static WORK_CP *controller(WORK *wk) {
    s32 p = is_fighter(wk) ? wk->id : as_other(wk)->master_id;
    return &wcp[p & 1];
}

static u16 pattern(WORK *wk, s16 koc) { return (u16)((koc & 0x4000) ? *reg(wk, koc) : koc); }
static u16 in_lever(WORK *wk) { return controller(wk)->sw_new & 0x000F; }
static u16 in_shot(WORK *wk) { return controller(wk)->sw_new & 0x0770; }
static u16 in_lvsh(WORK *wk) { return controller(wk)->sw_new & 0x077F; }
static u16 in_shot_now(WORK *wk) { return controller(wk)->sw_now & 0x0770; }
static u16 in_shot_now_off(WORK *wk) {
    WORK_CP *cp = controller(wk);
    u16 v = (wk->cg_cancel & 0x80) ? (u16)(cp->sw_now | cp->sw_off) : cp->sw_now;
    return v & 0x0770;
}

static s32 comm_if_l(WORK *wk, UNK11 *c) {
    u16 p = pattern(wk, c->koc), l = in_lever(wk);
    s32 t;
    if ((p & 0x7FFF) == 0) t = l == 0;
    else if (p & 0x8000) t = l == (p & 0xF);
    else t = (p & l) != 0;
    return take(wk, c, t ? c->ix : c->pat);
}

static s32 comm_djmp(WORK *wk, UNK11 *c) {
    s32 d = controller(wk)->lever_dir;
    if (is_fighter(wk) && as_plw(wk)->py != nullptr && as_plw(wk)->py->flag) d = 0;
    return take(wk, c, d == 0 ? c->koc : d == 1 ? c->ix : c->pat);
}

static WORK *owner_fighter(WORK *wk) { return is_fighter(wk) ? wk : as_other(wk)->my_master; }

static s32 comm_rngc(WORK *wk, UNK11 *c) {
    WORK *f = owner_fighter(wk);
    if (f == nullptr) char_data_fault(wk, "distance test without an owner");
    s16 d = get_em_body_range(f);
    return take(wk, c, c->koc < d ? c->pat : c->ix);
}

static s32 comm_pjmp(WORK *wk, UNK11 *c) { return take(wk, c, random_32() < c->koc ? c->ix : c->pat); }

static s32 comm_hjmp(WORK *wk, UNK11 *c) {
    u16 hf = wk->hf.hit_flag;
    if (!wk->meoshi_hit_flag || hf == 0) return 1;
    if (hf & 0x0303) return take(wk, c, c->koc);
    if (hf & 0x3030) return take(wk, c, c->ix);
    if (hf & 0xC0C0) return take(wk, c, c->pat);
    return 1;
}

static s32 comm_if_s(WORK *wk, UNK11 *c) {
    u16 p = pattern(wk, c->koc);
    s32 t = p == in_shot(wk);
    if (t && p == 0x440 && is_fighter(wk) && as_plw(wk)->player_number == 16 && (as_plw(wk)->spmv_ng_flag & 2) &&
        pcon_dp_flag != 0)
        t = 0;
    return take(wk, c, t ? c->ix : c->pat);
}

static s32 rapid_jump(WORK *wk, UNK11 *c, s32 slot) {
    if (controller(wk)->waza_flag[slot] == 0) return 1;
    save_return(wk, &wk->cmbk);
    wk->K5_init_flag = 1;
    set_char_move_init2(wk, c->koc, c->ix, c->pat, 1);
    return 0;
}
static s32 comm_rapp(WORK *wk, UNK11 *c) { return rapid_jump(wk, c, 9); }
static s32 comm_rapk(WORK *wk, UNK11 *c) { return rapid_jump(wk, c, 11); }
static s32 comm_rapp2(WORK *wk, UNK11 *c) { return rapid_jump(wk, c, 8); }
static s32 comm_rapk2(WORK *wk, UNK11 *c) { return rapid_jump(wk, c, 10); }

static s32 comm_iflb(WORK *wk, UNK11 *c) { return take(wk, c, pattern(wk, c->koc) == in_lvsh(wk) ? c->ix : c->pat); }

static s32 comm_sajp(WORK *wk, UNK11 *c) {
    WORK *f = is_fighter(wk) ? wk : as_other(wk)->my_master;
    if (f == nullptr || !is_fighter(f)) return 1;
    if (is_fighter(wk) && My_char[wk->id & 1] == 18) return 1;
    const SA_WORK *sa = as_plw(f)->sa;
    if (sa == nullptr || sa->kind_of_arts != c->koc || sa->ok != -1) return 1;
    return decord_if_jump(f, c, (u16)c->ix);
}

static s32 reg_test(WORK *wk, UNK11 *c, s32 op, s16 v) {
    s16 r = *reg(wk, c->koc);
    s32 t = op == 0 ? r == v : op == 1 ? r != v : op == 2 ? r > v : r < v;
    return t ? take(wk, c, c->pat) : 1;
}
static s32 comm_wceq(WORK *wk, UNK11 *c) { return reg_test(wk, c, 0, c->ix); }
static s32 comm_wcne(WORK *wk, UNK11 *c) { return reg_test(wk, c, 1, c->ix); }
static s32 comm_wcgt(WORK *wk, UNK11 *c) { return reg_test(wk, c, 2, c->ix); }
static s32 comm_wclt(WORK *wk, UNK11 *c) { return reg_test(wk, c, 3, c->ix); }
static s32 comm_wceq2(WORK *wk, UNK11 *c) { return reg_test(wk, c, 0, *reg(wk, c->ix)); }
static s32 comm_wcne2(WORK *wk, UNK11 *c) { return reg_test(wk, c, 1, *reg(wk, c->ix)); }
static s32 comm_wcgt2(WORK *wk, UNK11 *c) { return reg_test(wk, c, 2, *reg(wk, c->ix)); }
static s32 comm_wclt2(WORK *wk, UNK11 *c) { return reg_test(wk, c, 3, *reg(wk, c->ix)); }

static s32 comm_iflg(WORK *wk, UNK11 *c) {
    WORK *w = c->koc == 0 ? wk : opponent(wk);
    return w->cmwk[11] >= c->ix ? take(wk, c, c->pat) : 1;
}

static s32 compare_mode(s16 mode, s16 v, s16 ref) { return mode == 1 ? v > ref : mode == 2 ? v < ref : v == ref; }

static s32 comm_mpcy(WORK *wk, UNK11 *c) {
    return compare_mode(c->ix, wk->xyz[1].disp.pos, c->koc) ? take(wk, c, c->pat) : 1;
}
static s32 comm_epcy(WORK *wk, UNK11 *c) {
    return compare_mode(c->ix, opponent(wk)->xyz[1].disp.pos, c->koc) ? take(wk, c, c->pat) : 1;
}

static s32 hp_test(WORK *wk, UNK11 *c, const WORK *w) {
    s16 ref = (s16)(Max_vitality * c->ix / 100);
    return compare_mode(c->koc, w->vital_new, ref) ? take(wk, c, c->pat) : 1;
}
static s32 comm_myhp(WORK *wk, UNK11 *c) { return hp_test(wk, c, wk); }
static s32 comm_emhp(WORK *wk, UNK11 *c) { return hp_test(wk, c, opponent(wk)); }

static s32 comm_chkwf(WORK *wk, UNK11 *c) {
    s32 slot = char_data_index(wk, c->koc, CMD_SLOTS, "command slot above 55");
    WORK_CP *cp = controller(wk);
    s16 f = cp->waza_flag[slot];
    if (f == 0 || f == -1) return take(wk, c, c->pat);
    waza_flag_clear_only_1((s16)(is_fighter(wk) ? wk->id & 1 : as_other(wk)->master_id & 1), (s16)slot);
    return take(wk, c, c->ix);
}

static s32 comm_ifrlf(WORK *wk, UNK11 *c) {
    s32 s = wk->rl_flag == wk->rl_waza;
    s32 t = (s && c->koc == 0) || (!s && c->koc != 0);
    return take(wk, c, t ? c->ix : c->pat);
}

static s32 comm_bgrlf(WORK *wk, UNK11 *c) {
    s16 x = bg_w.bgw[1].pos_x_work;
    s32 t = (wk->rl_flag == 0 && wk->position_x < x) || (wk->rl_flag != 0 && wk->position_x > x);
    return take(wk, c, t ? c->pat : c->ix);
}

static s32 comm_rljmp(WORK *wk, UNK11 *c) { return take(wk, c, wk->rl_flag ? c->pat : c->ix); }
static s32 comm_ifs2(WORK *wk, UNK11 *c) { return take(wk, c, (pattern(wk, c->koc) & in_shot(wk)) ? c->ix : c->pat); }
static s32 comm_s_chg(WORK *wk, UNK11 *c) {
    return take(wk, c, pattern(wk, c->koc) == in_shot_now_off(wk) ? c->ix : c->pat);
}
static s32 comm_schg2(WORK *wk, UNK11 *c) {
    return take(wk, c, (pattern(wk, c->koc) & in_shot_now_off(wk)) ? c->ix : c->pat);
}
static s32 comm_ifcom(WORK *wk, UNK11 *c) { return take(wk, c, wk->operator_ ? c->pat : c->ix); }

static s32 comm_axjmp(WORK *wk, UNK11 *c) {
    s16 v = wk->mvxy.a[0].real.h;
    return take(wk, c, v > 2 ? c->koc : v < -2 ? c->pat : c->ix);
}

static s32 comm_ayjmp(WORK *wk, UNK11 *c) {
    s16 v = wk->mvxy.a[1].real.h;
    return take(wk, c, v > 0 ? c->koc : v < 0 ? c->pat : c->ix);
}

static s32 comm_ifs3(WORK *wk, UNK11 *c) { return take(wk, c, (pattern(wk, c->koc) & in_shot_now(wk)) ? c->ix : c->pat); }

// Flow routines of branch words.
static s32 flow_ret(WORK *wk, UNK11 *) {
    jump_to(wk, &wk->cmsw, 0);
    return 0;
}

static s32 flow_uja(WORK *wk, s32 n) {
    UNK11 *regs[8] = {&wk->cmja, &wk->cmj2, &wk->cmj3, &wk->cmj4, &wk->cmj5, &wk->cmj6, &wk->cmj7, &wk->cmms};
    jump_saving_return(wk, regs[n]);
    return 0;
}
static s32 flow_uja1(WORK *wk, UNK11 *) { return flow_uja(wk, 0); }
static s32 flow_uja2(WORK *wk, UNK11 *) { return flow_uja(wk, 1); }
static s32 flow_uja3(WORK *wk, UNK11 *) { return flow_uja(wk, 2); }
static s32 flow_uja4(WORK *wk, UNK11 *) { return flow_uja(wk, 3); }
static s32 flow_uja5(WORK *wk, UNK11 *) { return flow_uja(wk, 4); }
static s32 flow_uja6(WORK *wk, UNK11 *) { return flow_uja(wk, 5); }
static s32 flow_uja7(WORK *wk, UNK11 *) { return flow_uja(wk, 6); }
static s32 flow_umja(WORK *wk, UNK11 *) { return flow_uja(wk, 7); }

static s32 flow_wca(WORK *wk, UNK11 *) {
    wk->cg_next_ix = 0;
    wk->cg_ix = (s16)((wk->cg_wca_ix - 2) * wk->cgd_type);
    wk->cg_ctr = 1;
    wk->K5_init_flag = 1;
    return 1;
}

const chcmd_fn decode_if_lever[16] = {
    comm_dummy, flow_ret,  flow_uja1, flow_uja2, flow_uja3, flow_uja4,  flow_uja5, flow_uja6,
    flow_uja7,  flow_umja, comm_back, comm_nex,  comm_nex2, flow_wca,   comm_retmj, comm_abbak,
};

const chcmd_fn decode_chcmd[125] = {
    comm_dummy, comm_roa,   comm_end,   comm_jmp,   comm_jpss,  comm_jsr,   comm_ret,    comm_sps,    // 0
    comm_setr,  comm_addr,  comm_if_l,  comm_djmp,  comm_for,   comm_nex,   comm_for2,   comm_nex2,   // 8
    comm_rja,   comm_uja,   comm_rja,   comm_uja,   comm_rja,   comm_uja,   comm_rja,    comm_uja,    // 16
    comm_rja,   comm_uja,   comm_rja,   comm_uja,   comm_rja,   comm_uja,   comm_rja,    comm_uja,    // 24
    comm_mdat,  comm_ydat,  comm_mpos,  comm_cafr,  comm_care,  comm_psxy,  comm_ps_x,   comm_ps_y,   // 32
    comm_paxy,  comm_pa_x,  comm_pa_y,  comm_exec,  comm_rngc,  comm_mxyt,  comm_pjmp,   comm_hjmp,   // 40
    comm_hclr,  comm_ixfw,  comm_ixbw,  comm_quax,  comm_quay,  comm_if_s,  comm_rapp,   comm_rapk,   // 48
    comm_gets,  comm_s123,  comm_s456,  comm_a456,  comm_a456,  comm_stop,  comm_smhf,   comm_ngme,   // 56
    comm_ngem,  comm_iflb,  comm_asxy,  comm_schx,  comm_schy,  comm_back,  comm_mvix,   comm_sajp,   // 64
    comm_ccch,  comm_wset,  comm_wswk,  comm_wadd,  comm_wceq,  comm_wcne,  comm_wcgt,   comm_wclt,   // 72
    comm_wadd2, comm_wceq2, comm_wcne2, comm_wcgt2, comm_wclt2, comm_rapp2, comm_rapk2,  comm_iflg,   // 80
    comm_mpcy,  comm_epcy,  comm_imgs,  comm_imgc,  comm_rvxy,  comm_rv_x,  comm_rv_y,   comm_ccfl,   // 88
    comm_myhp,  comm_emhp,  comm_dummy, comm_dummy, comm_atmf,  comm_chkwf, comm_retmj,  comm_sstx,   // 96
    comm_ssty,  comm_ydat,  comm_flip,  comm_kage,  comm_dspf,  comm_ifrlf, comm_srlf,   comm_bgrlf,  // 104
    comm_scmd,  comm_rljmp, comm_ifs2,  comm_abbak, comm_sse,   comm_s_chg, comm_schg2,  comm_rhsja,  // 112
    comm_uhsja, comm_ifcom, comm_axjmp, comm_ayjmp, comm_ifs3,                                         // 120
};
