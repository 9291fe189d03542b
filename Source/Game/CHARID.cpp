// Character data binding: the sets a work binds to, and the check of a set
// loaded from the user's files before anything points at it. The check walks
// every stream along every path it can see without running it, so the
// interpreter's own guards only meet what depends on the run (registers,
// animation numbers chosen by the states).
#include "CHARID.h"

#include <stdlib.h>
#include <string.h>

#include "CMD_MAIN.h"
#include "PLCNT.h"

// Binds sets of character tables to works, and tests a loaded set before it is bound. A check
// works on one ChkState: measure finds where each table ends and how many records it has,
// queue_streams puts the first entry of the animations on a to-do stack, and walk pops entries and
// pushes the ones that can follow. Box sets and attacks named on the way are marked and tested
// last. The first fault goes through refuse, whose 0 travels back up and ends the check. A passed
// set leaves its extents in char_set_extent, while char_data_bind separately fills the pointers
// that set_char_base_data copies into a work.
CharInitData char_init_data[CHARSET_COUNT];
u32 *parabora_own_table[20];
CharSetExtent char_set_extent[CHARSET_COUNT];

WORK *set_char_base_data(WORK *wk) {
    // An id at or above CHARSET_COUNT falls back to set 0, here and for the second table below.
    const CharInitData *r = &char_init_data[wk->charset_id < CHARSET_COUNT ? wk->charset_id : 0];
    u32 *const anim[10] = {r->nmca, r->dmca, r->caca, r->cuca, r->atca, r->saca, r->btca, r->exca, r->cbca, r->yuca};
    for (s32 i = 0; i < 10; i++) wk->char_table[i] = anim[i];
    wk->step_xy_table = r->stxy;
    wk->move_xy_table = r->mvxy;
    wk->se_random_table = r->sernd;
    wk->overlap_char_tbl = r->ovct;
    wk->olc_ix_table = r->ovix;
    wk->rival_catch_tbl = r->rict;
    wk->hit_ix_table = r->hiit;
    wk->body_adrs = r->boda;
    wk->hand_adrs = r->hana;
    wk->catch_adrs = r->cata;
    wk->caught_adrs = r->caua;
    wk->attack_adrs = r->atta;
    wk->hosei_adrs = r->hosa;
    wk->att_ix_table = r->atit;
    const CharInitData2 *d = &char_init_data2[wk->charset_id < CHARSET_COUNT ? wk->charset_id : 0];
    wk->my_col_mode = d->my_cm;
    wk->my_col_code = d->my_cc;
    wk->my_priority = d->my_pr;
    wk->my_family = d->my_fm;
    wk->position_z = d->my_pr;
    return wk;
}

// Replaces sets 11 and 17 with the extra records. Their extents are cleared because they would
// still describe data these sets no longer point to. Binding either set afterwards overwrites the
// replacement.
void copy_char_base_data(void) {
    char_init_data[11] = char_init_data_ex[0];
    char_init_data[17] = char_init_data_ex[1];
    memset(&char_set_extent[11], 0, sizeof char_set_extent[11]);
    memset(&char_set_extent[17], 0, sizeof char_set_extent[17]);
}

void char_data_bind(s16 set, s16 fighter, u8 *chd) {
    if (set < 0 || set >= CHARSET_COUNT) return;
    // The record is filled as a plain array of pointers, so its members must stay in the order of
    // the offsets at the head of the data. The pointers lead into chd itself, which must outlive
    // the binding, and the offsets are used as read, without a range test.
    u32 **tables = (u32 **)&char_init_data[set];
    for (s32 i = 0; i < CHARSET_TABLES; i++) {
        u32 off;
        memcpy(&off, chd + 4 * i, 4);
        tables[i] = (u32 *)(chd + off);
    }
    if (fighter >= 0 && fighter < 20) parabora_own_table[fighter] = tables[CHARSET_TABLES - 1];
}

// ---------------------------------------------------------------------------
// Load check.

