// Credits roll: the lines of the credits table one after another, each a
// line object of its own on the credits layer, with the music and sound cues
// the rows mark; the winner may skip it.
#include "STAFF.h"
#include <string.h>
#include "ENDING.h"
#include "bg.h"
#include "Game.h"
#include "effh6.h"
#include "se.h"
#include "sound.h"
#include "host/ks_input.h"

s8 staff_r_no;
s16 name_ptr;
s16 name_timer;
s16 roll_rate_t2 = 1;
s32 staffroll_end;

enum { STAFF_LAYER = 5, STAFF_FAMILY = 6, STAFF_LIFE = 240, STAFF_BRIEF_LIFE = 20, STAFF_CHAR_W = 9 };
static const u16 STAFF_SKIP_BUTTONS = 0x0ff0;

static s32 staff_skip_pressed(void) {
    if (end_no_cut) return 0;
    return ((WINNER == 0 ? p1sw_0 : p2sw_0) & STAFF_SKIP_BUTTONS) != 0;
}

void set_credit_string(s32 t, s32 x, s32 y, s32 a, const char *s) {
    (void)x;
    if (s[0] == '?' || s[0] == '`') s++;
    const BGW *w = &bg_w.bgw[STAFF_LAYER];
    s32 len = (s32)strlen(s);
    effect_H6_init((s16)t, s, (s16)(w->xy[0].disp.pos - STAFF_CHAR_W * len / 2), (s16)(y + w->xy[1].disp.pos),
                   (s16)a);
}

// A text row's cue, then its line.
static void staff_show(const StaffRow *row, s32 life) {
    if (row->name[0] == '?') SsBgmFadeOut(78);
    if (row->name[0] == '`') Sound_SE(64);
    set_credit_string(life, row->x, row->y, row->atr, row->name);
}

static void staff_start(void) {
    staff_r_no = 1;
    staffroll_end = 0;
    Sound_SE(63);
    BGW *w = &bg_w.bgw[STAFF_LAYER];
    w->position_x = (s16)(256 - bg_w.pos_offset);
    w->position_y = 0;
    w->xy[0].disp.pos = w->wxy[0].disp.pos = 256;
    w->xy[1].disp.pos = w->wxy[1].disp.pos = 0;
    Scrn_Move_Set(STAFF_LAYER, w->position_x, 0);
    Family_Set_W(STAFF_FAMILY, (s16)(bg_w.pos_offset - 256), 768);
    name_ptr = 0;
    end_w.timer = 0;
    name_timer = 0;
}

// Up to three rows this frame; the row without text ends the roll.
static void staff_lines(void) {
    for (s32 shown = 0; shown < 3 && name_ptr < kse_staff_rows; shown++) {
        const StaffRow *row = &kse_staff[name_ptr];
        if (row->name == NULL) {
            staff_r_no = 3;
            end_w.timer = row->next;
            SsBgmFadeOut(136);
            return;
        }
        staff_show(row, STAFF_LIFE);
        name_timer = 0x7fff;
        name_ptr++;
        end_w.timer = row->next;
        if (shown == 2) end_w.timer = STAFF_LIFE;
        if (end_w.timer > 0) return;
    }
}

static s32 staff_has_text(s32 ix) { return ix < kse_staff_rows && kse_staff[ix].name != NULL; }

// Rows shown briefly when the name timer has run out: two, and two more
// while the row reached follows without delay, at most eight.
static void staff_name_timer(void) {
    if (name_timer >= 0) {
        name_timer = (s16)(name_timer - roll_rate_t2);
        return;
    }
    s32 ix = name_ptr;
    if (!staff_has_text(ix)) return;
    name_timer = kse_staff[ix].next;
    for (s32 shown = 0; shown < 8; shown += 2) {
        for (s32 k = 0; k < 2; k++, ix++) {
            if (!staff_has_text(ix)) return;
            staff_show(&kse_staff[ix], STAFF_BRIEF_LIFE);
        }
        if (!staff_has_text(ix) || kse_staff[ix].next != 0) return;
    }
}

static void staff_roll(void) {
    if (staff_skip_pressed()) {
        staff_r_no = 4;
        end_w.timer = (s16)-roll_rate_t2;
        staff_name_timer();
        return;
    }
    roll_rate_t2 = 1;
    if (end_w.timer >= 0) end_w.timer--;
    if (end_w.timer < 0) {
        staff_lines();
        if (staff_r_no == 3) return;
    }
    staff_name_timer();
}

static void staff_closing(void) {
    if (end_w.timer < 0) staff_r_no++;
    else end_w.timer = (s16)(end_w.timer - roll_rate_t2);
    if (staff_skip_pressed()) {
        staff_r_no = 4;
        end_w.timer = 0;
    }
}

s32 staff_credits(u32 ignored) {
    (void)ignored;
    switch (staff_r_no) {
    case 0:
        staff_start();
        return 0;
    case 1:
        staff_roll();
        return staffroll_end;
    case 2:
    case 3:
        staff_closing();
        return staffroll_end;
    default:
        staffroll_end = 1;
        return 1;
    }
}
