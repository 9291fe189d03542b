// Effect 35: the bonus game's pictures. The row chooses picture, place and
// behaviour: still props, props that pass by again and again, the result
// picture that plays once the fighters are done, and the signs that show for
// a while (some then let the bonus flow go on).
#include "eff35.h"

#include "CHARSET.h"
#include "Game.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "bg.h"
#include "effect_sets.h"
#include "host/ks_system.h"
#include "texcash.h"

const s16 eff35_data_tbl[EFF35_ROWS][7] = {
    {608, 0, 28, 1, 1, 0, 60},   {432, 0, 28, 1, 2, 0, 60},   {848, 20, 81, 1, 3, 3, 60}, {512, 8, 82, 1, 4, 3, 60},
    {512, 0, 75, 7, 1, 4, 60},   {0, 118, 20, 12, 1, 5, 60},  {0, 118, 20, 12, 2, 5, 60}, {0, 112, 20, 12, 3, 6, 60},
    {0, 112, 20, 12, 4, 6, 60},  {0, 118, 20, 12, 5, 5, 60},  {0, 118, 20, 12, 6, 6, 60}, {0, 118, 20, 12, 7, 6, 60},
};
const s16 eff35_03_b[4] = {180, 120, 240, 60};
const s16 eff35_03_s[4] = {190, 130, 220, 60};

enum { B_STILL = 0, B_PASSING = 3, B_RESULT = 4, B_SIGN = 5, B_SIGN_NEXT = 6 };
enum { COL_PICTURE = 300, COL_SIGN = 73, RESULT_MARK = 9, RESULT_LAST_PATTERN = 8 };
// Steps in routine_no[0].
enum { S_WAIT = 0, S_SHOWN = 1, S_PLAY = 2, S_PLAY_TO_MARK = 3, S_PAUSED = 4, S_HIDDEN = 98, S_FREE = 99 };

// Fields: type the row; old_rno[0] the wait, old_rno[1] the display count
// (signs) or the pass delay (props), old_rno[2] the delay counter,
// old_rno[3] 1 when the picture names nothing in the set (never drawn).

static s16 eff35_row_for(s16 c_type) {
    switch (c_type) {
    case 5: return (Country == 1 || Country == 8) ? 5 : 9;
    case 7: return (Country == 1 || Country == 8) ? 7 : 8;
    case 10: return Bonus_Game_result == 2 ? 11 : 10;
    default: return c_type;
    }
}

static s16 row_value(const WORK *w, s32 col) { return eff35_data_tbl[w->type][col]; }

s32 effect_35_init(s16 wait_timer, s16 c_type) {
    s16 row = eff35_row_for(c_type);
    if (row < 0 || row >= EFF35_ROWS) return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 35;
    w->cgromtype = 1;
    w->type = (u8)row;
    w->my_mts = 7;
    w->my_trans_mode = get_my_trans_mode(7);
    w->my_col_code = COL_PICTURE;
    w->char_table[0] = _bns_char_table;
    w->old_rno[0] = wait_timer;
    w->old_rno[1] = eff35_data_tbl[row][6];
    w->position_z = w->my_priority = eff35_data_tbl[row][2];
    w->xyz[0].cal = (s32)eff35_data_tbl[row][0] << 16;
    w->xyz[1].cal = (s32)eff35_data_tbl[row][1] << 16;
    if (c_type == 10 && Bonus_Game_result != 2 && Bonus_Game_result != 3) {
        // No sign for this result: the flow goes on at once.
        Next_Step = 1;
        w->routine_no[0] = S_HIDDEN;
    }
    return 0;
}

static s32 frozen(void) { return EXE_flag || Game_pause; }

static void eff35_hide(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = S_HIDDEN;
}

// Starts `pattern` of the row's animation; one past the authored set's
// recorded entries leaves the picture hidden (answers 0).
static s32 eff35_pattern(WORK *w, s16 pattern) {
    s16 anim = row_value(w, 3);
    if (anim >= (s16)_bns_char_table_anims || pattern < 1 || pattern > _bns_char_table_entries[anim]) {
        w->disp_flag = 0;
        w->old_rno[3] = 1;
        return 0;
    }
    set_char_move_init2(w, 0, anim, pattern, 0);
    return 1;
}