enum {
    // Numbering starts at 10 because file tables 0 to 9 hold the animations. These values index
    // the offsets at the head of the data, so their order is part of the format.
    T_STXY = 10, T_MVXY, T_SERND, T_OVCT, T_OVIX, T_RICT, T_HIIT, T_BODA, T_HANA, T_CATA, T_CAUA, T_ATTA,
    T_HOSA, T_ATIT, T_PROT
};

// Animation table (file order) of each table number 0..9.
static const s8 chk_koc_table[10] = {0, 1, 3, 4, 5, 6, 2, 7, 8, 9};

typedef struct ChkPos {
    s32 table;  // file order
    s32 anim;
    u32 start;  // byte offset of the stream's first entry from the table
    u32 entry;  // 0-based
} ChkPos;

typedef struct ChkState {
    const u8 *chd;
    u64 size;
    // Offsets, extents in bytes and counts are 64-bit, so that sums of 32-bit values from the data
    // cannot wrap before they are compared. All three are set by measure.
    u64 off[CHARSET_TABLES];
    u64 ext[CHARSET_TABLES];
    u64 count[CHARSET_TABLES];
    CharDataFault *f;
    // Visited entries, one bit per word of the data and entry length.
    u8 *seen[3];
    // One byte per record, set by check_frame and read by check_named once the walk is over.
    u8 *named_box;
    u8 *named_att;
    ChkPos *todo;
    u64 ntodo, captodo;
    // Sorted starts of the streams of each animation table.
    u32 *starts[10];
    u64 nstarts[10];
    ChkPos at;  // the entry being checked, for the fault report
} ChkState;

