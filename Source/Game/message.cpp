// Message layout: every glyph of a message becomes one entry of a text
// object, found by its name in the glyph tables.
#include "message.h"

#include <string.h>

#include "ks_system.h"

// Does entry `name` (NUL-terminated) name exactly the `len` bytes at `s`?
static s32 name_is(const char *name, const u8 *s, s32 len) {
    if (name == nullptr || (s32)strlen(name) != len) return 0;
    return memcmp(name, s, (size_t)len) == 0;
}

// Sprite number of the name in tables [first, last] of the glyph list, or -1.
static s32 find_glyph(s32 first, s32 last, const u8 *s, s32 len) {
    for (s32 t = first; t <= last; t++) {
        const char *const *tbl = t < 3 ? han_adrs[t] : zen_adrs[t - 3];
        for (s32 e = 0; e < 128; e++) {
            if (name_is(tbl[e], s, len)) return MESSAGE_GLYPH_BASE + 128 * t + e;
        }
    }
    return -1;
}

typedef struct Layout {
    WORK_Other_CONN *wk;
    s16 n;
    s16 x;
    s16 y;
} Layout;

// A work holds 108 glyphs; a longer text keeps its first 108.
static void store(Layout *l, s32 sprite) {
    if (sprite < 0) return;
    if (l->n < 108) l->wk->conn[l->n] = CONN{l->x, l->y, 0, (u16)sprite};
    if (l->n < 108) l->n++;
}

// Bytes of a name starting at `p`, never past the line's NUL.
static s32 pair_len(const u8 *p) { return p[1] != 0 ? 2 : 1; }

static void narrow_line(Layout *l, const u8 *p) {
    while (*p != 0) {
        if (*p == ' ') {
            p++;
        } else {
            s32 len = *p == '^' ? pair_len(p) : 1;
            s32 sprite = find_glyph(0, 1, p, len);
            store(l, sprite);
            p += sprite >= 0 ? len : 1;
        }
        l->x = (s16)(l->x + 8);
    }
}

static s32 one_byte_char(u8 c) { return c <= 0x7F || (c >= 0xA0 && c <= 0xDF); }

static void wide_line(Layout *l, const u8 *p) {
    while (*p != 0) {
        u8 c = p[0];
        if (c == ' ') {
            p++;
            l->x = (s16)(l->x + 8);
        } else if (c == 98 && p[1] == 104) {
            p += 2;
            l->x = (s16)(l->x + 8);
        } else if (c == 0x81 && (p[1] == 0x40 || p[1] == 0x51)) {
            p += 2;
            l->x = (s16)(l->x + 16);
        } else if (one_byte_char(c)) {
            const char *wide = src_han_zen_conv[c];
            s32 wlen = wide != nullptr ? (s32)strlen(wide) : 0;
            s32 sprite = wlen > 0 ? find_glyph(0, 2, (const u8 *)wide, wlen) : -1;
            if (sprite >= 0) {
                store(l, sprite);
                p++;
                l->x = (s16)(l->x + 8);
            } else {
                store(l, wlen > 0 ? find_glyph(3, 13, (const u8 *)wide, wlen) : -1);
                p += pair_len(p);
                l->x = (s16)(l->x + 16);
            }
        } else {
            s32 len = pair_len(p);
            store(l, find_glyph(3, 13, p, len));
            p += len;
            l->x = (s16)(l->x + 16);
        }
    }
}

s32 get_message_conn_data(WORK_Other_CONN *wk, s16 kind, s16 index, s16 msg) {
    if (msg > 254 || msg < 0 || kind < 0 || kind > 5 || index < 0 || index >= mess_table_sizes[kind]) return 0;
    s32 japanese = mpp_w.language == 1;
    const MessageTable *mt = (japanese ? D_0032C150 : mess_tables)[kind][index];
    if (mt == nullptr || msg >= mt->count) return 0;
    s32 lines = mt->msgNum[msg];
    Layout l = {wk, 0, 0, 0};
    s32 pitch = japanese ? 18 : 16;
    for (s32 k = 0; k < lines; k++) {
        l.x = 0;
        l.y = (s16)(-(pitch * k));
        const u8 *p = (const u8 *)mt->msgAdr[msg][k];
        if (japanese) {
            wide_line(&l, p);
        } else {
            narrow_line(&l, p);
        }
    }
    wk->num_of_conn = l.n;
    return lines > 0 ? lines : 0;
}
