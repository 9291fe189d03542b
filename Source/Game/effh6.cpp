// Effect H6: the staff-roll lines. A line slides or scrolls in, stays for its
// display time and leaves; the roll sets the speeds (roll_rate, roll_rate_t)
// and ends every line at once through Suicide[4].
#include "effh6.h"

#include <string.h>

#include "MTRANS.h"
#include "SYS_sub.h"

s16 roll_rate;
s16 roll_rate_t;

enum { H6_FONT = 30896, H6_STEP = 9, H6_COLOUR = 0x202B };
// Picture flag: a text, a still picture, a scrolling picture.
enum { H6_TEXT = 0, H6_STILL = 1, H6_SCROLL = 2 };
// Phases: coming in, staying, leaving, hidden, freed.
enum { H6_IN = 0, H6_STAY = 1, H6_OUT = 2, H6_HIDDEN = 3, H6_GONE = 4 };

// A-Z, a-z, 0-9, then the marks; characters with a sprite of their own (the
// list below) and those without a glyph hold -1.
const s8 code_tab[128] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, 62, -1, -1, -1, -1, -1, 118, -1, -1, -1, -1, 119, -1, 120, -1,
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 117, 116, -1, -1, -1, 63,
    -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, -1, -1, -1, -1, 126,
    118, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, -1, -1, -1, -1, -1,
};

// Characters drawn with a sprite of their own.
static const struct {
    char c;
    u16 sprite;
} h6_fixed[] = {
    {'{', 31057}, {'[', 31041}, {']', 31038}, {'^', 31045}, {'}', 31046}, {'=', 31026}, {'&', 31032},
    {'-', 31025}, {'"', 31019}, {'%', 31034}, {'|', 31047}, {'(', 31028}, {')', 31029}, {'*', 31040},
    {'/', 31027}, {'@', 31033}, {'<', 31030}, {'>', 31031}, {'$', 31039}, {'+', 31017},
};

// The sprite of character `c`, or 0 for none. Bytes outside 0-127 (a text
// from anywhere) have no glyph rather than a place before the table.
static u16 h6_sprite(char c) {
    for (const auto &f : h6_fixed)
        if (f.c == c) return f.sprite;
    u8 code = (u8)c;
    if (code > 127 || code_tab[code] == -1) return 0;
    return (u16)(H6_FONT + code_tab[code]);
}

static void h6_lay_out(WORK_Other_CONN *ewk, const char *str) {
    s16 n = 0;
    for (s32 i = 0; str[i] != 0; i++) {
        u16 sprite = h6_sprite(str[i]);
        if (sprite == 0) continue;
        if (n == (s16)(sizeof ewk->conn / sizeof ewk->conn[0])) break;
        CONN *g = &ewk->conn[n++];
        g->nx = (s16)(H6_STEP * i);
        g->ny = 0;
        g->col = H6_COLOUR;
        g->chr = sprite;
    }
    ewk->num_of_conn = n;
}

static void h6_place(WORK *w, s16 x, s16 y) {
    w->xyz[0].disp.pos = x;
    w->xyz[1].disp.pos = y;
}

static void h6_picture(WORK *w, s16 x, s16 y, s16 value) {
    if (value == 0) {
        w->dir_step = H6_STILL;
        w->cg_number = 31053;
        h6_place(w, x, y);
        return;
    }
    w->dir_step = H6_SCROLL;
    w->cg_number = value == 1 ? 31050 : value == 2 ? 31051 : 31049;
    h6_place(w, x, (value == 1 || value == 2) ? -32 : -176);
    w->routine_no[6] = y;
}

// Mode and start place of a text line by its value.
static void h6_text_start(WORK *w, s16 x, s16 y, s16 value) {
    switch (value) {
    case 0: w->routine_no[1] = 0, h6_place(w, 384, y), w->routine_no[5] = x; break;
    case 1: w->routine_no[1] = 1, h6_place(w, x, 0), w->routine_no[6] = y; break;
    case 2: w->routine_no[1] = 2, h6_place(w, -64, y), w->routine_no[5] = x; break;
    case 3: w->routine_no[1] = 3, h6_place(w, x, y); break;
    case 4: w->routine_no[1] = 4, h6_place(w, x, 0), w->routine_no[6] = y; break;
    case 5: w->routine_no[1] = 5, h6_place(w, x, y); break;
    case 7: w->routine_no[1] = 7, h6_place(w, x, 256); break;
    case 9: w->routine_no[1] = 0, w->dir_step = H6_SCROLL, h6_place(w, x, 0); break;
    default: w->routine_no[1] = 6, h6_place(w, x, -32); break;
    }
}