static u32 chk_rd32(const u8 *p) {
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

// Records the fault at the current position and returns 0, so a caller can return the call
// directly. Entry 0 is reported as 1, and the marker 0xFFFFFFFF, meaning no particular entry, as
// -1.
static s32 refuse(ChkState *s, const char *fault) {
    s->f->table = s->at.table;
    s->f->anim = s->at.anim;
    s->f->entry = s->at.entry == 0xFFFFFFFFu ? -1 : (s32)s->at.entry + 1;
    s->f->fault = fault;
    return 0;
}

static u64 record_count(const ChkState *s, s32 t) { return s->count[t]; }

// Stream of animation `a` of table `t`: byte offset of its first entry from
// the table's start, or 0 when the word cannot hold a stream.
static u32 stream_start(const ChkState *s, s32 t, u64 a) {
    if (a >= s->count[t]) return 0;
    // The low two bits of the word are dropped. Eight header bytes lie before the first entry and
    // the shortest entry takes eight more, hence both bounds. An accepted start is at least 8,
    // which leaves 0 free to mean none.
    u32 off = chk_rd32(s->chd + s->off[t] + 4 * a) & ~3u;
    if (off < 8 || (u64)off + 8 > s->ext[t]) return 0;
    return off;
}

static u32 stream_len(const ChkState *s, s32 t, u32 start) { return (u32)(chk_rd32(s->chd + s->off[t] + start - 8) & 0xFFFF); }

// Counts entries up to the end of the table, even across later streams. It divides by the entry
// length, so that length must have been tested as 2, 4 or 6 first.
static u64 stream_entries(const ChkState *s, s32 t, u32 start) {
    return (s->ext[t] - start) / (4u * stream_len(s, t, start));
}

// Entries up to the next stream's header words (or the table's end).
static u64 stream_own_entries(const ChkState *s, s32 t, u32 start) {
    u64 end = s->ext[t];
    u64 lo = 0, hi = s->nstarts[t];
    // Finds the first start greater than this one; equal starts, from animations sharing a stream,
    // are stepped over. With starts 100, 100 and 180, the stream at 100 ends at 172, before the
    // next header, and holds four entries of 4 words.
    while (lo < hi) {
        u64 mid = (lo + hi) / 2;
        if (s->starts[t][mid] <= start) lo = mid + 1;
        else hi = mid;
    }
    if (lo < s->nstarts[t]) end = s->starts[t][lo] - 8;
    if (end <= start) return 0;
    return (end - start) / (4u * stream_len(s, t, start));
}

static s32 push(ChkState *s, s32 t, s32 a, u32 start, u64 entry) {
    if (s->ntodo == s->captodo) {
        u64 cap = s->captodo ? s->captodo * 2 : 256;
        ChkPos *n = (ChkPos *)realloc(s->todo, cap * sizeof(ChkPos));
        if (n == nullptr) return refuse(s, "out of memory while checking");
        s->todo = n;
        s->captodo = cap;
    }
    ChkPos p = {t, a, start, (u32)entry};
    s->todo[s->ntodo++] = p;
    return 1;
}

// Entry `e` of the current stream as a successor; past the stream is a fault.
static s32 go(ChkState *s, s64 e, const char *fault) {
    // The index is signed so that a backward branch past the first entry arrives as a negative
    // number and is refused instead of wrapping.
    if (e < 0 || (u64)e >= stream_entries(s, s->at.table, s->at.start)) return refuse(s, fault);
    return push(s, s->at.table, s->at.anim, s->at.start, (u64)e);
}

// A jump or stored jump target (table number, animation, 1-based entry).
static s32 go_stream(ChkState *s, s16 koc, s16 ix, s16 pat) {
    if (koc < 0 || koc > 9) return refuse(s, "jump to a table outside 0-9");
    // Table numbers differ from file order: number 2 is file table 3 and number 6 is file table 2,
    // so koc must not index the tables directly.
    s32 t = chk_koc_table[koc];
    // An index with its top bit set selects animation 0.
    u64 a = (ix & 0x8000) ? 0 : (u16)ix;
    u32 start = stream_start(s, t, a);
    if (start == 0) return refuse(s, "jump to an animation outside its table");
    s64 e = pat < 1 ? 0 : pat - 1;
    u32 len = stream_len(s, t, start);
    if (len != 2 && len != 4 && len != 6) return refuse(s, "entry length other than 2, 4 or 6 words");
    if ((u64)e >= stream_entries(s, t, start)) return refuse(s, "jump past the end of its animation");
    return push(s, t, (s32)a, start, (u64)e);
}

static s32 check_sound(ChkState *s, u32 code) {
    // Bit 0x800 turns the code into a list number in its low 11 bits: 0x803 reads offset word 3
    // and then 16 two-byte codes. Each of them must pass the same limit as a direct code.
    if (code & 0x800) {
        u64 list = code & 0x7FF;
        if (list >= record_count(s, T_SERND)) return refuse(s, "random sound list outside its table");
        u64 off = chk_rd32(s->chd + s->off[T_SERND] + 4 * list) & ~3u;
        if (s->off[T_SERND] + off + 32 > s->size) return refuse(s, "random sound list past the data");
        for (u32 i = 0; i < 16; i++) {
            u16 v;
            memcpy(&v, s->chd + s->off[T_SERND] + off + 2 * i, 2);
            if (v >= 1024) return refuse(s, "sound code of 1024 or more");
        }
        return 1;
    }
    if (code >= 1024) return refuse(s, "sound code of 1024 or more");
    return 1;
}

static s32 check_step(ChkState *s, s64 ix) {
    // The record after the step must exist too, so with 10 records the highest step accepted is 8.
    if (ix < 0 || (u64)ix + 1 >= record_count(s, T_STXY)) return refuse(s, "step outside its table");
    return 1;
}

static s32 check_frame(ChkState *s, const u8 *e, u32 len, u64 i) {
    u32 w0 = chk_rd32(e), w1 = chk_rd32(e + 4);
    if (!check_sound(s, (w0 >> 20) & 0xFFF)) return 0;
    if (((w1 & 0xFFFF) >> 4) >= record_count(s, T_OVIX)) return refuse(s, "part index outside its table");
    // An entry of two words has no box field and keeps box set 0, which must then exist and is
    // marked like any other.
    u32 box = 0;
    if (len >= 4) {
        u32 w2 = chk_rd32(e + 8), w3 = chk_rd32(e + 12);
        box = (w2 >> 13) & 0x1FF;
        // The upper ten bits are a signed attack number whose sign is dropped: a high half of
        // 0xFFC0 gives -1 and so attack 1. Zero names no attack.
        s32 att = (s16)(w2 >> 16) >> 6;
        if (att < 0) att = -att;
        if (att != 0) {
            if ((u64)att >= record_count(s, T_ATIT)) return refuse(s, "attack outside its table");
            s->named_att[att] = 1;
        }
        if (((w3 >> 16) & 0xFF) > 58) return refuse(s, "effect entry above 58");
    }
    if (box >= record_count(s, T_HIIT)) return refuse(s, "box set outside its table");
    s->named_box[box] = 1;
    u32 next = 0;
    if (len == 6) {
        u32 w5 = chk_rd32(e + 20);
        if ((w5 & 0xFFFF) != 0 && !check_step(s, w5 & 0xFFFF)) return 0;
        // A non-zero value is a 1-based entry that replaces the fall to the following one: 5 leads
        // to index 4.
        next = (w5 >> 16) & 0xFF;
    }
    if (next != 0) return go(s, (s64)next - 1, "next entry past the end of its animation");
    // A frame at the end of its stream may be the animation's last; only a
    // state that lets it run out would read on, which the run-time guard sees.
    if (i + 1 < stream_own_entries(s, s->at.table, s->at.start)) return push(s, s->at.table, s->at.anim, s->at.start, i + 1);
    return 1;
}

// The top three bits choose the kind of branch. At entry 10, 0x4003 leads to 13 and 0x8002 to 8,
// while a plain 5 is the 1-based entry at index 4. A plain 0 becomes -1 and is refused.
static s32 branch(ChkState *s, u64 i, u16 w) {
    switch (w & 0xE000) {
    case 0x4000: return go(s, (s64)i + (w & 0xFF), "branch past its animation");
    case 0x8000: return go(s, (s64)i - (w & 0xFF), "branch before its animation");
    case 0x2000: {
        u32 f = w & 0xFF;
        if (f > 15) return refuse(s, "flow routine above 15");
        // Of the flow routines, just these three continue with the following entry; the others add
        // no successor here.
        if (f == 0 || f == 11 || f == 12) return go(s, (s64)i + 1, "entry past its animation");
        return 1;
    }
    default: return go(s, (s64)w - 1, "absolute branch past its animation");
    }
}

// Every word is followed as a possible path, since the outcome of the test is known only at run
// time. With falls set, the next entry is a path as well.
static s32 branches(ChkState *s, u64 i, s32 n, const s16 *words, s32 falls) {
    for (s32 k = 0; k < n; k++)
        if (!branch(s, i, (u16)words[k])) return 0;
    return falls ? go(s, (s64)i + 1, "entry past its animation") : 1;
}

// Sorts opcodes by where control can go next and pushes each such place, after testing operands
// that index a table or divide. An opcode put in the wrong group would leave reachable entries
// unchecked or refuse good data.
static s32 check_opcode(ChkState *s, const UNK11 *c, u64 i) {
    const s64 next = (s64)i + 1;
    const char *past = "entry past its animation";
    const s16 kip[3] = {c->koc, c->ix, c->pat};
    const s16 ip[2] = {c->ix, c->pat};
    switch (c->code) {
    // These have no successor the check can follow, so the path ends here.
    case 1: case 6: case 69: case 102: case 115: case 120:
    case 17: case 19: case 21: case 23: case 25: case 27: case 29: case 31:
        return 1;
    case 2: return go(s, (s64)c->pat - 1, "absolute branch past its animation");
    case 3: case 4: case 5: return go_stream(s, c->koc, c->ix, c->pat);
    case 8: case 9:
        if (c->koc < 0 || c->koc > 7) return refuse(s, "routine number index above 7");
        return go(s, next, past);
    case 16: case 18: case 20: case 22: case 24: case 26: case 28: case 30: case 119:
        // The target is tested as if jumped to, and the stream also goes on with the next entry,
        // so both are pushed.
        if (!go_stream(s, c->koc, c->ix, c->pat)) return 0;
        return go(s, next, past);
    case 43:
        if (c->koc < 1 || c->koc > 58) return refuse(s, "effect entry 0 or above 58");
        return go(s, next, past);
    case 45:
        // Row 0 is accepted without looking at the table.
        if (c->koc != 0 && (u64)(u16)c->koc >= record_count(s, T_MVXY)) return refuse(s, "motion row outside its table");
        return go(s, next, past);
    case 49:
        if (c->pat < 1) return refuse(s, "skip count below 1");
        return go(s, (s64)i + c->pat, past);
    case 50:
        if (c->pat < 1) return refuse(s, "skip count below 1");
        return go(s, (s64)i - c->pat, "branch before its animation");
    case 66:
        if (!check_step(s, c->koc)) return 0;
        return go(s, next, past);
    case 67: case 68:
        if (c->koc >= 0 && c->koc <= 2 && c->pat == 0) return refuse(s, "division by zero");
        return go(s, next, past);
    case 73:
        if (c->ix == 6 && c->pat == 0) return refuse(s, "division by zero");
        return go(s, next, past);
    case 103: case 104:
        if (c->koc >= 0 && c->koc <= 2 && c->ix == 6 && c->pat == 0) return refuse(s, "division by zero");
        return go(s, next, past);
    case 116:
        if (!check_sound(s, (u16)c->koc)) return 0;
        return go(s, next, past);
    case 54: case 55: case 85: case 86:
        if (!go_stream(s, c->koc, c->ix, c->pat)) return 0;
        return go(s, next, past);
    // Here koc is a command slot, which leaves ix and pat as the two branch words.
    case 101:
        if (c->koc < 0 || c->koc >= CMD_SLOTS) return refuse(s, "command slot above 55");
        return branches(s, i, 2, ip, 0);
    case 10: case 44: case 46: case 53: case 65: case 109: case 111: case 113: case 114: case 117: case 118:
    case 121: case 124:
        return branches(s, i, 2, ip, 0);
    case 11: case 122: case 123: return branches(s, i, 3, kip, 0);
    case 47: return branches(s, i, 3, kip, 1);
    case 71: return branches(s, i, 1, &c->ix, 1);
    case 76: case 77: case 78: case 79: case 81: case 82: case 83: case 84: case 87: case 88: case 89: case 96:
    case 97:
        return branches(s, i, 1, &c->pat, 1);
    default:
        if (c->code >= 125) return refuse(s, "opcode above 124");
        return go(s, next, past);
    }
}

// Tests and marks in one step, which also ends the walk on streams that loop. Each entry length
// has its own map because the same words read at another length are a different entry. A table at
// 1000, start 40 and entry 3 of 4 words give word 272, which is bit 0 of byte 34.
static s32 seen_before(ChkState *s, const ChkPos *p, u32 len) {
    u64 word = (s->off[p->table] + p->start) / 4 + (u64)p->entry * len;
    u8 *bits = s->seen[len / 2 - 1];
    u8 m = (u8)(1u << (word & 7));
    if (bits[word >> 3] & m) return 1;
    bits[word >> 3] |= m;
    return 0;
}

static s32 walk(ChkState *s) {
    while (s->ntodo > 0) {
        // Set before any test, because refuse takes the reported position from here.
        s->at = s->todo[--s->ntodo];
        u32 len = stream_len(s, s->at.table, s->at.start);
        if (seen_before(s, &s->at, len)) continue;
        const u8 *e = s->chd + s->off[s->at.table] + s->at.start + (u64)s->at.entry * len * 4;
        u16 code;
        memcpy(&code, e, 2);
        // The low half of the first word tells the kinds apart: up to 255 it is an opcode, above
        // that a frame.
        if (code > 255) {
            if (!check_frame(s, e, len, s->at.entry)) return 0;
        } else {
            UNK11 c;
            memcpy(&c, e, 8);
            if (!check_opcode(s, &c, s->at.entry)) return 0;
        }
    }
    return 1;
}

// Extents, record counts and the animation counts.
static s32 measure(ChkState *s) {
    // All offsets must be read before the next loop, because a table ends at the nearest higher
    // offset, whichever table has it. Tables may thus lie in any order.
    for (s32 i = 0; i < CHARSET_TABLES; i++) {
        s->at.table = i;
        s->off[i] = chk_rd32(s->chd + 4 * i);
        if (s->off[i] >= s->size) return refuse(s, "table outside the data");
    }
    for (s32 i = 0; i < CHARSET_TABLES; i++) {
        u64 end = s->size;
        for (s32 k = 0; k < CHARSET_TABLES; k++)
            if (s->off[k] > s->off[i] && s->off[k] < end) end = s->off[k];
        s->ext[i] = end - s->off[i];
        u32 rs = char_table_record_size[i];
        // A record size of 0 means the table is counted in 4-byte words.
        s->count[i] = rs ? s->ext[i] / rs : s->ext[i] / 4;
    }
    for (s32 t = 0; t < 10; t++) {
        // The offset words end where the earliest stream header begins, so the limit shrinks while
        // they are read. In a table of 400 bytes, a first word of 48 puts the limit at 40, or ten
        // words; a third word of 32 lowers it to 24, and the count ends at six.
        u64 limit = s->ext[t], n = 0;
        while ((n + 1) * 4 <= limit) {
            u32 off = chk_rd32(s->chd + s->off[t] + 4 * n) & ~3u;
            if (off >= 8 && (u64)off + 8 <= s->ext[t] && off - 8 < limit) limit = off - 8;
            n++;
        }
        s->count[t] = n;
    }
    // The random sound table's offset words end where its first list begins.
    u64 limit = s->ext[T_SERND], n = 0;
    while ((n + 1) * 4 <= limit) {
        u64 off = chk_rd32(s->chd + s->off[T_SERND] + 4 * n) & ~3u;
        // These lists have no header, so the offset itself is the limit. A word pointing into the
        // offsets already read is ignored.
        if (off >= (n + 1) * 4 && off < limit) limit = off;
        n++;
    }
    s->count[T_SERND] = n;
    return 1;
}

static int cmp_u32(const void *a, const void *b) {
    u32 x = *(const u32 *)a, y = *(const u32 *)b;
    // Compared rather than subtracted, since a difference of two u32 values may not fit an int.
    return x < y ? -1 : x > y;
}

static s32 collect_starts(ChkState *s) {
    for (s32 t = 0; t < 10; t++) {
        // The extra element keeps the size above zero; malloc may return null for zero bytes,
        // which would look like a failure.
        s->starts[t] = (u32 *)malloc((s->count[t] + 1) * sizeof(u32));
        if (s->starts[t] == nullptr) return refuse(s, "out of memory while checking");
        u64 n = 0;
        for (u64 a = 0; a < s->count[t]; a++) {
            u32 start = stream_start(s, t, a);
            if (start != 0) s->starts[t][n++] = start;
        }
        qsort(s->starts[t], n, sizeof(u32), cmp_u32);
        s->nstarts[t] = n;
    }
    return 1;
}

static s32 queue_streams(ChkState *s) {
    // The sorted starts of all ten tables must be ready before the walk, because a jump can lead
    // into any of them.
    if (!collect_starts(s)) return 0;
    for (s32 t = 0; t < 10; t++) {
        for (u64 a = 0; a < s->count[t]; a++) {
            s->at.table = t;
            s->at.anim = (s32)a;
            s->at.entry = 0xFFFFFFFFu;
            u32 start = stream_start(s, t, a);
            if (start == 0) continue;
            u32 head = chk_rd32(s->chd + s->off[t] + start - 8);
            u32 len = head & 0xFFFF;
            if (len != 2 && len != 4 && len != 6) return refuse(s, "entry length other than 2, 4 or 6 words");
            if ((head >> 24) > 64) return refuse(s, "kind of move above 64");
            // A stream with no room for one whole entry is skipped, not refused; a jump to it is
            // still refused by go_stream.
            if (stream_entries(s, t, start) == 0) continue;
            if (!push(s, t, (s32)a, start, 0)) return 0;
        }
    }
    return 1;
}

// Box sets and attacks that frames name must point inside their tables;
// records no frame names may be padding.
static s32 check_named(ChkState *s) {
    s->at.anim = -1;
    s->at.entry = 0xFFFFFFFFu;
    s->at.table = T_HIIT;
    for (u64 b = 0; b < s->count[T_HIIT]; b++) {
        if (!s->named_box[b]) continue;
        UNK_0 j;
        memcpy(&j, s->chd + s->off[T_HIIT] + b * 16, 16);
        // In this phase the animation field of the fault carries the record number.
        s->at.anim = (s32)b;
        if (j.boix >= s->count[T_BODA] || (u64)j.bhix + j.haix >= s->count[T_HANA] || j.caix >= s->count[T_CATA] ||
            j.cuix >= s->count[T_CAUA] || j.atix >= s->count[T_ATTA] || j.hoix >= s->count[T_HOSA])
            return refuse(s, "box outside its table");
    }
    s->at.table = T_ATIT;
    for (u64 a = 0; a < s->count[T_ATIT]; a++) {
        if (!s->named_att[a]) continue;
        s->at.anim = (s32)a;
        if (s->chd[s->off[T_ATIT] + a * 16 + 3] >= s->count[T_PROT]) return refuse(s, "knock-back type outside its table");
    }
    return 1;
}

static s32 run_check(ChkState *s) {
    // Must come first, as the allocations below are sized by its counts. Any failure can return at
    // once, since char_data_check frees whatever was allocated.
    if (!measure(s)) return 0;
    u64 words = (s->size + 3) / 4;
    for (s32 k = 0; k < 3; k++) {
        s->seen[k] = (u8 *)calloc(words / 8 + 1, 1);
        if (s->seen[k] == nullptr) return refuse(s, "out of memory while checking");
    }
    s->named_box = (u8 *)calloc(s->count[T_HIIT] + 1, 1);
    s->named_att = (u8 *)calloc(s->count[T_ATIT] + 1, 1);
    if (s->named_box == nullptr || s->named_att == nullptr) return refuse(s, "out of memory while checking");
    // A fighter's set-up takes box set 0 whatever the frames name.
    if (s->count[T_HIIT] > 0) s->named_box[0] = 1;
    // The order matters: walk consumes what queue_streams pushed, and check_named reads the marks
    // walk left.
    return queue_streams(s) && walk(s) && check_named(s);
}

// Returns 1 for a good set, or 0 with f filled in; f is not written on success. A set number out
// of range is checked all the same, but its extents are not recorded.
s32 char_data_check(s16 set, const u8 *chd, u64 size, CharDataFault *f) {
    ChkState s;
    // Zeroing leaves every pointer null, so the frees at the end hold on each path, however early
    // the check stopped.
    memset(&s, 0, sizeof s);
    s.chd = chd;
    s.size = size;
    s.f = f;
    s.at.anim = -1;
    s.at.entry = 0xFFFFFFFFu;
    s32 ok;
    if (size < 4 * CHARSET_TABLES) {
        s.at.table = -1;
        ok = refuse(&s, "shorter than its table of offsets");
    } else {
        ok = run_check(&s);
    }
    // A refused set leaves the earlier extents as they were. The recorded pointers lead into chd,
    // so it must stay in place while they are used.
    if (ok && set >= 0 && set < CHARSET_COUNT) {
        CharSetExtent *x = &char_set_extent[set];
        x->data = (u8 *)chd;
        x->data_size = (u32)size;
        for (s32 i = 0; i < CHARSET_TABLES; i++) {
            x->begin[i] = (u8 *)chd + s.off[i];
            x->size[i] = (u32)s.ext[i];
            x->count[i] = (u32)s.count[i];
        }
    }
    for (s32 k = 0; k < 3; k++) free(s.seen[k]);
    free(s.named_box);
    free(s.named_att);
    free(s.todo);
    for (s32 t = 0; t < 10; t++) free(s.starts[t]);
    return ok;
}