// Counts the wait down; on its last frame shows the row's pattern.
static s32 eff35_waited(WORK *w) {
    if (--w->old_rno[0] > 0) return 0;
    w->disp_flag = 1;
    eff35_pattern(w, row_value(w, 4));
    w->routine_no[0] = S_SHOWN;
    return 1;
}

static void eff35_0000(WORK *w) {
    if (w->routine_no[0] == S_WAIT) eff35_waited(w);
}

// The two passing props: row 2 leftwards from 848, row 3 rightwards from 512.
static void pass_start(WORK *w) {
    w->xyz[0].cal = (s32)row_value(w, 0) << 16;
    w->xyz[1].cal = (s32)row_value(w, 1) << 16;
    w->mvxy.a[0].sp = w->type == 2 ? -0x78000 : 0x5C000;
    w->mvxy.d[0].sp = 0;
}
static s32 pass_done(const WORK *w) {
    s16 x = w->xyz[0].disp.pos;
    return w->type == 2 ? x <= 415 : x > 768;
}

static void eff35_0003(WORK *w) {
    switch (w->routine_no[0]) {
    case S_WAIT:
        if (eff35_waited(w)) pass_start(w);
        return;
    case S_SHOWN:
        if (frozen()) return;
        add_x_sub(w);
        if (!pass_done(w)) return;
        w->disp_flag = 0;
        w->old_rno[2] = (s16)((w->old_rno[2] + 1) & 3);
        w->old_rno[1] = (w->type == 2 ? eff35_03_b : eff35_03_s)[w->old_rno[2]];
        w->routine_no[0] = S_PAUSED;
        return;
    case S_PAUSED:
        if (frozen() || --w->old_rno[1] > 0) return;
        w->disp_flag = 1;
        pass_start(w);
        w->routine_no[0] = S_SHOWN;
        return;
    default: return;
    }
}

static s32 fighters_done(void) { return pcon_rno[0] == 2 && pcon_rno[2] > 2; }

static void eff35_0004(WORK *w) {
    switch (w->routine_no[0]) {
    case S_WAIT: eff35_waited(w); return;
    case S_SHOWN:
        if (!fighters_done()) return;
        w->routine_no[0] = (Bonus_Game_result > 9 || Bonus_Game_ex_result > 9) ? S_PLAY_TO_MARK : S_PLAY;
        return;
    case S_PLAY_TO_MARK:
        if (frozen() || w->old_rno[3]) return;
        char_move(w);
        if (w->cg_type != RESULT_MARK) return;
        eff35_pattern(w, RESULT_LAST_PATTERN);
        w->routine_no[0] = S_PLAY;
        return;
    case S_PLAY:
        if (!frozen() && !w->old_rno[3]) char_move(w);
        return;
    default: return;
    }
}

static void eff35_sign(WORK *w, s32 then_next) {
    if (w->routine_no[0] == S_WAIT) {
        if (!eff35_waited(w)) return;
        w->my_col_code = COL_SIGN;
    } else if (--w->old_rno[1] <= 0) {
        if (then_next) Next_Step = 1;
        eff35_hide(w);
        return;
    }
    w->xyz[0].cal = (s32)(row_value(w, 0) + bg_w.bgw[1].wxy[0].disp.pos) << 16;
    w->xyz[1].cal = (s32)(row_value(w, 1) + bg_w.bgw[1].wxy[1].disp.pos) << 16;
}

static void eff35_0005(WORK *w) { eff35_sign(w, 0); }
static void eff35_0006(WORK *w) { eff35_sign(w, 1); }

void effect_35_move(WORK_Other *wk) {
    WORK *w = &wk->wu;
    if (w->routine_no[0] == S_FREE || w->type >= EFF35_ROWS) {
        push_effect_work(w);
        return;
    }
    if (w->routine_no[0] == S_HIDDEN) {
        w->routine_no[0] = S_FREE;
        return;
    }
    s16 behaviour = row_value(w, 5);
    if (Break_Into && (behaviour == B_PASSING || behaviour == B_SIGN || behaviour == B_SIGN_NEXT)) {
        push_effect_work(w);
        return;
    }
    switch (behaviour) {
    case B_STILL: eff35_0000(w); break;
    case B_PASSING: eff35_0003(w); break;
    case B_RESULT: eff35_0004(w); break;
    case B_SIGN: eff35_0005(w); break;
    default: eff35_0006(w); break;
    }
    if (w->disp_flag && !w->old_rno[3]) disp_pos_trans_entry(w);
}