s32 effect_H6_init(s16 timer, const char *str, s16 x, s16 y, s16 value) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other_CONN *ewk = (WORK_Other_CONN *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 176;
    w->cgromtype = 1;
    w->position_z = w->my_priority = 20;
    w->my_family = 6;
    w->my_mts = 8;
    w->dir_timer = timer;
    roll_rate = roll_rate_t = 1;
    if (value == 8) {
        w->my_col_mode = 0x4200;
        w->my_bright_type = 2;
        w->my_bright_level = 15;
    }
    if (str[0] == '#') {
        h6_picture(w, x, y, value);
        return 0;
    }
    h6_lay_out(ewk, str);
    h6_text_start(w, x, y, value);
    return 0;
}

static s16 h6_x(const WORK *w) { return w->xyz[0].disp.pos; }
static s16 h6_y(const WORK *w) { return w->xyz[1].disp.pos; }
static void h6_add(WORK *w, s32 axis, s32 d) { w->xyz[axis].disp.pos = (s16)(w->xyz[axis].disp.pos + d); }

// Comes in by `rate` a frame towards `target` on `axis`; 1 once there.
static s32 h6_arrive(WORK *w, s32 axis, s16 target, s32 rate) {
    h6_add(w, axis, rate);
    s16 v = w->xyz[axis].disp.pos;
    if ((rate < 0 && v > target) || (rate > 0 && v < target)) return 0;
    w->xyz[axis].disp.pos = target;
    return 1;
}

// The stay of modes 0, 1, 2 and 4 lasts until the timer is down to this.
static s16 h6_stay_end(const WORK *w) {
    switch (w->routine_no[1]) {
    case 1: return 30;
    case 4: return 60;
    default: return 48;
    }
}

// One frame of a text line's movement; 1 once it has left.
static s32 h6_text_step(WORK *w) {
    s16 mode = w->routine_no[1];
    s32 rate = roll_rate;
    switch (mode) {
    case 3:
        w->dir_timer = (s16)(w->dir_timer - roll_rate_t);
        return w->dir_timer <= 0;
    case 5: return 0;
    case 6: h6_add(w, 1, rate); return h6_y(w) > 255;
    case 7: h6_add(w, 1, -rate); return h6_y(w) <= 0;
    default: break;
    }
    switch (w->routine_no[2]) {
    case H6_IN:
        w->dir_timer = (s16)(w->dir_timer - roll_rate_t);
        if (mode == 0 ? h6_arrive(w, 0, w->routine_no[5], -rate)
            : mode == 2 ? h6_arrive(w, 0, w->routine_no[5], rate)
                        : h6_arrive(w, 1, w->routine_no[6], rate))
            w->routine_no[2] = H6_STAY;
        return 0;
    case H6_STAY:
        w->dir_timer = (s16)(w->dir_timer - roll_rate_t);
        if (w->dir_timer <= h6_stay_end(w)) w->routine_no[2] = H6_OUT;
        return 0;
    default:
        if (mode == 0) return h6_add(w, 0, rate), h6_x(w) > 511;
        if (mode == 2) return h6_add(w, 0, -rate), h6_x(w) < -127;
        return h6_add(w, 1, rate), h6_y(w) > 255;
    }
}

// One frame of a line; 1 once it has left.
static s32 h6_step(WORK *w) {
    if (w->dir_step == H6_STILL) return 0;
    if (w->dir_step == H6_SCROLL) return h6_add(w, 1, roll_rate), h6_y(w) > 255;
    return h6_text_step(w);
}

void effect_H6_move(WORK_Other *wk) {
    WORK_Other_CONN *ewk = (WORK_Other_CONN *)wk;
    WORK *w = &ewk->wu;
    if (w->routine_no[0] >= H6_HIDDEN) {
        if (++w->routine_no[0] > H6_GONE) push_effect_work(w);
        return;
    }
    if (w->routine_no[0] == 0) {
        w->disp_flag = 1;
        w->routine_no[0] = 1;
    }
    if (Suicide[4] || h6_step(w)) {
        w->disp_flag = 0;
        w->routine_no[0] = H6_HIDDEN;
        return;
    }
    w->position_x = h6_x(w);
    w->position_y = h6_y(w);
    if (w->dir_step == H6_TEXT) sort_push_request3(w);
    else sort_push_request4(w);
}
